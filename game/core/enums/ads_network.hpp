#pragma once
// Ad networks of the mediation layer.

#include "game/core/enums/enum_traits.hpp"

namespace game {

#define GAME_ADS_NETWORK_LIST(X) \
    X(Admob, 0) \
    X(Applovin, 1)

GAME_DEFINE_ENUM(AdsNetwork, GAME_ADS_NETWORK_LIST)

}  // namespace game
