#pragma once
// What caused a hit: Trigger is contact with a blade, saw or other trigger volume.

#include "game/core/enums/enum_traits.hpp"

namespace game {

#define GAME_SOURCE_TAKE_DAMAGE_LIST(X) \
    X(Trigger, 0) \
    X(Bullet, 1) \
    X(Explosion, 2)

GAME_DEFINE_ENUM(SourceTakeDamage, GAME_SOURCE_TAKE_DAMAGE_LIST)

}  // namespace game
