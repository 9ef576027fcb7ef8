#include "game/sandbox/gameplay_mgr.hpp"

#include <string>

#include "engine/core/log.hpp"
#include "game/core/game_mgr.hpp"
#include "game/core/general_variables.hpp"

namespace game {

void GameplayMgr::Awake() {
    if (GameMgr::instance) GameMgr::instance->gameplayMgr = this;
}

void GameplayMgr::OnDestroy() {
    if (GameMgr::instance && GameMgr::instance->gameplayMgr == this) GameMgr::instance->gameplayMgr = nullptr;
}

void GameplayMgr::EnterGame(int map) {
    ++enterCount;
    lastMap = map;
    inGame = true;
    ry::LogInfo("sandbox: enter map " + std::to_string(map));
}

void GameplayMgr::ResetGame() {
    ++resetCount;
    inGame = false;
    if (GameMgr::instance && GameMgr::instance->generalVariables) {
        GameMgr::instance->generalVariables->isPauseGame = false;
        GameMgr::instance->generalVariables->isSlowMotion = false;
    }
    ry::LogInfo("sandbox: reset");
}

}  // namespace game
