#pragma once
// Session-wide flags: pause, slow motion, the chosen map, the ad overlay and why
// the app is about to lose focus. Created once by the hub.

#include "game/core/enums/cause_leave_game.hpp"

namespace game {

class GameMgr;

class GeneralVariables {
public:
    // Records the game clock as the moment the session started.
    explicit GeneralVariables(GameMgr* gameMgr);

    GameMgr* gameMgr = nullptr;
    bool isPauseGame = false;
    bool isSlowMotion = false;
    // Visible world at the start-up zoom, world units (set by GameMgr::SetGameConfig).
    float screenWidth = 0;
    float screenHeight = 0;
    // Map chosen on the home screen; the gameplay screen opens it.
    int mapSelected = 0;
    // A full-screen ad was just shown; the sandbox drops the touch that closed it.
    bool isAdsShowOverlay = false;
    // Game clock (scaled seconds since app start) when the current map was
    // entered; the hub's creation until the first map opens.
    float markTimeEnterGame = 0;
    bool isShowRateInSession = false;
    // None: the next return to the app shows an app-open ad; RateGame/ShowAds: it does not.
    CauseLeaveGame causeLeaveGame = CauseLeaveGame::None;
};

}  // namespace game
