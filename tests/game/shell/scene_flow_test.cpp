// Switching between the home and gameplay screens and the back key on each.

#include "engine/audio/audio_mixer.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input_injector.hpp"
#include "engine/platform/app_lifecycle.hpp"
#include "engine/ui/button.hpp"
#include "game/core/game_events.hpp"
#include "game/core/general_variables.hpp"
#include "game/core/time_mgr.hpp"
#include "game/core/utilities.hpp"
#include "game/sandbox/gameplay_mgr.hpp"
#include "game/ui/popup_mgr.hpp"
#include "shell_fixture.hpp"

namespace game::testing {
namespace {

// Switches between home and gameplay through SceneMgr and checks what each switch leaves behind:
// the active canvases, the open map, the time scale and what the back key does. Every test begins
// on the home screen by way of StartAndEnterHome. A switch is complete when its call returns, so
// its results are checked without running a frame, while a back press needs frames to be noticed.
// Tests that count quits put a hook in place of the real request, and ShellTest takes it out again
// in TearDown.
class SceneFlow : public ShellTest {
protected:
    // Press and release are both queued before a frame runs, so the caller has to run at least one
    // for the key to have an effect.
    void PressBack() {
        host->injector().Key(ry::Key::Back, true);
        host->injector().Key(ry::Key::Back, false);
    }
    void CountQuits() {
        SceneMgr::SetQuitAppHook([this] { ++quits; });
    }
    int quits = 0;
};

TEST_F(SceneFlow, BackOnHomeIsIgnoredForAFifthOfASecondThenQuits) {
    StartAndEnterHome();
    CountQuits();
    hub->sceneMgr->LoadSceneHome();  // the back-key wait starts over now
    host->RunFrames(1);
    PressBack();
    host->RunFrames(2);
    EXPECT_EQ(quits, 0);
    // The early press must be dropped, not held back until the wait is over, so the count is still
    // 0 after this. Together with the three frames already run, it also carries the next press
    // past the fifth of a second.
    host->RunSeconds(0.2);
    EXPECT_EQ(quits, 0);
    PressBack();
    host->RunFrames(1);
    EXPECT_EQ(quits, 1);
}

TEST_F(SceneFlow, BackOnHomeAsksThePlatformToQuitByDefault) {
    StartAndEnterHome();
    // StartAndEnterHome stops shortly after home is entered, perhaps still within the time in
    // which Back is ignored; 0.3 s more is past it.
    host->RunSeconds(0.3);
    EXPECT_FALSE(host->quitRequested());
    PressBack();
    host->RunFrames(1);
    // No hook is set in this test, so the request reaches the platform layer, and the host's next
    // Frame returns false to end its loop.
    EXPECT_TRUE(ry::AppLifecycle::QuitRequested());
    EXPECT_FALSE(host->Frame());
}

TEST_F(SceneFlow, GameplayOpensTheChosenMapAtFullSpeedAndIgnoresBack) {
    StartAndEnterHome();
    CountQuits();
    // Stopped first, so that the full speed found after the switch can only come from the switch.
    UltilsFuntion::ChangeTimeScale(0);
    hub->generalVariables->mapSelected = 2;
    hub->sceneMgr->LoadGameplay();
    EXPECT_EQ(ry::Time::TimeScale(), 1.0f);
    // No frame runs between the switch and this line, so the two times can be compared for exact
    // equality.
    EXPECT_EQ(TimeMgr::lastTimeShowInter, TimeMgr::Now());
    EXPECT_EQ(CountLogged("sandbox: enter map"), 1);
    EXPECT_EQ(hub->gameplayMgr->openMap(), 2);
    EXPECT_TRUE(hub->popupMgr->trCanvasGameplay->activeSelf());
    EXPECT_TRUE(hub->popupMgr->trCanvasPopupGameplay->activeSelf());
    EXPECT_FALSE(hub->popupMgr->trCanvasHome->activeSelf());
    EXPECT_FALSE(hub->popupMgr->trCanvasPopupHome->activeSelf());
    EXPECT_FALSE(hub->popupMgr->CheckPopupActive(UIName::UIHome));
    EXPECT_TRUE(hub->popupMgr->trCanvasPopupGeneral->activeSelf());

    // Longer than the home screen's wait, so a press ignored here is ignored because of the
    // gameplay screen and not because it came too early.
    host->RunSeconds(0.5);
    PressBack();
    host->RunFrames(2);
    EXPECT_EQ(quits, 0);
    EXPECT_TRUE(hub->gameplayMgr->inMap());

    // Back home: the sandbox is emptied and the home back key counts again.
    hub->sceneMgr->LoadSceneHome();
    EXPECT_EQ(CountLogged("sandbox: reset"), 2);
    EXPECT_FALSE(hub->gameplayMgr->inMap());
    EXPECT_TRUE(hub->popupMgr->CheckPopupActive(UIName::UIHome));
    EXPECT_FALSE(hub->popupMgr->CheckPopupActive(UIName::UIGameplay));
    EXPECT_TRUE(hub->popupMgr->trCanvasHome->activeSelf());
    EXPECT_FALSE(hub->popupMgr->trCanvasGameplay->activeSelf());
    host->RunSeconds(0.3);
    PressBack();
    host->RunFrames(1);
    EXPECT_EQ(quits, 1);
}

TEST_F(SceneFlow, EitherSwitchLeavesPauseAndSlowMotionAtFullSpeed) {
    StartAndEnterHome();
    struct Case {
        const char* name;
        float scaleBefore;
        bool toGameplay;
    };
    // The cases run in turn on one game, so each starts on the screen the last one left: home to
    // gameplay, gameplay to gameplay, gameplay to home, then home to home. Switching to the screen
    // already shown has to restore the speed too.
    for (const Case& c : {Case{"paused, to gameplay", 0, true}, Case{"slow, to gameplay", 0.2f, true},
                          Case{"paused, to home", 0, false}, Case{"slow, to home", 0.2f, false}}) {
        UltilsFuntion::ChangeTimeScale(c.scaleBefore);
        if (c.toGameplay)
            hub->sceneMgr->LoadGameplay();
        else
            hub->sceneMgr->LoadSceneHome();
        EXPECT_EQ(ry::Time::TimeScale(), 1.0f) << c.name;
        // Checked beside the scale, so a switch that restored the scale but left a changed physics
        // step would fail.
        EXPECT_FLOAT_EQ(ry::Time::FixedDeltaTime(), 0.02f) << c.name;
        EXPECT_FALSE(ry::AudioMixer::Main().paused()) << c.name;
    }
}

TEST_F(SceneFlow, BackDuringAPausedGameLeavesItPaused) {
    StartAndEnterHome();
    CountQuits();
    hub->sceneMgr->LoadGameplay();
    host->RunSeconds(0.3);
    // Paused through the game's own event, not by setting the time scale, so that the isPauseGame
    // flag is set along with it.
    GameEvents::Raise(hub->gameEvents->onPauseGame);
    PressBack();
    host->RunFrames(2);
    EXPECT_EQ(quits, 0);
    EXPECT_TRUE(hub->generalVariables->isPauseGame);
    EXPECT_EQ(ry::Time::TimeScale(), 0.0f);
    EXPECT_TRUE(hub->gameplayMgr->inMap());
    EXPECT_TRUE(hub->popupMgr->CheckPopupActive(UIName::UIGameplay));
}

TEST_F(SceneFlow, HomeScreenPlayButtonOpensTheFirstMap) {
    StartAndEnterHome();
    ry::GameObject* home = hub->popupMgr->CanvasOf(CanvasType::CanvasMainHome)->FindRecursive("UIHome");
    ASSERT_NE(home, nullptr);
    EXPECT_TRUE(home->activeInHierarchy());
    // Set to something other than 0 first, so that the 0 found after the screen is shown again
    // proves a reset.
    hub->generalVariables->mapSelected = 1;
    home->SetActive(false);
    home->SetActive(true);  // shown again: the first map is the chosen one
    EXPECT_EQ(hub->generalVariables->mapSelected, 0);
    ry::GameObject* play = home->FindRecursive("bt_play");
    ASSERT_NE(play, nullptr);
    // Click calls the button directly, without a touch or a frame, so the map is already open on
    // the next line.
    play->GetComponent<ry::Button>()->Click();
    EXPECT_EQ(CountLogged("sandbox: enter map"), 1);
    EXPECT_EQ(hub->gameplayMgr->openMap(), 0);
    EXPECT_FALSE(home->activeSelf());
}

}  // namespace
}  // namespace game::testing
