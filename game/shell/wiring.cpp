#include "game/shell/wiring.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"
#include "game/core/enums/canvas_type.hpp"
#include "game/objects/item_stand_ins.hpp"
#include "game/sandbox/gameplay_mgr.hpp"
#include "game/shell/game_mgr.hpp"
#include "game/ui/popup_mgr.hpp"
#include "game/ui/ui_gameplay.hpp"
#include "game/ui/ui_mgr.hpp"

namespace game {

namespace {

// The gameplay screen while it is up; the sandbox's calls reach no hidden screen.
UIGameplay* ShownGameplayScreen(const ry::Ref<GameMgr>& hub) {
    UIGameplay* screen = hub && hub->uiMgr ? hub->uiMgr->uiGameplay.Get() : nullptr;
    return screen && screen->gameObject().activeInHierarchy() ? screen : nullptr;
}

}  // namespace

void WireSandboxToScreens(GameMgr& hub) {
    // The sandbox lives under the hub, but a handle keeps a late call harmless.
    ry::Ref<GameMgr> self(&hub);
    // Items announce the small action bar themselves, held or let go.
    ItemStandIns::Get().showMenuMiniAction = [self](CategoryItemType category, IBaseActionObject& item) {
        if (UIGameplay* screen = ShownGameplayScreen(self)) screen->ShowMenuMiniAction(category, item);
    };
    // Unlike showing, hiding skips the active check, so the bar is also put away on a screen that
    // is itself hidden at that moment.
    ItemStandIns::Get().hideMenuMiniAction = [self] {
        if (UIGameplay* screen = self && self->uiMgr ? self->uiMgr->uiGameplay.Get() : nullptr)
            screen->HideMenuMiniAction();
    };
    ItemStandIns::Get().hideMenuAction = [self] {
        if (UIGameplay* screen = self && self->uiMgr ? self->uiMgr->uiGameplay.Get() : nullptr) {
            screen->HideMenuAction();
            screen->HideAllMenuControll();
        }
    };

    GameplayMgr* sandbox = hub.gameplayMgr.Get();
    // The item callbacks above are already set at this point and work without a sandbox; the ones
    // below need it to exist when this function runs.
    if (!sandbox) return;
    SandboxScreens& screens = sandbox->screens();
    screens.showFloatingText = [self](const std::string& text) {
        if (self && self->popupMgr) self->popupMgr->ShowPopupText(text, CanvasType::CanvasPopupGeneral);
    };
    screens.isFlipOn = [self](CategoryItemType category) {
        UIGameplay* screen = self && self->uiMgr ? self->uiMgr->uiGameplay.Get() : nullptr;
        if (!screen) return false;
        // Uses find rather than indexing, so asking about a category adds no entry; one that is
        // not listed reads as off.
        auto it = screen->categoryFlipStatus.find(category);
        return it != screen->categoryFlipStatus.end() && it->second;
    };
    screens.showMenuAction = [self](CategoryItemType category) {
        if (UIGameplay* screen = ShownGameplayScreen(self)) screen->ShowMenuAction(category);
    };
    screens.isShowingMenuAction = [self] {
        UIGameplay* screen = ShownGameplayScreen(self);
        // A menu left open on an inactive screen counts as not showing.
        return screen && screen->IsShowingMenuAction();
    };
    screens.hideMenus = [self] {
        if (UIGameplay* screen = ShownGameplayScreen(self)) {
            screen->HideAllMenuControll();
            screen->HideMenuActionAndMenuItem();
        }
    };
    // Must stay after the assignment above, because it takes the callback held at this moment.
    screens.hideMenuMiniAction = ItemStandIns::Get().hideMenuMiniAction;
}

}  // namespace game
