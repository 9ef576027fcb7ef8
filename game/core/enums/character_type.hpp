#pragma once
// Body material of a human; selects its character data file.

#include "game/core/enums/enum_traits.hpp"

namespace game {

#define GAME_CHARACTER_TYPE_LIST(X) \
    X(Tomato, 0) \
    X(Plastic, 1) \
    X(Metal, 2) \
    X(WoodMan, 3)

GAME_DEFINE_ENUM(CharacterType, GAME_CHARACTER_TYPE_LIST)

}  // namespace game
