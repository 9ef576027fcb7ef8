#include "game/shell/wiring.hpp"

#include "engine/core/ref.hpp"
#include "game/core/enums/canvas_type.hpp"
#include "game/sandbox/gameplay_mgr.hpp"
#include "game/shell/game_mgr.hpp"
#include "game/ui/popup_mgr.hpp"
#include "game/ui/ui_gameplay.hpp"
#include "game/ui/ui_mgr.hpp"

namespace game {

void WireSandboxToScreens(GameMgr& hub) {
    GameplayMgr* sandbox = hub.gameplayMgr.Get();
    if (!sandbox) return;
    // The sandbox lives under the hub, but a handle keeps a late call harmless.
    ry::Ref<GameMgr> self(&hub);
    sandbox->screens().showFloatingText = [self](const std::string& text) {
        if (self && self->popupMgr) self->popupMgr->ShowPopupText(text, CanvasType::CanvasPopupGeneral);
    };
    sandbox->screens().isFlipOn = [self](CategoryItemType category) {
        UIGameplay* screen = self && self->uiMgr ? self->uiMgr->uiGameplay.Get() : nullptr;
        if (!screen) return false;
        auto it = screen->categoryFlipStatus.find(category);
        return it != screen->categoryFlipStatus.end() && it->second;
    };
}

}  // namespace game
