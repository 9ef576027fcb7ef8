#pragma once
// Neighbour directions (the neighbour walks use GameConfig::IndexsAroundTile).

#include "game/core/enums/enum_traits.hpp"

namespace game {

#define GAME_AROUND_TYPE_LIST(X) \
    X(Left, 0) \
    X(Right, 1) \
    X(Top, 2) \
    X(Down, 3) \
    X(TopLeft, 4) \
    X(TopRight, 5) \
    X(DownLeft, 6) \
    X(DownRight, 7)

GAME_DEFINE_ENUM(AroundType, GAME_AROUND_TYPE_LIST)

}  // namespace game
