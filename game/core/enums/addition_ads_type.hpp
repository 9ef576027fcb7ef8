#pragma once
// Extra ad placements.

#include "game/core/enums/enum_traits.hpp"

namespace game {

#define GAME_ADDITION_ADS_TYPE_LIST(X) \
    X(General, 0)

GAME_DEFINE_ENUM(AdditionAdsType, GAME_ADDITION_ADS_TYPE_LIST)

}  // namespace game
