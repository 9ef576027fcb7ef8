/*
 * Turns the ad account's JSON file into lookup tables of ad units and answers questions about
 * them. LoadInstalled finds and reads the file and hands the text to Parse, which checks each
 * member through helpers that return an empty string for success or a description of the problem.
 * The first problem ends the parse, so a caller gets a complete config or none. LoadInstalled logs
 * a failure and falls back to a default config, on which UnitOf finds nothing.
 */
#include "game/services/ads_config.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"
#include "engine/resources/asset_paths.hpp"
#include "engine/resources/file_text.hpp"
#include "engine/resources/json_parse.hpp"

namespace game {

namespace {

bool IsKeyCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

// The problem text ends up in the log, so it gives the key's length at most and never the key
// itself.
std::string CheckSdkKey(const nlohmann::json& key) {
    if (!key.is_string()) return "must be a string";
    const std::string& s = key.get_ref<const std::string&>();
    if (s.size() != AdsConfig::kSdkKeyLength)
        return "must be " + std::to_string(AdsConfig::kSdkKeyLength) + " characters long, not " +
               std::to_string(s.size());
    for (char c : s)
        if (!IsKeyCharacter(c)) return "may hold only letters, digits, \"-\" and \"_\"";
    return {};
}

// Reads one platform's units ("android" or "ios") into `units`; "" or the problem.
std::string ReadUnits(const nlohmann::json& platform, const std::string& path,
                      std::map<AdsConfig::UnitKey, std::string>& units) {
    // `path` grows by one name per level, so an empty unit for Applovin, Banner, General under
    // "ios" is reported at "/ios/Applovin/Banner/General".
    if (!platform.is_object()) return path + ": must be an object of networks";
    for (const auto& [networkName, formats] : platform.items()) {
        const std::string networkPath = path + "/" + networkName;
        auto network = EnumFromName<AdsNetwork>(networkName);
        if (!network) return networkPath + ": is not an ad network (Admob, Applovin)";
        if (!formats.is_object()) return networkPath + ": must be an object of ad formats";
        for (const auto& [typeName, placements] : formats.items()) {
            const std::string typePath = networkPath + "/" + typeName;
            auto type = EnumFromName<AdsType>(typeName);
            if (!type) return typePath + ": is not an ad format (Banner, Interstitial, RewardVideo, OpenApp)";
            if (!placements.is_object()) return typePath + ": must be an object of placements";
            for (const auto& [additionName, unit] : placements.items()) {
                const std::string unitPath = typePath + "/" + additionName;
                auto addition = EnumFromName<AdditionAdsType>(additionName);
                if (!addition) return unitPath + ": is not a placement (General)";
                // The type test must come first because get_ref throws on a non-string. Empty
                // units are refused also for IsSecret's sake: an empty string is found in every
                // text, so one would make all text count as secret.
                if (!unit.is_string() || unit.get_ref<const std::string&>().empty())
                    return unitPath + ": must be a non-empty ad-unit identifier";
                // Units stored before a later problem stay in the map; Parse then drops the whole
                // config.
                units[{*network, *type, *addition}] = unit.get<std::string>();
            }
        }
    }
    return {};
}

}  // namespace

const std::string& AdsConfig::UnitOf(AdsNetwork network, AdsType type, AdditionAdsType addition) const {
    // Static because the function returns a reference, which must outlive the call when no unit is
    // found.
    static const std::string kNone;
    auto it = AdsKeyAndroid.find({network, type, addition});
    return it == AdsKeyAndroid.end() ? kNone : it->second;
}

bool AdsConfig::IsSecret(std::string_view text) const {
    // Matches the key anywhere inside the text, such as in the middle of a log line. The empty
    // test matters for a default config, whose empty key would otherwise match everything.
    if (!sdkKey.empty() && text.find(sdkKey) != std::string_view::npos) return true;
    for (const auto* units : {&AdsKeyAndroid, &AdsKeyIOS})
        for (const auto& [key, unit] : *units)
            if (text.find(unit) != std::string_view::npos) return true;
    return false;
}

// `error` must not be null: it is written without a check on failure and left untouched on
// success. Only sdkKey is required; a platform left out just has an empty map.
std::optional<AdsConfig> AdsConfig::Parse(std::string_view text, std::string_view source, std::string* error) {
    const std::string where(source);
    ry::JsonParseError parseError;
    std::optional<nlohmann::json> doc = ry::ParseJson(text, ry::JsonComments::Refused, &parseError);
    if (!doc) {
        *error = where + ": " + parseError.Text();
        return std::nullopt;
    }
    if (!doc->is_object()) {
        *error = where + ": /: the top level must be an object";
        return std::nullopt;
    }
    AdsConfig config;
    for (const auto& [name, value] : doc->items()) {
        std::string problem;
        if (name == "sdkKey") {
            if (std::string p = CheckSdkKey(value); !p.empty()) problem = "/sdkKey: " + p;
            else config.sdkKey = value.get<std::string>();
        } else if (name == "android") {
            problem = ReadUnits(value, "/android", config.AdsKeyAndroid);
        } else if (name == "ios") {
            problem = ReadUnits(value, "/ios", config.AdsKeyIOS);
        } else {
            // Unknown members are refused, so a misspelt name is reported instead of silently
            // leaving a setting out.
            problem = "/" + name + ": is not a setting of the ad account (sdkKey, android, ios)";
        }
        if (!problem.empty()) {
            *error = where + ": " + problem;
            return std::nullopt;
        }
    }
    // A key that is present but malformed has already returned from the loop, so this catches a
    // document without the member, such as "{}".
    if (config.sdkKey.empty()) {
        *error = where + ": /sdkKey: is missing";
        return std::nullopt;
    }
    return config;
}

// A missing file is only a warning, while one that exists but cannot be read or parsed is an
// error; the game goes on without units in each case.
AdsConfig AdsConfig::LoadInstalled() {
    std::optional<std::string> path = ry::FindAssetFile(kFile);
    if (!path) {
        ry::LogWarning(std::string("ads: no ") + kFile + "; no ad unit is known, so no ad loads");
        return {};
    }
    std::optional<std::string> text = ry::ReadFileText(*path);
    if (!text) {
        ry::LogError(*path + ": cannot be read; no ad unit is known, so no ad loads");
        return {};
    }
    std::string error;
    std::optional<AdsConfig> config = Parse(*text, *path, &error);
    if (!config) {
        ry::LogError(error + "; no ad unit is known, so no ad loads");
        return {};
    }
    return std::move(*config);
}

}  // namespace game
