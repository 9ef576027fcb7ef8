#pragma once
// Which part of the body a clothes item covers.

#include "game/core/enums/enum_traits.hpp"

namespace game {

#define GAME_CLOTHES_TYPE_LIST(X) \
    X(Armor, 0) \
    X(Helmet, 1) \
    X(Trousers, 2) \
    X(Boots, 3) \
    X(Full, 4)

GAME_DEFINE_ENUM(ClothesType, GAME_CLOTHES_TYPE_LIST)

}  // namespace game
