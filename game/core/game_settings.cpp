/*
 * Loads the settings file lazily into one process-wide map and answers typed reads from it. Each
 * read goes through Find, which triggers the load on first use; LoadFromText fills the same map
 * directly, and Reset empties it so that the next read loads again. Every failure ends in an empty
 * or partial map, so callers get their own defaults.
 */
#include "game/core/game_settings.hpp"

#include <map>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"
#include "engine/resources/asset_paths.hpp"
#include "engine/resources/file_text.hpp"
#include "engine/resources/json_parse.hpp"

namespace game {
namespace {

constexpr std::string_view kSettingsFile = "data/settings.json";

// The flag means that loading was attempted, not that it succeeded.
struct SettingsState {
    bool loaded = false;
    // The transparent comparator std::less<> lets find take a string_view without building a
    // string.
    std::map<std::string, nlohmann::json, std::less<>> values;
};

SettingsState& State() {
    static SettingsState state;
    return state;
}

// Old values are dropped before parsing, so a broken text leaves the map empty instead of keeping
// earlier settings.
void Parse(SettingsState& s, std::string_view text, std::string_view sourceName) {
    s.values.clear();
    s.loaded = true;
    ry::JsonParseError error;
    std::optional<nlohmann::json> parsed = ry::ParseJson(text, ry::JsonComments::Refused, &error);
    if (!parsed) {
        ry::LogError(std::string(sourceName) + ": not valid JSON, using built-in settings: " + error.Text());
        return;
    }
    const nlohmann::json& doc = *parsed;
    if (!doc.is_object()) {
        ry::LogError(std::string(sourceName) + ": the top level must be an object, using built-in settings");
        return;
    }
    for (auto& [key, value] : doc.items()) {
        // Nested objects, arrays and nulls are reported one by one, while the valid keys beside
        // them are still kept.
        if (value.is_string() || value.is_number() || value.is_boolean())
            s.values.emplace(key, value);
        else
            ry::LogError(std::string(sourceName) + ": /" + key + " must be a string, number or boolean; ignored");
    }
}

SettingsState& Loaded() {
    SettingsState& s = State();
    if (s.loaded) return s;
    // Set before the file is touched, so a missing or unreadable file is not tried again on every
    // read.
    s.loaded = true;
    std::optional<std::string> path = ry::FindAssetFile(kSettingsFile);
    if (!path) return s;  // no file: every setting keeps its default
    std::optional<std::string> text = ry::ReadFileText(*path);
    if (!text) {
        ry::LogError(*path + ": cannot be read; every setting keeps its default");
        return s;
    }
    Parse(s, *text, *path);
    return s;
}

// The pointer refers into the map and is valid only until the next Parse or Reset.
const nlohmann::json* Find(std::string_view key) {
    SettingsState& s = Loaded();
    auto it = s.values.find(key);
    return it == s.values.end() ? nullptr : &it->second;
}

}  // namespace

std::string GameSettings::GetString(std::string_view key, std::string_view def) {
    const nlohmann::json* v = Find(key);
    if (!v) return std::string(def);
    if (v->is_string()) return v->get<std::string>();
    // Other types come back as JSON text: 5 gives "5" and true gives "true".
    return v->dump();
}

double GameSettings::GetNumber(std::string_view key, double def) {
    const nlohmann::json* v = Find(key);
    if (!v) return def;
    // A quoted number such as "5" is a string and a boolean is no number either; both fall through
    // to the warning and the default.
    if (v->is_number()) return v->get<double>();
    ry::LogWarning("settings: \"" + std::string(key) + "\" is not a number; using " + std::to_string(def));
    return def;
}

double GameSettings::GetNumber(std::string_view key, double def, double min, double max) {
    const double v = GetNumber(key, def);
    // Both bounds are inclusive. The default passes through this test too, so keep it within the
    // range or a missing key will log a warning.
    if (v >= min && v <= max) return v;
    ry::LogWarning("settings: \"" + std::string(key) + "\" is " + std::to_string(v) + ", outside " +
                   std::to_string(min) + ".." + std::to_string(max) + "; using " + std::to_string(def));
    return def;
}

void GameSettings::LoadFromText(std::string_view jsonText, std::string_view sourceName) {
    // Parse marks the state as loaded, so the settings file will not replace this text until Reset
    // is called.
    Parse(State(), jsonText, sourceName);
}

void GameSettings::Reset() {
    State().values.clear();
    State().loaded = false;
}

}  // namespace game
