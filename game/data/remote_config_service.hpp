#pragma once
// A local stand-in for a remote-configuration service: registered defaults,
// a "fetch" that reads an optional JSON file (an object of strings, numbers and
// booleans) after a simulated delay, and an activate step that puts the fetched
// values in force. Until a fetch is activated, reads answer the defaults.
//
// The delay goes through a DelayFn so the hub can hand in its own timer (its
// callbacks run on the main thread) and tests can drive time by hand. Without
// one, a fetch completes at once.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace game {

using DelayFn = std::function<void(double seconds, std::function<void()> callback)>;

enum class RemoteFetchStatus { NoFetchYet, Pending, Success, Failure };

// One value as the service hands it out, with the service's conversions.
class RemoteConfigValue {
public:
    RemoteConfigValue() = default;
    explicit RemoteConfigValue(std::string text) : text_(std::move(text)) {}

    const std::string& StringValue() const { return text_; }
    // Whole numbers as written, decimals truncated toward zero, true/false as
    // 1/0; any other text reads 0 (and is logged).
    int64_t LongValue() const;
    // Decimal point "."; true/false as 1/0; any other text reads 0 (and is logged).
    double DoubleValue() const;

private:
    std::string text_;
};

class LocalRemoteConfigService {
public:
    struct Options {
        std::string sourceFile;  // the JSON file a fetch reads; missing = offline
        double fetchDelaySeconds = 1.0;
        DelayFn delay;
    };

    explicit LocalRemoteConfigService(Options options);
    ~LocalRemoteConfigService();
    LocalRemoteConfigService(const LocalRemoteConfigService&) = delete;
    LocalRemoteConfigService& operator=(const LocalRemoteConfigService&) = delete;

    void SetDefaults(std::map<std::string, std::string> defaults);
    // Always fetches fresh values. `onDone` runs when the fetch has finished,
    // successfully or not (see LastFetchStatus); never if the service is gone.
    void Fetch(std::function<void()> onDone);
    RemoteFetchStatus LastFetchStatus() const;
    // Puts the last fetched values in force; false when there was nothing new.
    bool Activate();
    // The active value, else the default, else empty text.
    RemoteConfigValue GetValue(std::string_view key) const;

private:
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace game
