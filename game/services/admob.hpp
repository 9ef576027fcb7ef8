#pragma once
// The second ad network: registered beside Applovin, but no ad comes through it.

#include "game/services/base_ads.hpp"

namespace game {

class Admob : public BaseAds {};

}  // namespace game
