#pragma once
// The few tuning values that can change without an app update: interstitial
// spacing, when to offer the rate popup, and the items flagged as new. Built-in
// defaults are in force from construction; UpdateConfig fetches (the hub calls it
// once the device is online) and, when the fetch succeeds, activates the fetched
// values. A failed fetch keeps whatever was in force.
//
// The fetch takes the "RemoteConfigFetchDelay" setting (1 s by default) on the
// hub's timer, which in a run without a window counts the frames: a headless
// run started online has the fetched values from 1 s of game time on, however
// fast or slow it runs, and a scripted run sees "remoteConfigFetched" then.

#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "game/core/enums/firebase_remote_key.hpp"
#include "game/data/model_config_game_server.hpp"
#include "game/data/remote_config_service.hpp"

namespace game {

class GameMgr;

struct RemoteKeyEntry {
    std::string_view serviceKey;
    std::string_view defaultText;
};

class RemoteConfigMgr {
public:
    // Where the stand-in service "fetches" from and how long it takes. An empty
    // source file means the RAGYARD_REMOTE_CONFIG environment variable, else
    // remote_config.json in the player's data folder; a negative delay means the
    // "RemoteConfigFetchDelay" setting (default 1 s).
    using Options = LocalRemoteConfigService::Options;
    static Options DefaultOptions(DelayFn delay = {});

    explicit RemoteConfigMgr(GameMgr* gameMgr, Options options = DefaultOptions());

    static const std::map<FirebaseRemoteKey, RemoteKeyEntry>& dictKeysFirebaseConfig();

    // Raises the "remoteConfigFetched" game event (with "ok" and the run's
    // unscaled "time") when the fetch is over.
    void UpdateConfig();
    RemoteFetchStatus LastFetchStatus() const { return service_.LastFetchStatus(); }

    // Integer types read the integer form, floating types the decimal form,
    // std::string the text; any other type gets its default value. A number
    // beyond the type's range reads as the nearest end of it: the values come
    // from outside and may say anything.
    template <class T>
    T GetValueRemoteConfig(FirebaseRemoteKey keyRemote) const {
        const RemoteConfigValue value = service_.GetValue(ServiceKey(keyRemote));
        if constexpr (std::is_same_v<T, bool>) {
            return T{};
        } else if constexpr (std::is_integral_v<T>) {
            const int64_t n = value.LongValue();
            if (std::cmp_less(n, std::numeric_limits<T>::min())) return std::numeric_limits<T>::min();
            if (std::cmp_greater(n, std::numeric_limits<T>::max())) return std::numeric_limits<T>::max();
            return static_cast<T>(n);
        } else if constexpr (std::is_floating_point_v<T>) {
            return static_cast<T>(std::clamp<double>(value.DoubleValue(), std::numeric_limits<T>::lowest(),
                                                     std::numeric_limits<T>::max()));
        } else if constexpr (std::is_same_v<T, std::string>) {
            return value.StringValue();
        } else {
            return T{};
        }
    }

    const ModelConfigGameServer& GetConfigPlatform() const { return Android_config; }

    GameMgr* gameMgr = nullptr;
    ModelConfigGameServer Ios_config;
    ModelConfigGameServer Android_config;

private:
    static std::string_view ServiceKey(FirebaseRemoteKey key);
    LocalRemoteConfigService service_;
};

}  // namespace game
