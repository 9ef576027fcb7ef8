/*
 * Declares the screen layers as fixed numbers 0 to 4, each also found by its exact name.
 */
#pragma once
// Screen layers.

#include "game/core/enums/enum_traits.hpp"

namespace game {

#define GAME_CANVAS_TYPE_LIST(X) \
    X(CanvasMainHome, 0) \
    X(CanvasPopupHome, 1) \
    X(CanvasGameplay, 2) \
    X(CanvasPopupGameplay, 3) \
    X(CanvasPopupGeneral, 4)

GAME_DEFINE_ENUM(CanvasType, GAME_CANVAS_TYPE_LIST)

}  // namespace game
