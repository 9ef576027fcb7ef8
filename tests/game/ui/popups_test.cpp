// The settings and rate popups: what continue and quit do to the clock, when
// quitting offers the rate popup, and what its buttons do.

#include <fstream>
#include <string>
#include <vector>

#include "engine/core/time.hpp"
#include "engine/platform/open_url.hpp"
#include "game/core/config/game_config.hpp"
#include "game/core/general_variables.hpp"
#include "game/core/time_control.hpp"
#include "game/core/time_mgr.hpp"
#include "game/data/remote_config_mgr.hpp"
#include "game/services/ads_mgr.hpp"
#include "game/services/game_event_log.hpp"
#include "game/shell/tutorial_step.hpp"
#include "game/ui/popup_rate.hpp"
#include "game/ui/popup_setting_gameplay.hpp"
#include "ui_fixture.hpp"

namespace game::testing {
namespace {

// Opens the settings and rate popups in a running game, taps their buttons and then checks the
// clock, the stored rating data, the ad requests and the analytics events. The fixture puts its
// own URL launcher in place and listens to the event log, so a test can read which pages were
// opened and which events were sent. Both lists belong to the fixture, so they keep growing when a
// test resets the host to begin another run. The helpers work on the hub, so a test has to start
// the game before it calls them.
class Popups : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        // Keeps only the last argument of the launch command, which the rate test compares with
        // the store link. Returning true reports a successful launch without opening anything.
        ry::SetUrlLauncher([this](const std::vector<std::string>& argv) {
            opened.push_back(argv.back());
            return true;
        });
        eventsToken = GameEventLog::OnEvent().Add([this](const nlohmann::json& e) {
            if (e.value("type", "") == "analytics") analytics.push_back(e.value("event", ""));
        });
    }
    void TearDown() override {
        // The listener and the launcher both capture this fixture, so they have to go before it is
        // destroyed.
        GameEventLog::OnEvent().Remove(eventsToken);
        ry::SetUrlLauncher(nullptr);
        UITest::TearDown();
    }
    // The rate rule's remote values, fetched as the service would.
    void RemoteValues(const std::string& json) {
        // The temporary stream closes at the end of this statement, so the file is complete before
        // UpdateConfig asks for it. The 1.5 s afterwards give the fetch time to arrive.
        std::ofstream(dataDir + "/remote_config.json") << json;
        hub->remoteConfigMgr->UpdateConfig();
        host->RunSeconds(1.5);
    }
    ry::GameObject* Settings() { return PopupsMgr().ActiveInstance(UIName::PopupSettingGameplay); }
    PopupMgr& PopupsMgr() { return *hub->popupMgr; }
    void OpenSettings() {
        Gameplay()->OnClickSetting();
        host->RunFrames(2);
        ASSERT_NE(Settings(), nullptr);
    }
    void Press(ry::GameObject* popup, const char* button) {
        // A failed ASSERT in a helper leaves only that helper, so a popup that OpenSettings failed
        // to open is caught here again before it is dereferenced.
        ASSERT_NE(popup, nullptr);
        TapOn(*popup->FindRecursive(button));
    }
    // Plays `seconds` in a map, then quits it through the settings popup.
    void PlayAndQuit(double seconds) {
        hub->sceneMgr->LoadGameplay();
        host->RunSeconds(seconds);
        OpenSettings();
        Press(Settings(), "bt_quit");
    }
    int Count(const std::string& event) const { return static_cast<int>(std::count(analytics.begin(), analytics.end(), event)); }

    std::vector<std::string> opened;
    std::vector<std::string> analytics;
    ry::EventToken eventsToken = 0;
};

TEST_F(Popups, ContinueGoesBackToTheSpeedTheGameHadBeforeThePopup) {
    EnterGameplay();
    struct Case {
        bool paused, slow;
        float scale;
    };
    for (Case c : {Case{false, false, 1}, Case{true, false, 0}, Case{false, true, 0.2f}, Case{true, true, 0}}) {
        SCOPED_TRACE(std::to_string(c.paused) + " " + std::to_string(c.slow));
        GeneralVariables& flags = *hub->generalVariables;
        // Pause and slow motion are toggles and the case before leaves its flags set. Without this
        // reset the fourth case would start slowed, and its toggle would switch slow motion off.
        TimeControl::BackToNormalSpeed(*hub->gameEvents, flags);
        if (c.slow) TimeControl::ToggleSlowMotion(flags);
        if (c.paused) TimeControl::PauseOrResume(*hub->gameEvents, flags);
        ASSERT_FLOAT_EQ(ry::Time::TimeScale(), c.scale);
        OpenSettings();
        // The popup stops the clock in each case, so a scale of 0.2 after continue has to come
        // from the remembered state, not from a clock left running.
        EXPECT_FLOAT_EQ(ry::Time::TimeScale(), 0.0f);
        Press(Settings(), "bt_continue");
        EXPECT_EQ(Settings(), nullptr);
        EXPECT_FLOAT_EQ(ry::Time::TimeScale(), c.scale);
        EXPECT_EQ(flags.isPauseGame, c.paused);
        EXPECT_EQ(flags.isSlowMotion, c.slow);
    }
}

TEST_F(Popups, QuitGoesHomeAtNormalSpeedAndAsksForAnInterstitial) {
    EnterGameplay();
    // Quitting from a paused map shows that the way home clears the pause flag as well as the
    // popup's own stop.
    TimeControl::PauseOrResume(*hub->gameEvents, *hub->generalVariables);
    const int asked = hub->adsMgr->ShowCount(AdsType::Interstitial);
    OpenSettings();
    Press(Settings(), "bt_quit");
    EXPECT_TRUE(PopupsMgr().CheckPopupActive(UIName::UIHome));
    EXPECT_FALSE(PopupsMgr().CheckPopupActive(UIName::UIGameplay));
    EXPECT_EQ(Settings(), nullptr);
    EXPECT_FLOAT_EQ(ry::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(hub->generalVariables->isPauseGame);
    EXPECT_EQ(hub->adsMgr->ShowCount(AdsType::Interstitial), asked + 1);
}

TEST_F(Popups, TheRatePopupFollowsItsRuleOncePerRunAndNeverAfterRating) {
    StartAndEnterHome();
    SetTutorialSeen(true);
    RemoteValues(R"({"TimeplayInSessionShowrate": 90, "TotalTimeplayShowrate": 50, "RateLimit": 3})");

    // 20 s is under the 90 s needed in one map, so nothing is offered and the stored count stays
    // at 0.
    PlayAndQuit(20);
    EXPECT_FALSE(PopupsMgr().CheckPopupActive(UIName::PopupRate));
    EXPECT_EQ(PrefsMgr::TotalShowRate(), 0);

    // 100 s passes both time limits, 90 s in the map and 50 s in total.
    PlayAndQuit(100);
    ASSERT_TRUE(PopupsMgr().CheckPopupActive(UIName::PopupRate));
    EXPECT_TRUE(hub->generalVariables->isShowRateInSession);
    EXPECT_EQ(PrefsMgr::TotalShowRate(), 1);
    EXPECT_EQ(Count("ShowPopupRate"), 1);
    Press(PopupsMgr().ActiveInstance(UIName::PopupRate), "bt_later");
    EXPECT_FALSE(PopupsMgr().CheckPopupActive(UIName::PopupRate));

    // The times and the limit of 3 would allow a second offer; only the flag set for this run
    // holds it back.
    PlayAndQuit(100);  // once per run
    EXPECT_FALSE(PopupsMgr().CheckPopupActive(UIName::PopupRate));

    // The next run offers it again; "rate" opens the store page through the
    // platform, keeps the popup and marks the way out of the app.
    host.reset();
    StartAndEnterHome();
    RemoteValues(R"({"TimeplayInSessionShowrate": 90, "TotalTimeplayShowrate": 50, "RateLimit": 3})");
    PlayAndQuit(100);
    ASSERT_TRUE(PopupsMgr().CheckPopupActive(UIName::PopupRate));
    Press(PopupsMgr().ActiveInstance(UIName::PopupRate), "bt_rate");
    EXPECT_TRUE(PrefsMgr::IsRateGame());
    EXPECT_EQ(hub->generalVariables->causeLeaveGame, CauseLeaveGame::RateGame);
    EXPECT_EQ(opened, std::vector<std::string>{GameConfig::LinkRateGame()});
    EXPECT_EQ(Count("ClickButtonRate"), 1);
    EXPECT_TRUE(PopupsMgr().CheckPopupActive(UIName::PopupRate));

    // Rated: never again, in this run or the next.
    host.reset();
    StartAndEnterHome();
    RemoteValues(R"({"TimeplayInSessionShowrate": 90, "TotalTimeplayShowrate": 50, "RateLimit": 3})");
    PlayAndQuit(100);
    EXPECT_FALSE(PopupsMgr().CheckPopupActive(UIName::PopupRate));
    // Two offers were counted, one in each of the first two runs. That is still under the limit of
    // 3, so the rating alone stopped the third.
    EXPECT_EQ(PrefsMgr::TotalShowRate(), 2);
}

TEST_F(Popups, TheTimeInTheMapCountsFromEnteringTheMapNotFromStartUp) {
    StartAndEnterHome();
    SetTutorialSeen(true);
    RemoteValues(R"({"TimeplayInSessionShowrate": 90, "TotalTimeplayShowrate": 50})");
    host->RunSeconds(100);  // on the home screen
    hub->sceneMgr->LoadGameplay();
    // No frame runs between loading the map and this check, so the mark must equal the current
    // time exactly.
    EXPECT_FLOAT_EQ(hub->generalVariables->markTimeEnterGame, TimeMgr::Now());
    // Counted from start-up this would be at least 120 s and past the 90 s limit; counted from
    // entering the map it is 20 s and no offer is due.
    host->RunSeconds(20);
    OpenSettings();
    Press(Settings(), "bt_quit");
    EXPECT_FALSE(PopupsMgr().CheckPopupActive(UIName::PopupRate));
}

TEST_F(Popups, EscapeOnHomeQuitsAsTheBackKeyDoes) {
    int quits = 0;
    SceneMgr::SetQuitAppHook([&] { ++quits; });
    StartAndEnterHome();
    host->RunSeconds(0.5);
    // Press and release are both injected before the next frame, so even a key tap this short has
    // to count, and as one quit over the three frames.
    host->injector().Key(ry::Key::Escape, true);
    host->injector().Key(ry::Key::Escape, false);
    host->RunFrames(3);
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(PopupsMgr().ActiveInstance(UIName::PopupSettingGameplay), nullptr);
}

}  // namespace
}  // namespace game::testing
