#include "game/shell/wiring.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"
#include "game/core/enums/canvas_type.hpp"
#include "game/core/enums/firebase_remote_key.hpp"
#include "game/data/remote_config_mgr.hpp"
#include "game/objects/item_stand_ins.hpp"
#include "game/sandbox/sandbox_stand_ins.hpp"
#include "game/services/ads_mgr.hpp"
#include "game/sandbox/gameplay_mgr.hpp"
#include "game/shell/game_mgr.hpp"
#include "game/shell/tutorial_step.hpp"
#include "game/ui/popup_mgr.hpp"
#include "game/ui/ui_gameplay.hpp"
#include "game/ui/ui_mgr.hpp"
#include "game/ui/ui_tutorial.hpp"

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
    ItemStandIns::Get().hideMenuMiniAction = [self] {
        if (UIGameplay* screen = self && self->uiMgr ? self->uiMgr->uiGameplay.Get() : nullptr)
            screen->HideMenuMiniAction();
    };
    ItemStandIns::Get().hideActionMenus = [self] {
        if (UIGameplay* screen = ShownGameplayScreen(self)) {
            screen->HideMenuAction();
            screen->HideAllMenuControll();
        }
    };

    GameplayMgr* sandbox = hub.gameplayMgr.Get();
    if (!sandbox) return;
    SandboxScreens& screens = sandbox->screens();
    screens.showFloatingText = [self](const std::string& text) {
        if (self && self->popupMgr) self->popupMgr->ShowPopupText(text, CanvasType::CanvasPopupGeneral);
    };
    screens.isFlipOn = [self](CategoryItemType category) {
        UIGameplay* screen = self && self->uiMgr ? self->uiMgr->uiGameplay.Get() : nullptr;
        if (!screen) return false;
        auto it = screen->categoryFlipStatus.find(category);
        return it != screen->categoryFlipStatus.end() && it->second;
    };
    screens.showMenuAction = [self](CategoryItemType category) {
        if (UIGameplay* screen = ShownGameplayScreen(self)) screen->ShowMenuAction(category);
    };
    screens.isShowingMenuAction = [self] {
        UIGameplay* screen = ShownGameplayScreen(self);
        return screen && screen->IsShowingMenuAction();
    };
    screens.hideMenus = [self] {
        if (UIGameplay* screen = ShownGameplayScreen(self)) {
            screen->HideAllMenuControll();
            screen->HideMenuActionAndMenuItem();
        }
    };
    screens.hideMenuMiniAction = ItemStandIns::Get().hideMenuMiniAction;
    // A step the sandbox forces opens the tutorial on that page, without browsing.
    SandboxStandIns::Get().showTutorial = [self](TutorialType step) {
        if (self) UITutorial::Open(*self, step, false);
    };
}

void WireAdsToRemoteConfig(GameMgr& hub) {
    if (!hub.adsMgr || !hub.remoteConfigMgr) return;
    ry::Ref<GameMgr> self(&hub);
    AdsEnvironment& env = hub.adsMgr->environment();
    env.interDelay = [self] {
        if (!self || !self->remoteConfigMgr) return AdsConfig::Interstitial_Delay;
        return self->remoteConfigMgr->GetValueRemoteConfig<float>(FirebaseRemoteKey::InterDelay);
    };
    env.switches = [self] {
        if (!self || !self->remoteConfigMgr) return AdSwitches{};
        const ModelConfigGameServer& platform = self->remoteConfigMgr->GetConfigPlatform();
        return AdSwitches{platform.admob_show_banner, platform.admob_show_inter, platform.admob_show_reward};
    };
}

void WireScenarioRunsToTutorial() {
    static bool wired = false;
    if (wired) return;
    wired = true;
    ry::ScenarioRunner::OnRunStarted().Add([](const ry::Scenario& scenario) { PrepareTutorialForScript(scenario); });
}

}  // namespace game
