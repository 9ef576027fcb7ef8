/*
 * Ties the remote key enumeration to the texts the fetch service knows. The constructor completes
 * the options and registers the table's defaults, so reads have an answer before any fetch.
 * UpdateConfig then starts a fetch whose completion activates the values and emits the game event,
 * while typed reads go through ServiceKey to the service.
 */
#include "game/data/remote_config_mgr.hpp"

#include <cstdlib>

#include "engine/core/assert.hpp"
#include "engine/core/time.hpp"
#include "engine/resources/preference_store.hpp"
#include "game/core/config/table_lookup.hpp"
#include "game/core/game_settings.hpp"
#include "game/services/game_event_log.hpp"

namespace game {

const std::map<FirebaseRemoteKey, RemoteKeyEntry>& RemoteConfigMgr::dictKeysFirebaseConfig() {
    using K = FirebaseRemoteKey;
    static const std::map<FirebaseRemoteKey, RemoteKeyEntry> table = {
        {K::InterDelay, {"InterDelay", "60"}},
        {K::TotalTimeplayShowrate, {"TotalTimeplayShowrate", "300"}},
        {K::TimeplayInSessionShowrate, {"TimeplayInSessionShowrate", "60"}},
        {K::RateLimit, {"RateLimit", "3"}},
        {K::NewItem, {"NewItems", ""}},
    };
    return table;
}

RemoteConfigMgr::Options RemoteConfigMgr::DefaultOptions(DelayFn delay) {
    Options options;
    options.delay = std::move(delay);
    // Negative on purpose: Resolve replaces it with the setting, while a delay of 0 or more is
    // kept as given.
    options.fetchDelaySeconds = -1.0;
    return options;
}

namespace {
// A stand-in fetch slower than this is a broken setting, not a slow network.
constexpr double kLongestFetchDelay = 600.0;

RemoteConfigMgr::Options Resolve(RemoteConfigMgr::Options options) {
    if (options.sourceFile.empty()) {
        const char* env = std::getenv("RAGYARD_REMOTE_CONFIG");
        // A variable that is set but empty counts as unset and falls back to the data folder.
        options.sourceFile = (env && *env) ? std::string(env)
                                           : ry::PreferenceStore::DataFolder() + "/remote_config.json";
    }
    if (options.fetchDelaySeconds < 0.0)
        options.fetchDelaySeconds = GameSettings::GetNumber("RemoteConfigFetchDelay", 1.0, 0.0, kLongestFetchDelay);
    return options;
}
}  // namespace

RemoteConfigMgr::RemoteConfigMgr(GameMgr* gameMgr_, Options options)
    : gameMgr(gameMgr_), service_(Resolve(std::move(options))) {
    // Both platform records keep their built-in values (see ModelConfigGameServer).
    std::map<std::string, std::string> defaults;
    for (const auto& [key, entry] : dictKeysFirebaseConfig())
        defaults.emplace(std::string(entry.serviceKey), std::string(entry.defaultText));
    service_.SetDefaults(std::move(defaults));
}

void RemoteConfigMgr::UpdateConfig() {
    // The captured this relies on service_ being a member: once it is destroyed, a fetch still
    // waiting on the timer drops this callback.
    service_.Fetch([this] {
        const bool ok = service_.LastFetchStatus() == RemoteFetchStatus::Success;
        // Activation comes before the event so that whoever handles it already reads the new
        // values. A failed fetch emits the event as well, with ok false.
        if (ok) service_.Activate();
        GameEventLog::Emit("remoteConfigFetched", {{"ok", ok}, {"time", ry::Time::RealTime()}});
    });
}

std::string_view RemoteConfigMgr::ServiceKey(FirebaseRemoteKey key) {
    // Every key of the enumeration has an entry; only a number outside it misses.
    const RemoteKeyEntry* entry = FindEntry(dictKeysFirebaseConfig(), key);
    if (!RY_ASSERT_MSG(entry, "no service key for " + DescribeEnum(key))) return {};
    return entry->serviceKey;
}

}  // namespace game
