/*
 * Declares the outcomes of a touch-down; None is 0, so a zero-initialised value reads as None.
 */
#pragma once
// What a touch-down hit.

#include "game/core/enums/enum_traits.hpp"

namespace game {

#define GAME_HAND_POINTER_DOWN_RESULT_LIST(X) \
    X(None, 0) \
    X(Object, 1) \
    X(ItemUI, 2) \
    X(Move, 3) \
    X(MultilSelect, 4)

GAME_DEFINE_ENUM(HandPointerDownResult, GAME_HAND_POINTER_DOWN_RESULT_LIST)

}  // namespace game
