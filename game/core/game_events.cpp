/*
 * Wires the default reactions to restart, pause and resume, and forwards the cleared-badge signal
 * from PrefsMgr to onClickNewItem. The handlers keep the pause flag and the time scale in step.
 */
#include "game/core/game_events.hpp"

#include "game/core/enums/addition_ads_type.hpp"
#include "game/core/enums/ads_network.hpp"
#include "game/core/enums/ads_type.hpp"
#include "game/core/game_mgr.hpp"
#include "game/core/general_variables.hpp"
#include "game/core/ultils_funtion.hpp"
#include "game/data/prefs_mgr.hpp"
#include "game/services/ads_mgr.hpp"

namespace game {

GameEvents::GameEvents(GameMgr* gameMgr) : gameMgr(gameMgr) {
    onRestart.Add([this] { DefaultRestart(); });
    onPauseGame.Add([this] { DefaultPause(); });
    onResumeGame.Add([this] { DefaultResume(); });
    // This callback captures the object's address, so it must not outlive the object.
    PrefsMgr::SetOnClickNewItem([this](ObjectID id) {
        if (!onClickNewItem.Empty()) onClickNewItem.Invoke(id);
    });
}

// Removes the callback that captured this object; PrefsMgr would otherwise call into freed memory.
GameEvents::~GameEvents() { PrefsMgr::SetOnClickNewItem(nullptr); }

void GameEvents::DefaultRestart() {
    gameMgr->generalVariables->isPauseGame = false;
    UltilsFuntion::ChangeTimeScale(1);
    // The ad manager may be absent; restarting then works without a banner.
    if (gameMgr->adsMgr)
        gameMgr->adsMgr->ShowAds(AdsNetwork::Applovin, AdsType::Banner, AdditionAdsType::General);
}

void GameEvents::DefaultPause() {
    gameMgr->generalVariables->isPauseGame = true;
    UltilsFuntion::ChangeTimeScale(0);
}

void GameEvents::DefaultResume() {
    gameMgr->generalVariables->isPauseGame = false;
    UltilsFuntion::ChangeTimeScale(1);
}

}  // namespace game
