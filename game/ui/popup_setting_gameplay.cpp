/*
 * Stops the game clock whenever the in-game settings popup is enabled and restarts it through one
 * of two buttons. Continue works the speed out from the hub's flags; quit loads home and sets the
 * speed to 1. Quit first asks TryOfferRate, which collects the rate rule's inputs from the saved
 * prefs, the remote settings and the hub's flags, and records an accepted offer. Both buttons end
 * in Despawn.
 */
#include "game/ui/popup_setting_gameplay.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/ui/button.hpp"
#include "game/core/enums/addition_ads_type.hpp"
#include "game/core/enums/ads_network.hpp"
#include "game/core/enums/ads_type.hpp"
#include "game/core/enums/canvas_type.hpp"
#include "game/core/enums/firebase_remote_key.hpp"
#include "game/core/enums/ui_name.hpp"
#include "game/core/general_variables.hpp"
#include "game/core/simple_pool.hpp"
#include "game/core/time_control.hpp"
#include "game/core/time_mgr.hpp"
#include "game/core/utilities.hpp"
#include "game/data/prefs_mgr.hpp"
#include "game/data/remote_config_mgr.hpp"
#include "game/services/ads_mgr.hpp"
#include "game/shell/game_mgr.hpp"
#include "game/shell/scene_mgr.hpp"
#include "game/ui/popup_mgr.hpp"
#include "game/ui/rate_rule.hpp"

namespace game {

namespace {

GameMgr* Hub() { return GameMgr::instance; }

void OnClick(ry::GameObject& owner, const char* name, std::function<void()> fn) {
    ry::GameObject* o = owner.FindRecursive(name);
    auto* button = o ? o->GetComponent<ry::Button>() : nullptr;
    if (!button) {
        ry::LogError(std::string("UI/PopupSettingGameplay: no button \"") + name + "\"");
        return;
    }
    button->onClick.Add(std::move(fn));
}

}  // namespace

void PopupSettingGameplay::SetUIEvents() {
    OnClick(gameObject(), "bt_continue", [this] { OnClickContinue(); });
    OnClick(gameObject(), "bt_quit", [this] { OnClickQuit(); });
}

// Done here and not in the one-time wiring, because an instance reused from the pool has to stop
// the clock again.
void PopupSettingGameplay::OnEnable() { UltilsFuntion::ChangeTimeScale(0); }

void PopupSettingGameplay::OnClickContinue() {
    // The pause and slow-motion flags say what the clock was before we stopped it.
    const GeneralVariables* flags = Hub() ? Hub()->generalVariables.get() : nullptr;
    UltilsFuntion::ChangeTimeScale(flags ? TimeControl::ScaleFor(*flags) : 1.0f);
    Despawn();
}

void PopupSettingGameplay::OnClickQuit() {
    GameMgr* hub = Hub();
    // Decided on the time in this map, shown once home is up: a popup put on
    // the home canvas while it is off would announce itself twice.
    const bool offerRate = TryOfferRate();
    if (hub) hub->sceneMgr->LoadSceneHome();
    if (offerRate && hub && hub->popupMgr) hub->popupMgr->ShowPopup(UIName::PopupRate, CanvasType::CanvasPopupHome);
    // Unlike continue, this ignores the flags: a map quit while slowed or paused must not leave
    // the home screen at that speed.
    UltilsFuntion::ChangeTimeScale(1);
    Despawn();
    if (hub && hub->adsMgr) hub->adsMgr->ShowAds(AdsNetwork::Applovin, AdsType::Interstitial, AdditionAdsType::General);
}

bool PopupSettingGameplay::TryOfferRate() {
    GameMgr* hub = Hub();
    // The popup manager is needed too, though it is not used below: without it the offer would be
    // counted but not shown.
    if (!hub || !hub->generalVariables || !hub->remoteConfigMgr || !hub->popupMgr) return false;
    GeneralVariables& flags = *hub->generalVariables;
    const RemoteConfigMgr& remote = *hub->remoteConfigMgr;
    RateRuleInputs in;
    in.isRated = PrefsMgr::IsRateGame();
    in.isShownInSession = flags.isShowRateInSession;
    in.totalShown = PrefsMgr::TotalShowRate();
    in.rateLimit = remote.GetValueRemoteConfig<int>(FirebaseRemoteKey::RateLimit);
    in.secondsInMap = TimeMgr::Now() - flags.markTimeEnterGame;
    in.totalSecondsPlayed = PrefsMgr::TotalTimePlay();
    in.minSecondsInMap = remote.GetValueRemoteConfig<float>(FirebaseRemoteKey::TimeplayInSessionShowrate);
    in.minTotalSeconds = remote.GetValueRemoteConfig<float>(FirebaseRemoteKey::TotalTimeplayShowrate);
    // A refusal leaves before anything is recorded, so it does not use up the limit.
    if (!ShouldOfferRate(in)) return false;
    flags.isShowRateInSession = true;
    // With 2 earlier offers and a limit of 3 this stores 3, and the next quit is refused.
    PrefsMgr::SetTotalShowRate(in.totalShown + 1);
    return true;
}

void PopupSettingGameplay::Despawn() {
    if (gameObject().activeSelf()) SimplePool::Despawn(&gameObject());
}

}  // namespace game
