/*
 * Passes the press and release of an item button on to the sandbox with the button's item id,
 * reaching it through the hub's static instance. The id is read from the template or set by
 * whoever builds the button.
 */
#include "game/ui/menu_item_press.hpp"

#include <string>

#include "engine/resources/component_registry.hpp"
#include "game/core/enums/enum_traits.hpp"
#include "game/sandbox/gameplay_mgr.hpp"
#include "game/services/ads_mgr.hpp"
#include "game/shell/game_mgr.hpp"

namespace game {

void ItemUIEventController::ReadFields(ry::FieldReader& f, ItemUIEventController& c) {
    if (!f.Has("idItem")) return;  // usually given when the menu builds its buttons
    const std::string id = f.String("idItem");
    // An unknown name is reported and idItem keeps the value it had.
    if (auto v = EnumFromName<ObjectID>(id))
        c.idItem = *v;
    else
        f.Error("idItem", "unknown item id \"" + id + "\"");
}

void ItemUIEventController::OnPointerDown(ry::PointerEventData&) {
    if (GameMgr::instance && GameMgr::instance->gameplayMgr) GameMgr::instance->gameplayMgr->OnPointerDownItem(idItem);
}

void ItemUIEventController::OnPointerUp(ry::PointerEventData&) {
    GameMgr* hub = GameMgr::instance;
    if (!hub) return;
    // Each manager is tested on its own, so a release still reaches the ads manager when there is
    // no sandbox.
    if (hub->gameplayMgr) hub->gameplayMgr->OnPointerUpItem(idItem);
    if (hub->adsMgr) hub->adsMgr->ShowAds(AdsNetwork::Applovin, AdsType::Interstitial, AdditionAdsType::General);
}

}  // namespace game
