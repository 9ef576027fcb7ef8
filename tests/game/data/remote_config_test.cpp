// Remote configuration: built-in defaults until a fetch succeeds and is
// activated, then the fetched values; failed fetches change nothing.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <utility>
#include <vector>

#include "game/data/game_data_mgr.hpp"
#include "game/data/remote_config_mgr.hpp"
#include "tests/support/scratch_path.hpp"

namespace game {
namespace {

// A timer driven by hand: callbacks run when the test advances time past them.
class ManualDelay {
public:
    // Stores the absolute time at which a callback falls due, so several delays started at
    // different moments can be compared with now_. The function points back to this object, which
    // has to outlive its users.
    DelayFn Fn() {
        return [this](double seconds, std::function<void()> cb) { pending_.push_back({now_ + seconds, std::move(cb)}); };
    }
    void Advance(double seconds) {
        now_ += seconds;
        std::vector<std::pair<double, std::function<void()>>> due;
        std::erase_if(pending_, [&](auto& p) {
            // A callback due exactly now does run. Two steps of 0.5 add up to exactly 1.0 in
            // binary, so a delay of one second fires on the second step.
            if (p.first > now_) return false;
            due.push_back(std::move(p));
            return true;
        });
        // Run after the due entries have left pending_. A callback may then start a new delay
        // without disturbing the removal; that one waits for a later Advance even if it is already
        // due.
        for (auto& [t, cb] : due) cb();
    }
    size_t Pending() const { return pending_.size(); }

private:
    double now_ = 0.0;
    std::vector<std::pair<double, std::function<void()>>> pending_;
};

class RemoteConfigTest : public ::testing::Test {
protected:
    void SetUp() override {
        file_ = scratch_path::Prepared("remote_config.json");
        // A file left by an aborted run would turn the offline test into a successful fetch.
        std::filesystem::remove(file_);
    }
    void TearDown() override { std::filesystem::remove(file_); }
    // The temporary stream is closed at the end of the statement, so the text is on disk before a
    // fetch reads it. Opening it this way also replaces earlier content.
    void WriteFile(const std::string& text) { std::ofstream(file_) << text; }
    // The fetch delay is 1.0 second of manual time, so a test calls Advance(1.0) to let a fetch
    // finish.
    RemoteConfigMgr Make() { return RemoteConfigMgr(nullptr, {file_.string(), 1.0, delay_.Fn()}); }

    std::filesystem::path file_;
    // As a member it outlives the managers, which are locals of the test bodies.
    ManualDelay delay_;
};

TEST_F(RemoteConfigTest, DefaultsApplyOffline) {
    RemoteConfigMgr remote = Make();
    EXPECT_EQ(remote.GetValueRemoteConfig<float>(FirebaseRemoteKey::InterDelay), 60.0f);
    EXPECT_EQ(remote.GetValueRemoteConfig<int>(FirebaseRemoteKey::RateLimit), 3);
    EXPECT_EQ(remote.GetValueRemoteConfig<double>(FirebaseRemoteKey::TotalTimeplayShowrate), 300.0);
    EXPECT_EQ(remote.GetValueRemoteConfig<std::string>(FirebaseRemoteKey::NewItem), "");
    EXPECT_EQ(remote.GetValueRemoteConfig<bool>(FirebaseRemoteKey::RateLimit), false);  // no bool reading
    remote.UpdateConfig();  // no file: the fetch fails
    delay_.Advance(1.0);
    EXPECT_EQ(remote.LastFetchStatus(), RemoteFetchStatus::Failure);
    EXPECT_EQ(remote.GetValueRemoteConfig<float>(FirebaseRemoteKey::TimeplayInSessionShowrate), 60.0f);
    EXPECT_EQ(remote.GetConfigPlatform().admob_show_inter, 1);
    // The platform settings keep their built-in values too when the fetch fails.
    EXPECT_EQ(remote.GetConfigPlatform().inter_delay, 60);
}

TEST_F(RemoteConfigTest, FetchedValuesTakeOverAfterTheDelay) {
    // RateLimit is a number written as a string and still reads as 5. NewItems has a blank before
    // one name and a last name that matches no item.
    WriteFile(R"({"InterDelay": 45.5, "RateLimit": "5", "NewItems": "Katana, Sniper,NoSuchThing"})");
    RemoteConfigMgr remote = Make();
    // Only starts the fetch. The status stays Pending and the old values stay in force until the
    // delay has passed.
    remote.UpdateConfig();
    EXPECT_EQ(remote.LastFetchStatus(), RemoteFetchStatus::Pending);
    delay_.Advance(0.5);
    EXPECT_EQ(remote.GetValueRemoteConfig<int>(FirebaseRemoteKey::RateLimit), 3);  // not yet
    delay_.Advance(0.5);
    EXPECT_EQ(remote.LastFetchStatus(), RemoteFetchStatus::Success);
    EXPECT_FLOAT_EQ(remote.GetValueRemoteConfig<float>(FirebaseRemoteKey::InterDelay), 45.5f);
    // The fraction is cut off: 45.5 reads as 45.
    EXPECT_EQ(remote.GetValueRemoteConfig<int>(FirebaseRemoteKey::InterDelay), 45);
    EXPECT_EQ(remote.GetValueRemoteConfig<int>(FirebaseRemoteKey::RateLimit), 5);
    // Keys the file does not name keep their defaults.
    EXPECT_EQ(remote.GetValueRemoteConfig<int>(FirebaseRemoteKey::TotalTimeplayShowrate), 300);

    // The item data reads its new-item list through the remote values.
    GameDataMgr data(nullptr);
    data.LoadDataItemNew(remote);
    // The blank before Sniper is trimmed and NoSuchThing is dropped, so two ids remain.
    EXPECT_EQ(data.newItems, (std::vector<ObjectID>{ObjectID::Katana, ObjectID::Sniper}));
}

TEST_F(RemoteConfigTest, ABrokenFetchKeepsWhatWasActive) {
    WriteFile(R"({"RateLimit": 7})");
    RemoteConfigMgr remote = Make();
    remote.UpdateConfig();
    delay_.Advance(1.0);
    EXPECT_EQ(remote.GetValueRemoteConfig<int>(FirebaseRemoteKey::RateLimit), 7);
    // Cut off after the comma, so it does not parse. The 9 must not show up, although it stands
    // before the fault.
    WriteFile(R"({"RateLimit": 9,)");
    remote.UpdateConfig();
    delay_.Advance(1.0);
    EXPECT_EQ(remote.LastFetchStatus(), RemoteFetchStatus::Failure);
    EXPECT_EQ(remote.GetValueRemoteConfig<int>(FirebaseRemoteKey::RateLimit), 7);
    // Valid JSON of the wrong kind: without an object at the top there are no keys to read.
    WriteFile(R"(["not", "an", "object"])");
    remote.UpdateConfig();
    delay_.Advance(1.0);
    EXPECT_EQ(remote.LastFetchStatus(), RemoteFetchStatus::Failure);
    EXPECT_EQ(remote.GetValueRemoteConfig<int>(FirebaseRemoteKey::RateLimit), 7);
    // A number no double holds used to escape the fetch as an exception a second after start.
    WriteFile(R"({"InterDelay": 1e400, "RateLimit": 9})");
    remote.UpdateConfig();
    delay_.Advance(1.0);
    EXPECT_EQ(remote.LastFetchStatus(), RemoteFetchStatus::Failure);
    // The good RateLimit beside the bad number is refused as well. A fetch is taken over whole or
    // not at all.
    EXPECT_EQ(remote.GetValueRemoteConfig<int>(FirebaseRemoteKey::RateLimit), 7);
}

TEST_F(RemoteConfigTest, NumbersBeyondTheAskedTypeReadAsTheNearestEnd) {
    WriteFile(R"({"InterDelay": 1e300, "RateLimit": 99999999999, "TotalTimeplayShowrate": -3000000000})");
    RemoteConfigMgr remote = Make();
    remote.UpdateConfig();
    delay_.Advance(1.0);
    // 1e300 fits a double but lies far above the largest float, about 3.4e38. The double read on
    // the next line returns it unchanged.
    EXPECT_EQ(remote.GetValueRemoteConfig<float>(FirebaseRemoteKey::InterDelay), std::numeric_limits<float>::max());
    EXPECT_EQ(remote.GetValueRemoteConfig<double>(FirebaseRemoteKey::InterDelay), 1e300);
    EXPECT_EQ(remote.GetValueRemoteConfig<int>(FirebaseRemoteKey::RateLimit), std::numeric_limits<int>::max());
    // The value is stored unclamped. The limit is applied on reading, so a 64-bit read still sees
    // the full number after the int read was cut.
    EXPECT_EQ(remote.GetValueRemoteConfig<int64_t>(FirebaseRemoteKey::RateLimit), 99999999999);
    EXPECT_EQ(remote.GetValueRemoteConfig<int>(FirebaseRemoteKey::TotalTimeplayShowrate),
              std::numeric_limits<int>::min());
    // For an unsigned type the nearest end below is 0; a plain conversion would wrap round to a
    // large number.
    EXPECT_EQ(remote.GetValueRemoteConfig<unsigned>(FirebaseRemoteKey::TotalTimeplayShowrate), 0u);
}

TEST_F(RemoteConfigTest, AFetchFinishingAfterTheManagerIsGoneDoesNothing) {
    WriteFile(R"({"RateLimit": 7})");
    {
        RemoteConfigMgr remote = Make();
        remote.UpdateConfig();
    }
    // Destroying the manager does not take its callback out of the queue, so the callback has to
    // notice by itself that the manager is gone.
    EXPECT_EQ(delay_.Pending(), 1u);
    delay_.Advance(1.0);  // must not touch the destroyed manager
    EXPECT_EQ(delay_.Pending(), 0u);
}

TEST(RemoteConfigValue, ConversionsOfTheStandInService) {
    EXPECT_EQ(RemoteConfigValue("42").LongValue(), 42);
    // Cut towards zero, giving -7; rounding down would give -8.
    EXPECT_EQ(RemoteConfigValue("-7.9").LongValue(), -7);
    EXPECT_EQ(RemoteConfigValue("true").LongValue(), 1);
    EXPECT_EQ(RemoteConfigValue("abc").LongValue(), 0);
    EXPECT_EQ(RemoteConfigValue("").DoubleValue(), 0.0);
    EXPECT_DOUBLE_EQ(RemoteConfigValue(" 2.5 ").DoubleValue(), 2.5);
    // The text has to be a number as a whole. Reading stops at the comma, and the result is 0, not
    // 1.
    EXPECT_EQ(RemoteConfigValue("1,5").DoubleValue(), 0.0);
}

}  // namespace
}  // namespace game
