#pragma once
// What an item or body part is made of.

#include "game/core/enums/enum_traits.hpp"

namespace game {

#define GAME_MATERIAL_TYPE_LIST(X) \
    X(None, 0) \
    X(Meat, 1) \
    X(Plastic, 2) \
    X(Wood, 3) \
    X(Metal, 4) \
    X(Concrete, 5) \
    X(Fabric, 6)

GAME_DEFINE_ENUM(MaterialType, GAME_MATERIAL_TYPE_LIST)

}  // namespace game
