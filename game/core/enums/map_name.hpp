/*
 * Declares the built-in maps; note that Map1 has number 0.
 */
#pragma once
// Built-in maps.

#include "game/core/enums/enum_traits.hpp"

namespace game {

#define GAME_MAP_NAME_LIST(X) \
    X(Map1, 0) \
    X(Map2, 1) \
    X(Map3, 2)

GAME_DEFINE_ENUM(MapName, GAME_MAP_NAME_LIST)

}  // namespace game
