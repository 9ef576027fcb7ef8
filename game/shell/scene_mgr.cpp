/*
 * Switches between the home and gameplay screens by toggling canvases and popups, then empties the
 * sandbox or enters the selected map. Each switch stops both back-key routines before it starts
 * its own, so at most one polling loop stays behind a handle. The time scale goes back to 1 first,
 * because the loops wait out their arming delay in game seconds.
 */
#include "game/shell/scene_mgr.hpp"

#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/input/input.hpp"
#include "engine/platform/app_lifecycle.hpp"
#include "game/core/general_variables.hpp"
#include "game/core/time_mgr.hpp"
#include "game/core/utilities.hpp"
#include "game/sandbox/gameplay_mgr.hpp"
#include "game/shell/game_mgr.hpp"
#include "game/ui/popup_mgr.hpp"

namespace game {

namespace {
// The hook is a function-local static, built on first use, so it can be set before any SceneMgr
// exists.
std::function<void()>& QuitAppHook() {
    static std::function<void()> hook;
    return hook;
}

void QuitApp() {
    ry::LogInfo("back key on the home screen: quitting");
    if (QuitAppHook())
        QuitAppHook()();
    else
        ry::AppLifecycle::RequestQuit();
}
}  // namespace

SceneMgr::SceneMgr(GameMgr* gameMgr) : gameMgr(gameMgr) {}

void SceneMgr::SetQuitAppHook(std::function<void()> quit) { QuitAppHook() = std::move(quit); }

void SceneMgr::LoadSceneHome() {
    UltilsFuntion::ChangeTimeScale(1);
    PopupMgr& popups = *gameMgr->popupMgr;
    popups.ActiveCanvasHome();
    popups.DeactiveCanvasGameplay();
    popups.ShowPopup(UIName::UIHome, CanvasType::CanvasMainHome);
    popups.HidePopUp(UIName::UIGameplay);
    popups.HidePopUp(UIName::UITutorial);
    // Must come before the handle is assigned below: overwriting a live handle would leave its
    // loop running with nothing left to stop it.
    StopBackKeyRoutines();
    corouCheckInputHome = gameMgr->StartRoutine(IeCheckInputHome());
    if (gameMgr->gameplayMgr) gameMgr->gameplayMgr->ResetGame();
    ry::LogInfo("home screen opened");
}

void SceneMgr::LoadGameplay() {
    UltilsFuntion::ChangeTimeScale(1);
    // Interstitial pacing starts over when a map opens.
    TimeMgr::lastTimeShowInter = TimeMgr::Now();
    // The rate rule counts the time spent in this map from here.
    gameMgr->generalVariables->markTimeEnterGame = TimeMgr::Now();
    PopupMgr& popups = *gameMgr->popupMgr;
    popups.ActiveCanvasGameplay();
    popups.DeactiveCanvasHome();
    popups.HidePopUp(UIName::UIHome);
    popups.ShowPopup(UIName::UIGameplay, CanvasType::CanvasGameplay);
    StopBackKeyRoutines();
    corouCheckInputGameplay = gameMgr->StartRoutine(IeCheckInputGameplay());
    const int map = gameMgr->generalVariables->mapSelected;
    ry::LogInfo("gameplay screen opened on map " + std::to_string(map));
    if (gameMgr->gameplayMgr) gameMgr->gameplayMgr->EnterGame(map);
}

void SceneMgr::StopBackKeyRoutines() {
    if (corouCheckInputHome) gameMgr->StopRoutine(corouCheckInputHome);
    if (corouCheckInputGameplay) gameMgr->StopRoutine(corouCheckInputGameplay);
    // Cleared handles make a repeated call skip StopRoutine.
    corouCheckInputHome = {};
    corouCheckInputGameplay = {};
}

bool SceneMgr::BackPressed() const {
    const ry::Input* input = gameMgr->scene().FindSystem<ry::Input>();
    // Falls back to the main input when the hub's scene has no input system; with neither, the key
    // reads as not pressed.
    if (!input) input = ry::Input::Main();
    return input && input->BackPressed();
}

ry::Routine SceneMgr::IeCheckInputHome() {
    co_await ry::WaitSeconds(kBackKeyArmDelay);
    while (true) {
        if (BackPressed()) {
            QuitApp();
            // Ending the routine here keeps it from asking to quit again on the next frame.
            co_return;
        }
        co_await ry::NextFrame();
    }
}

ry::Routine SceneMgr::IeCheckInputGameplay() {
    co_await ry::WaitSeconds(kBackKeyArmDelay);
    // Leaving a map goes through the settings popup; the back key is read and ignored.
    while (true) {
        (void)BackPressed();
        co_await ry::NextFrame();
    }
}

}  // namespace game
