// The ad rules of the working network, driven through a scripted SDK: retries,
// spacing, what showing an ad does to the app's flags, revenue reports, and the
// account values kept out of the log.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/platform/app_lifecycle.hpp"
#include "game/core/general_variables.hpp"
#include "game/core/time_mgr.hpp"
#include "game/services/ads_config.hpp"
#include "game/services/ads_mgr.hpp"
#include "game/services/applovin.hpp"
#include "game/services/game_event_log.hpp"
#include "game/services/local_mediation_service.hpp"

namespace game {
namespace {

// An SDK whose loads and shows finish only when the test says so.
class ScriptedSdk : public MediationService {
public:
    std::string_view platformName() const override { return "Scripted"; }
    void Initialise(const std::string& key) override { keyGiven = key; }
    void Load(AdFormat format, const std::string& unit) override { loads.emplace_back(format, unit); }
    // A pair that was never made ready has no entry and reads as not ready. It uses find because
    // operator[] would insert an entry and cannot be called from a const method.
    bool IsReady(AdFormat format, const std::string& unit) const override {
        auto it = ready.find({format, unit});
        return it != ready.end() && it->second;
    }
    // Spends the ad: the pair is unready again afterwards, so each further show needs its own
    // Ready call. Only the request is recorded; the displayed, hidden and reward events are left
    // for the test to raise.
    void Show(AdFormat format, const std::string& unit) override {
        shows.emplace_back(format, unit);
        ready[{format, unit}] = false;
    }
    // A banner has no separate list. Its creation is noted as a load of the Banner format, so
    // LoadsOf(AdFormat::Banner) tells how many banners were asked for.
    void CreateBanner(const std::string& unit) override { loads.emplace_back(AdFormat::Banner, unit); }
    void ShowBanner(const std::string&) override {}
    void HideBanner(const std::string&) override {}

    int LoadsOf(AdFormat format) const {
        int n = 0;
        // The comparison adds 1 or 0. All units of the format count, and so do loads that failed
        // later.
        for (const auto& [f, u] : loads) n += f == format;
        return n;
    }

    std::string keyGiven;
    std::vector<std::pair<AdFormat, std::string>> loads, shows;
    std::map<std::pair<AdFormat, std::string>, bool> ready;
};

// One unit for each of the four formats, plus a key of exactly the required length. Events raised
// by the tests must carry these same unit names, since events for other units are ignored.
AdsConfig TestConfig() {
    AdsConfig c;
    c.sdkKey = std::string(AdsConfig::kSdkKeyLength, 'k');
    c.AdsKeyAndroid[{AdsNetwork::Applovin, AdsType::Banner, AdditionAdsType::General}] = "unit-banner";
    c.AdsKeyAndroid[{AdsNetwork::Applovin, AdsType::Interstitial, AdditionAdsType::General}] = "unit-inter";
    c.AdsKeyAndroid[{AdsNetwork::Applovin, AdsType::RewardVideo, AdditionAdsType::General}] = "unit-reward";
    c.AdsKeyAndroid[{AdsNetwork::Applovin, AdsType::OpenApp, AdditionAdsType::General}] = "unit-open";
    return c;
}

class AdsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The time of the last interstitial is static and outlives a fixture, so it is cleared
        // before the manager is built.
        TimeMgr::Reset();
        AdsEnvironment env;
        // Nothing waits for real time here: the delay and the callback are stored until
        // RunScheduled runs them.
        env.schedule = [this](float s, std::function<void()> cb) { scheduled.emplace_back(s, std::move(cb)); };
        // The clock, the spacing and the switches are read from the fixture at each call, so a
        // test can change them after SetUp and the manager sees the new value.
        env.now = [this] { return clock; };
        env.interDelay = [this] { return interDelay; };
        env.switches = [this] { return switches; };
        env.flags = &flags;
        auto owned = std::make_unique<ScriptedSdk>();
        // The raw pointer is taken before ownership moves to the manager. It stays usable only as
        // long as ads lives.
        sdk = owned.get();
        ads = std::make_unique<AdsMgr>(nullptr, std::move(owned), TestConfig(), std::move(env));
        ads->InitAds(AdsNetwork::Applovin);
        // The scripted SDK never reports this by itself. The event is what starts the first loads,
        // so every test begins with one load of each full-screen kind already counted.
        sdk->events.onInitialised();
    }
    // Times taken from the fake clock must not reach later tests in the same process.
    void TearDown() override { TimeMgr::Reset(); }

    // Plays a finished load. The flag is set before the event, so a handler that asks IsReady
    // during onLoaded already gets true.
    void Ready(AdFormat f, const std::string& unit) {
        sdk->ready[{f, unit}] = true;
        sdk->events.onLoaded(f, unit);
    }
    int ShowsOf(AdFormat format) const {
        int n = 0;
        for (const auto& [f, u] : sdk->shows) n += f == format;
        return n;
    }
    // Goes through the manager rather than straight to the SDK, so the remote switch, the spacing
    // and the readiness check all apply.
    void AskInterstitial() { ads->ShowAds(AdsNetwork::Applovin, AdsType::Interstitial, AdditionAdsType::General); }
    // Runs the scheduled calls, in order, and returns their delays.
    std::vector<float> RunScheduled() {
        std::vector<float> delays;
        // The list is moved out first because a callback may schedule another call, which would
        // change the vector during the loop. Such new calls wait for the next RunScheduled.
        auto due = std::move(scheduled);
        scheduled.clear();
        for (auto& [s, cb] : due) {
            delays.push_back(s);
            cb();
        }
        return delays;
    }

    float clock = 1000;
    float interDelay = 60;
    AdSwitches switches;
    // The manager's environment points to this object, so it is declared before ads and is
    // destroyed after it.
    GeneralVariables flags{nullptr};
    ScriptedSdk* sdk = nullptr;
    std::unique_ptr<AdsMgr> ads;
    std::vector<std::pair<float, std::function<void()>>> scheduled;
};

TEST_F(AdsTest, InitialisingLoadsOneOfEachFullScreenKind) {
    EXPECT_EQ(sdk->keyGiven, std::string(AdsConfig::kSdkKeyLength, 'k'));
    EXPECT_EQ(sdk->LoadsOf(AdFormat::AppOpen), 1);
    EXPECT_EQ(sdk->LoadsOf(AdFormat::Rewarded), 1);
    EXPECT_EQ(sdk->LoadsOf(AdFormat::Interstitial), 1);
    EXPECT_EQ(ads->dictAdsNetwork.size(), 2u);
    EXPECT_EQ(ads->dictAdsNetwork.at(AdsNetwork::Applovin)->adsNetwork, AdsNetwork::Applovin);
}

TEST_F(AdsTest, FailedLoadsWaitTwoToSixtyFourSecondsAndASuccessStartsOver) {
    std::vector<float> waits;
    // Each round is one failure followed by its retry. The wait doubles from 2 seconds, reaches 64
    // at the sixth failure and stays there at the seventh.
    for (int i = 0; i < 7; ++i) {
        sdk->events.onLoadFailed(AdFormat::Interstitial, "unit-inter", "NO_FILL");
        for (float w : RunScheduled()) waits.push_back(w);
    }
    EXPECT_EQ(waits, (std::vector<float>{2, 4, 8, 16, 32, 64, 64}));
    EXPECT_EQ(sdk->LoadsOf(AdFormat::Interstitial), 1 + 7);  // each wait ends in a load

    Ready(AdFormat::Interstitial, "unit-inter");
    // A successful load sets the count back to 0, so the next failure waits 2 seconds again
    // instead of 64.
    EXPECT_EQ(ads->applovin().interstitialRetryAttempt, 0);
    sdk->events.onLoadFailed(AdFormat::Interstitial, "unit-inter", "NO_FILL");
    EXPECT_EQ(RunScheduled(), std::vector<float>{2});

    // The rewarded ad keeps its own count.
    sdk->events.onLoadFailed(AdFormat::Rewarded, "unit-reward", "NO_FILL");
    // The interstitial has one failure counted at this point. With a shared count this wait would
    // be 4 seconds.
    EXPECT_EQ(RunScheduled(), std::vector<float>{2});
    // The count is raised before the delay is worked out, which is why a first failure waits 2
    // seconds and not the 1 second of attempt 0. A count as high as 100 still gives the 64 second
    // cap.
    EXPECT_EQ(Applovin::RetryDelaySeconds(0), 1.0f);
    EXPECT_EQ(Applovin::RetryDelaySeconds(100), 64.0f);
}

TEST_F(AdsTest, InterstitialsKeepTheirSpacing) {
    struct Case {
        float after;  // seconds after the first one was shown
        bool shown;
    };
    // The limit is inclusive: with a spacing of 60, an ask after 59.9 seconds is refused and one
    // after exactly 60 is let through.
    for (Case c : {Case{30, false}, Case{59.9f, false}, Case{60, true}}) {
        SCOPED_TRACE(c.after);
        // Each case starts as if no interstitial had been shown, with the clock set back and the
        // shows emptied, so the counts 1 and 2 belong to this case alone.
        TimeMgr::Reset();
        clock = 1000;
        sdk->shows.clear();
        Ready(AdFormat::Interstitial, "unit-inter");
        AskInterstitial();  // the very first one is never held back
        EXPECT_EQ(ShowsOf(AdFormat::Interstitial), 1);
        EXPECT_EQ(TimeMgr::lastTimeShowInter, 1000);
        // The first show spent the ad. Without a new one the second ask would fail for want of an
        // ad, and the spacing would not be tested.
        Ready(AdFormat::Interstitial, "unit-inter");
        clock = 1000 + c.after;
        AskInterstitial();
        EXPECT_EQ(ShowsOf(AdFormat::Interstitial), c.shown ? 2 : 1);
    }
}

TEST_F(AdsTest, TheRemoteSwitchAndAnUnreadyAdShowNothing) {
    // The ad is ready and none was shown before, so the switch alone can hold it back.
    switches.admob_show_inter = 0;
    Ready(AdFormat::Interstitial, "unit-inter");
    AskInterstitial();
    EXPECT_EQ(ShowsOf(AdFormat::Interstitial), 0);

    switches.admob_show_inter = 1;
    // Now the switch is on and readiness is the only obstacle.
    sdk->ready.clear();
    AskInterstitial();
    EXPECT_EQ(ShowsOf(AdFormat::Interstitial), 0);
    EXPECT_EQ(flags.causeLeaveGame, CauseLeaveGame::None);
    // Not shown, so the spacing did not restart.
    EXPECT_EQ(TimeMgr::lastTimeShowInter, std::numeric_limits<float>::lowest());
}

TEST_F(AdsTest, AnAppOpenAdHoldsBackTheNextInterstitials) {
    ads->ShowAds(AdsNetwork::Applovin, AdsType::OpenApp, AdditionAdsType::General);  // not ready: loads one
    // One load comes from initialising, the second from the ask that found nothing ready.
    EXPECT_EQ(sdk->LoadsOf(AdFormat::AppOpen), 2);
    Ready(AdFormat::AppOpen, "unit-open");
    EXPECT_TRUE(ads->CheckAdsLoaded(AdsNetwork::Applovin, AdsType::OpenApp, AdditionAdsType::General));
    ads->ShowAds(AdsNetwork::Applovin, AdsType::OpenApp, AdditionAdsType::General);
    EXPECT_EQ(ShowsOf(AdFormat::AppOpen), 1);
    EXPECT_EQ(flags.causeLeaveGame, CauseLeaveGame::ShowAds);

    Ready(AdFormat::Interstitial, "unit-inter");
    // The app-open ad was shown at 1000, and the spacing runs from there: 1059 is refused and 1060
    // passes. A refused ask does not spend the ad, so one Ready serves both asks.
    clock += 59;
    AskInterstitial();
    EXPECT_EQ(ShowsOf(AdFormat::Interstitial), 0);
    clock += 1;
    AskInterstitial();
    EXPECT_EQ(ShowsOf(AdFormat::Interstitial), 1);
}

TEST_F(AdsTest, AShownAdMarksTheOverlayAndIsReplacedWhenItClosesOrFailsToShow) {
    Ready(AdFormat::Interstitial, "unit-inter");
    int closed = 0;
    // The first callback is for a reward and is left empty; the second runs when the ad is closed.
    ads->ShowAds(AdsNetwork::Applovin, AdsType::Interstitial, AdditionAdsType::General, {}, [&] { ++closed; });
    EXPECT_EQ(flags.causeLeaveGame, CauseLeaveGame::ShowAds);
    sdk->events.onDisplayed(AdFormat::Interstitial, "unit-inter");
    EXPECT_TRUE(flags.isAdsShowOverlay);
    // Taken after the show, so the differences below count replacement loads only.
    const int loads = sdk->LoadsOf(AdFormat::Interstitial);
    sdk->events.onHidden(AdFormat::Interstitial, "unit-inter");
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(sdk->LoadsOf(AdFormat::Interstitial), loads + 1);
    sdk->events.onDisplayFailed(AdFormat::Interstitial, "unit-inter", "INTERNAL");
    EXPECT_EQ(sdk->LoadsOf(AdFormat::Interstitial), loads + 2);
    EXPECT_TRUE(scheduled.empty());  // at once, not after a wait

    // Another unit's events are not ours.
    sdk->events.onHidden(AdFormat::Interstitial, "someone-else");
    EXPECT_EQ(sdk->LoadsOf(AdFormat::Interstitial), loads + 2);

    int rewarded = 0;
    Ready(AdFormat::Rewarded, "unit-reward");
    // The reward callback depends on the reward event alone; no displayed or hidden event is
    // raised here.
    ads->ShowAds(AdsNetwork::Applovin, AdsType::RewardVideo, AdditionAdsType::General, [&] { ++rewarded; });
    sdk->events.onRewardReceived("unit-reward");
    EXPECT_EQ(rewarded, 1);
}

TEST_F(AdsTest, ABannerCountsAsLoadedOnlyOnceItLoaded) {
    auto loaded = [&] { return ads->CheckAdsLoaded(AdsNetwork::Applovin, AdsType::Banner, AdditionAdsType::General); };
    EXPECT_TRUE(ads->applovin().isBannerRequested);
    EXPECT_FALSE(loaded());  // asked for is not loaded
    // Initialising has already asked for the banner, so this second call must not create another:
    // the count stays at 1.
    ads->applovin().InitializeBannerAds();
    EXPECT_EQ(sdk->LoadsOf(AdFormat::Banner), 1);
    EXPECT_FALSE(loaded());
    sdk->events.onLoaded(AdFormat::Banner, "unit-banner");
    EXPECT_TRUE(loaded());
    // A failure after a successful load takes the loaded state back.
    sdk->events.onLoadFailed(AdFormat::Banner, "unit-banner", "NO_FILL");
    EXPECT_FALSE(loaded());
    // No ad was shown in this test, so the click alone sets the cause for leaving the game.
    sdk->events.onClicked(AdFormat::Banner, "unit-banner");
    EXPECT_EQ(flags.causeLeaveGame, CauseLeaveGame::ShowAds);
}

TEST_F(AdsTest, PaidImpressionsGoToAnalyticsWithTheirValueInDollars) {
    std::vector<nlohmann::json> seen;
    // The listener list is shared by the whole process and this handler refers to a local vector,
    // so it has to be removed before the test ends.
    ry::EventToken t = GameEventLog::OnEvent().Add([&](const nlohmann::json& j) { seen.push_back(j); });
    sdk->events.onRevenuePaid({"unit-inter", "SomeNetwork", "General", AdFormat::Interstitial, 0.0123});
    sdk->events.onRevenuePaid({"not-ours", "SomeNetwork", "General", AdFormat::Interstitial, 1});
    GameEventLog::OnEvent().Remove(t);

    // Both records come from the first impression, attribution before analytics. The unit that is
    // not ours adds none; otherwise there would be four.
    ASSERT_EQ(seen.size(), 2u);
    const nlohmann::json& attribution = seen[0];
    EXPECT_EQ(attribution["service"], "attribution");
    EXPECT_EQ(attribution["currency"], "USD");
    const nlohmann::json& impression = seen[1];
    EXPECT_EQ(impression["event"], "ad_impression");
    const nlohmann::json& p = impression["params"];
    // Fixes the exact set of parameters, so an added one fails here even if the six below are
    // right.
    EXPECT_EQ(p.size(), 6u);
    EXPECT_EQ(p["ad_platform"], "Scripted");
    EXPECT_EQ(p["ad_source"], "SomeNetwork");
    EXPECT_EQ(p["ad_unit_name"], "unit-inter");
    EXPECT_EQ(p["ad_format"], "INTER");
    // The value must travel as a number, not as text.
    ASSERT_TRUE(p["value"].is_number_float());
    EXPECT_DOUBLE_EQ(p["value"].get<double>(), 0.0123);
    EXPECT_EQ(p["currency"], "USD");
}

// --- the settings file --------------------------------------------------------------------

TEST(AdsConfigTest, TheShippedFileHoldsAKeyAndEveryUnit) {
    const AdsConfig config = AdsConfig::LoadInstalled();
    EXPECT_EQ(config.sdkKey.size(), AdsConfig::kSdkKeyLength);
    for (AdsType type : {AdsType::Banner, AdsType::Interstitial, AdsType::RewardVideo, AdsType::OpenApp})
        EXPECT_FALSE(config.UnitOf(AdsNetwork::Applovin, type, AdditionAdsType::General).empty()) << EnumName(type);
}

TEST(AdsConfigTest, BrokenFilesNameTheFileThePlaceAndTheProblem) {
    const std::string key(AdsConfig::kSdkKeyLength, 'a');
    struct Case {
        std::string text;
        std::string message;
    };
    // Each text has a single fault, and the later ones carry a valid key so that checking gets
    // past it. The key of 85 letters and an exclamation mark has the right length of 86, so it
    // fails on its characters and not on its length.
    for (const Case& c : {
             Case{"[1]", "ads.json: /: the top level must be an object"},
             Case{"{\"sdkKey\": \"short\"}", "ads.json: /sdkKey: must be 86 characters long, not 5"},
             Case{"{\"sdkKey\": \"" + std::string(85, 'a') + "!\"}", "ads.json: /sdkKey: may hold only letters"},
             Case{"{\"android\": {}}", "ads.json: /sdkKey: is missing"},
             Case{"{\"sdkKey\": \"" + key + "\", \"android\": {\"Unity\": {}}}", "ads.json: /android/Unity: is not an ad network"},
             Case{"{\"sdkKey\": \"" + key + "\", \"android\": {\"Applovin\": {\"Video\": {}}}}",
                  "ads.json: /android/Applovin/Video: is not an ad format"},
             Case{"{\"sdkKey\": \"" + key + "\", \"ios\": {\"Applovin\": {\"Banner\": {\"General\": 7}}}}",
                  "ads.json: /ios/Applovin/Banner/General: must be a non-empty ad-unit identifier"},
             Case{"{\"sdkKey\": \"" + key + "\", \"extra\": 1}", "ads.json: /extra: is not a setting"},
             Case{"{\"sdkKey\": ", "ads.json: line 1"},
         }) {
        std::string error;
        EXPECT_FALSE(AdsConfig::Parse(c.text, "ads.json", &error)) << c.text;
        // A match at position 0 makes this a prefix test, so a case may give only the start of a
        // message, as with the line number of unparsable text.
        EXPECT_EQ(error.rfind(c.message, 0), 0u) << error;
    }
}

// --- the stand-in network -------------------------------------------------------------------

struct StandInRun {
    // The callbacks hold the address of this object, so it must not be copied or moved once built.
    explicit StandInRun(LocalMediationService::Mode mode)
        : sdk(mode, [this](float s, std::function<void()> cb) { due.emplace_back(s, std::move(cb)); },
              [this](AdFormat, float seconds) { cardSeconds = seconds; }) {
        sdk.events.onLoaded = [this](AdFormat, const std::string&) { events.push_back("loaded"); };
        sdk.events.onLoadFailed = [this](AdFormat, const std::string&, const std::string& code) {
            events.push_back("failed " + code);
        };
        sdk.events.onDisplayed = [this](AdFormat, const std::string&) { events.push_back("displayed"); };
        // Revenue is kept apart from the event words, so the expected order lists only loaded,
        // displayed and hidden.
        sdk.events.onRevenuePaid = [this](const MediationAdInfo& i) { revenue = i.revenue; };
        sdk.events.onHidden = [this](AdFormat, const std::string&) { events.push_back("hidden"); };
    }
    void Run() {
        // Delays are ignored and everything due runs at once. Calls scheduled meanwhile wait for
        // the next Run.
        auto now = std::move(due);
        due.clear();
        for (auto& [s, cb] : now) cb();
    }
    LocalMediationService sdk;
    std::vector<std::pair<float, std::function<void()>>> due;
    std::vector<std::string> events;
    float cardSeconds = 0;
    double revenue = 0;
};

TEST(LocalMediationServiceTest, OffFailsEveryLoadAndDemoShowsALabelledCard) {
    StandInRun off(LocalMediationService::Mode::Off);
    off.sdk.Load(AdFormat::Interstitial, "u");
    // The result of a load arrives through the scheduler, so even a failure is seen only after
    // Run.
    off.Run();
    EXPECT_EQ(off.events, std::vector<std::string>{"failed NO_FILL"});
    EXPECT_FALSE(off.sdk.IsReady(AdFormat::Interstitial, "u"));

    StandInRun demo(LocalMediationService::Mode::Demo);
    demo.sdk.Load(AdFormat::Interstitial, "u");
    EXPECT_FALSE(demo.sdk.IsReady(AdFormat::Interstitial, "u"));
    demo.Run();
    EXPECT_TRUE(demo.sdk.IsReady(AdFormat::Interstitial, "u"));
    demo.sdk.Show(AdFormat::Interstitial, "u");
    EXPECT_EQ(demo.cardSeconds, LocalMediationService::kCardSeconds);
    demo.Run();
    EXPECT_EQ(demo.events, (std::vector<std::string>{"loaded", "displayed", "hidden"}));
    EXPECT_GT(demo.revenue, 0);
    EXPECT_FALSE(demo.sdk.IsReady(AdFormat::Interstitial, "u"));  // one show per load
}

TEST(LocalMediationServiceTest, TheAccountValuesNeverReachTheLog) {
    std::vector<std::string> lines;
    // Verbose lines are included, since the check should cover the most detailed logging too.
    ry::SetVerboseLogging(true);
    ry::SetLogSink([&](ry::LogLevel, std::string_view m) { lines.emplace_back(m); });
    // The installed settings are used, so the lines are checked against the values the game really
    // loads.
    const AdsConfig config = AdsConfig::LoadInstalled();
    for (auto mode : {LocalMediationService::Mode::Off, LocalMediationService::Mode::Demo}) {
        // Declared before the service and the network, so it outlives them. Callbacks still
        // waiting at the end of a mode are dropped without being run.
        std::vector<std::function<void()>> due;
        auto schedule = [&](float, std::function<void()> cb) { due.push_back(std::move(cb)); };
        LocalMediationService sdk(mode, schedule);
        GeneralVariables flags(nullptr);
        AdsEnvironment env;
        env.schedule = schedule;
        env.flags = &flags;
        Applovin network(sdk, config, env);
        network.Init();
        network.InitializeBannerAds();
        // Several rounds let loads, shows, closings and retries follow one another, so their log
        // lines are collected as well. Each round runs what is due and then asks for all three
        // full-screen kinds.
        for (int round = 0; round < 4; ++round) {
            auto now = std::move(due);
            due.clear();
            for (auto& cb : now) cb();
            network.ShowInterstitial(AdditionAdsType::General, {});
            network.ShowRewardvideo(AdditionAdsType::General, {});
            network.ShowOpenApp(AdditionAdsType::General);
        }
    }
    // The sink refers to the local lines, so it is taken away before they go out of scope. The log
    // level, lifecycle and times are also shared by the process and are put back for later tests.
    ry::SetLogSink(nullptr);
    ry::SetVerboseLogging(false);
    ry::AppLifecycle::ResetState();
    TimeMgr::Reset();
    // With no lines collected the loop below would pass without checking anything.
    ASSERT_FALSE(lines.empty());
    for (const std::string& line : lines) EXPECT_FALSE(config.IsSecret(line)) << line;
}

}  // namespace
}  // namespace game
