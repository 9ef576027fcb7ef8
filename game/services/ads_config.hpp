#pragma once
// The ad account's settings: the mediation SDK key and the ad-unit identifier of
// every (network, format, placement), read from assets/data/ads.json. The code
// holds none of these values and nothing logs them.
//
//   { "sdkKey": "<86 letters, digits, - or _>",
//     "android": { "Applovin": { "Interstitial": { "General": "<unit id>" }, ... } },
//     "ios": { ... } }
//
// A broken file is reported naming the file, the JSON path and the problem; the
// game then runs with no units (every ad rule still runs, no ad loads).

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "game/core/enums/addition_ads_type.hpp"
#include "game/core/enums/ads_network.hpp"
#include "game/core/enums/ads_type.hpp"

namespace game {

struct AdsConfig {
    using UnitKey = std::tuple<AdsNetwork, AdsType, AdditionAdsType>;

    static constexpr const char* kFile = "data/ads.json";
    static constexpr size_t kSdkKeyLength = 86;
    // Seconds between interstitials unless remote values say otherwise, and between rewarded ads.
    static constexpr float Interstitial_Delay = 60;
    static constexpr float RewardVideo_Delay = 0;

    std::string sdkKey;
    std::map<UnitKey, std::string> AdsKeyAndroid;
    std::map<UnitKey, std::string> AdsKeyIOS;

    // The Android unit, or empty when the settings name none.
    const std::string& UnitOf(AdsNetwork network, AdsType type, AdditionAdsType addition) const;
    // Whether `text` is one of the account's values (so a log line may not carry it).
    bool IsSecret(std::string_view text) const;

    // nullopt with `error` = "<source>: <json path>: <problem>" for a broken file.
    static std::optional<AdsConfig> Parse(std::string_view text, std::string_view source, std::string* error);
    // The installed file; a missing or broken one is logged and gives an empty config.
    static AdsConfig LoadInstalled();
};

}  // namespace game
