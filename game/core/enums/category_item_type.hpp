#pragma once
// Item menu categories; also the groupType column of the item data.

#include "game/core/enums/enum_traits.hpp"

namespace game {

#define GAME_CATEGORY_ITEM_TYPE_LIST(X) \
    X(Living, 0) \
    X(Stabbing, 1) \
    X(FireArm, 2) \
    X(Explosive, 3) \
    X(Material, 4) \
    X(Power, 5) \
    X(Tool, 6) \
    X(Chemical, 7) \
    X(Vehicle, 8) \
    X(Clothes, 9) \
    X(Mechanics, 10)

GAME_DEFINE_ENUM(CategoryItemType, GAME_CATEGORY_ITEM_TYPE_LIST)

}  // namespace game
