/*
 * Keeps three layers of values: defaults, active values and a fetched set waiting for activation.
 * Fetch reads the JSON file into the waiting set, directly or through the delay function, and
 * Activate moves that set into force. GetValue looks in the active values and then in the
 * defaults. All values are held as text, and RemoteConfigValue converts them only when a number is
 * asked for.
 */
#include "game/data/remote_config_service.hpp"

#include <charconv>
#include <cmath>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"
#include "engine/resources/file_text.hpp"
#include "engine/resources/json_parse.hpp"
#include "game/core/enums/enum_traits.hpp"

namespace game {
namespace {

using ValueMap = std::map<std::string, std::string, std::less<>>;

// The whole trimmed text must be a number, so "12abc" is refused rather than read as 12.
std::optional<double> ParseDecimal(std::string_view s) {
    s = enum_detail::TrimSpaces(s);
    // std::from_chars does not accept a leading plus sign, so "+1.5" would fail without this.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    double v = 0.0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The finite check is needed because std::from_chars also accepts "inf" and "nan".
    if (s.empty() || ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<bool> ParseBool(std::string_view s) {
    s = enum_detail::TrimSpaces(s);
    if (enum_detail::EqualsIgnoreCase(s, "true")) return true;
    if (enum_detail::EqualsIgnoreCase(s, "false")) return false;
    return std::nullopt;
}

// Reads the fetch file. nullopt (after logging why) when it cannot be used.
std::optional<ValueMap> ReadValueFile(const std::string& path) {
    std::error_code ec;
    // With the error_code overload a failed file query counts as no file instead of throwing. That
    // case is logged as information only, since running without a source is normal.
    if (path.empty() || !std::filesystem::is_regular_file(path, ec)) {
        ry::LogInfo("remote config: no fetch source at \"" + path + "\"; keeping current values");
        return std::nullopt;
    }
    std::optional<std::string> text = ry::ReadFileText(path);
    if (!text) {
        ry::LogError(path + ": cannot be read; keeping current values");
        return std::nullopt;
    }
    ry::JsonParseError error;
    std::optional<nlohmann::json> parsed = ry::ParseJson(*text, ry::JsonComments::Refused, &error);
    if (!parsed) {
        ry::LogError(path + ": not valid JSON (" + error.Text() + "); keeping current values");
        return std::nullopt;
    }
    const nlohmann::json& doc = *parsed;
    if (!doc.is_object()) {
        ry::LogError(path + ": the top level must be an object of values; keeping current values");
        return std::nullopt;
    }
    ValueMap values;
    // An entry of another kind, such as an array or null, is logged and skipped; the remaining
    // entries still count and the fetch succeeds.
    for (auto& [key, value] : doc.items()) {
        if (value.is_string())
            values[key] = value.get<std::string>();
        else if (value.is_boolean())
            values[key] = value.get<bool>() ? "true" : "false";
        else if (value.is_number())
            values[key] = value.dump();
        else
            ry::LogError(path + ": /" + key + " must be a string, number or boolean; ignored");
    }
    return values;
}

}  // namespace

int64_t RemoteConfigValue::LongValue() const {
    // Whole numbers are tried first because a double holds them exactly only up to 2^53; larger
    // ones could change on the way through ParseDecimal.
    if (auto n = enum_detail::ParseInteger(enum_detail::TrimSpaces(text_))) return *n;
    if (auto d = ParseDecimal(text_)) {
        // The bound lies just under 2^63, about 9.223e18, because casting a double outside the
        // int64_t range is undefined. Anything larger falls through to the warning and reads as 0.
        if (std::abs(*d) < 9.2e18) return static_cast<int64_t>(*d);
    }
    if (auto b = ParseBool(text_)) return *b ? 1 : 0;
    // Empty text reads as 0 without a warning, since it is also what an unknown key gives.
    if (!text_.empty()) ry::LogWarning("remote config: \"" + text_ + "\" is not a number; read as 0");
    return 0;
}

double RemoteConfigValue::DoubleValue() const {
    if (auto d = ParseDecimal(text_)) return *d;
    if (auto b = ParseBool(text_)) return *b ? 1.0 : 0.0;
    if (!text_.empty()) ry::LogWarning("remote config: \"" + text_ + "\" is not a number; read as 0");
    return 0.0;
}

// Shared so that a waiting timer callback can hold a weak handle to it. The fetched set stays
// apart from the active one, so a finished fetch changes no read until Activate.
struct LocalRemoteConfigService::State {
    Options options;
    ValueMap defaults;
    ValueMap active;
    std::optional<ValueMap> fetched;  // fetched but not yet activated
    RemoteFetchStatus status = RemoteFetchStatus::NoFetchYet;
};

LocalRemoteConfigService::LocalRemoteConfigService(Options options) : state_(std::make_shared<State>()) {
    state_->options = std::move(options);
}

LocalRemoteConfigService::~LocalRemoteConfigService() = default;

void LocalRemoteConfigService::SetDefaults(std::map<std::string, std::string> defaults) {
    state_->defaults = ValueMap(defaults.begin(), defaults.end());
}

void LocalRemoteConfigService::Fetch(std::function<void()> onDone) {
    state_->status = RemoteFetchStatus::Pending;
    // The timer may outlive the service: it holds only a weak handle.
    std::weak_ptr<State> weak = state_;
    auto complete = [weak, onDone = std::move(onDone)] {
        // The locked handle also keeps the state alive through onDone, even if that destroys the
        // service.
        std::shared_ptr<State> s = weak.lock();
        if (!s) return;
        if (std::optional<ValueMap> values = ReadValueFile(s->options.sourceFile)) {
            s->fetched = std::move(values);
            s->status = RemoteFetchStatus::Success;
        } else {
            // A set fetched earlier but not yet activated is left in place.
            s->status = RemoteFetchStatus::Failure;
        }
        // Runs last because the callback may ask LastFetchStatus and call Activate, which need the
        // status and the values already stored.
        if (onDone) onDone();
    };
    // Without a delay function onDone runs before Fetch returns.
    if (state_->options.delay)
        state_->options.delay(state_->options.fetchDelaySeconds, std::move(complete));
    else
        complete();
}

RemoteFetchStatus LocalRemoteConfigService::LastFetchStatus() const { return state_->status; }

bool LocalRemoteConfigService::Activate() {
    if (!state_->fetched) return false;
    // Replaces the whole active set instead of merging, so a key absent from the new file goes
    // back to its default.
    state_->active = std::move(*state_->fetched);
    // A moved-from optional still holds a value; without the reset a second Activate would return
    // true and put the moved-from map in force.
    state_->fetched.reset();
    return true;
}

RemoteConfigValue LocalRemoteConfigService::GetValue(std::string_view key) const {
    // If the file holds "InterDelay": 45, the active text "45" wins over a default of "60";
    // without that entry the default answers.
    if (auto it = state_->active.find(key); it != state_->active.end()) return RemoteConfigValue(it->second);
    if (auto it = state_->defaults.find(key); it != state_->defaults.end()) return RemoteConfigValue(it->second);
    return RemoteConfigValue();
}

}  // namespace game
