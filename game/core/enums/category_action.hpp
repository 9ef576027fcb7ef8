#pragma once
// How the action menu groups an entry (the category column of the action data).

#include "game/core/enums/enum_traits.hpp"

namespace game {

#define GAME_CATEGORY_ACTION_LIST(X) \
    X(None, 0) \
    X(Tool, 1) \
    X(Anim, 2)

GAME_DEFINE_ENUM(CategoryAction, GAME_CATEGORY_ACTION_LIST)

}  // namespace game
