/*
 * Declares the ad formats, numbered 0 to 3 and convertible to their names.
 */
#pragma once
// Ad formats.

#include "game/core/enums/enum_traits.hpp"

namespace game {

#define GAME_ADS_TYPE_LIST(X) \
    X(Banner, 0) \
    X(Interstitial, 1) \
    X(RewardVideo, 2) \
    X(OpenApp, 3)

GAME_DEFINE_ENUM(AdsType, GAME_ADS_TYPE_LIST)

}  // namespace game
