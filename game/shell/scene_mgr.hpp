#pragma once
// Switching between the home and gameplay screens, which live in the same scene
// as the hub: screen layers are shown and hidden and the sandbox is started or
// emptied; nothing is loaded. Also runs the device back-key check of the current
// screen (as a routine on the hub, since this is a plain object).

#include <functional>

#include "engine/core/routine.hpp"

namespace game {

class GameMgr;

class SceneMgr {
public:
    // How long after a screen opens the back key starts to count (game seconds).
    static constexpr float kBackKeyArmDelay = 0.2f;

    explicit SceneMgr(GameMgr* gameMgr);

    // Home screen: time scale 1, home layers on, the sandbox emptied; back quits.
    void LoadSceneHome();
    // Gameplay screen on GeneralVariables::mapSelected at time scale 1; back does nothing.
    void LoadGameplay();

    // What the home back key does to leave the app; the default asks the platform
    // to quit (AppLifecycle::RequestQuit). Empty restores the default.
    static void SetQuitAppHook(std::function<void()> quit);

    GameMgr* gameMgr = nullptr;
    ry::RoutineHandle corouCheckInputHome;
    ry::RoutineHandle corouCheckInputGameplay;

private:
    void StopBackKeyRoutines();
    ry::Routine IeCheckInputHome();
    ry::Routine IeCheckInputGameplay();
    bool BackPressed() const;
};

}  // namespace game
