#pragma once
// The two ways an item is put on a human.

#include "game/core/enums/enum_traits.hpp"

namespace game {

#define GAME_ACTION_APPLY_TO_HUMAN_LIST(X) \
    X(ApplyClothes, 0) \
    X(ApplyAccessory, 1)

GAME_DEFINE_ENUM(ActionApplyToHuman, GAME_ACTION_APPLY_TO_HUMAN_LIST)

}  // namespace game
