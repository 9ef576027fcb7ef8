/*
 * Ties the game clock and the pause flags to the restart, pause and resume events, and passes the
 * preferences' new-item notice on to the event lists. The handlers keep references to the hub and
 * its events, so both must outlive them.
 */
#include "game/shell/event_defaults.hpp"

#include "game/core/enums/addition_ads_type.hpp"
#include "game/core/enums/ads_network.hpp"
#include "game/core/enums/ads_type.hpp"
#include "game/core/game_events.hpp"
#include "game/core/general_variables.hpp"
#include "game/core/utilities.hpp"
#include "game/data/prefs_mgr.hpp"
#include "game/services/ads_mgr.hpp"
#include "game/shell/game_mgr.hpp"

namespace game {

void InstallDefaultEventHandlers(GameMgr& hub) {
    GameEvents& events = *hub.gameEvents;
    events.onRestart.Add([&hub] {
        // A restart runs at normal speed: no flag may outlive the clock it stood for.
        hub.generalVariables->isPauseGame = false;
        hub.generalVariables->isSlowMotion = false;
        UltilsFuntion::ChangeTimeScale(1);
        // The handlers are installed before the hub creates its ads manager, hence the test.
        if (hub.adsMgr) hub.adsMgr->ShowAds(AdsNetwork::Applovin, AdsType::Banner, AdditionAdsType::General);
    });
    events.onPauseGame.Add([&hub] {
        hub.generalVariables->isPauseGame = true;
        UltilsFuntion::ChangeTimeScale(0);
    });
    events.onResumeGame.Add([&hub] {
        hub.generalVariables->isPauseGame = false;
        UltilsFuntion::ChangeTimeScale(1);
    });
    PrefsMgr::SetOnClickNewItem([&events](ObjectID id) {
        if (!events.onClickNewItem.Empty()) events.onClickNewItem.Invoke(id);
    });
}

// Must run before the hub's events are destroyed, because the forwarder refers to them.
void RemoveDefaultEventHandlers() { PrefsMgr::SetOnClickNewItem(nullptr); }

}  // namespace game
