/*
 * Runs the rate popup: the wiring step ties two named buttons to their handlers, and every
 * enabling logs a showing. Rating records the choice and the reason for leaving before it opens
 * the store page, while later only hands the instance back to the pool.
 */
#include "game/ui/popup_rate.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/platform/open_url.hpp"
#include "engine/ui/button.hpp"
#include "game/core/config/game_config.hpp"
#include "game/core/general_variables.hpp"
#include "game/core/simple_pool.hpp"
#include "game/data/prefs_mgr.hpp"
#include "game/services/analytics_log_mgr.hpp"
#include "game/shell/game_mgr.hpp"

namespace game {

namespace {

void OnClick(ry::GameObject& owner, const char* name, std::function<void()> fn) {
    ry::GameObject* o = owner.FindRecursive(name);
    auto* button = o ? o->GetComponent<ry::Button>() : nullptr;
    if (!button) {
        ry::LogError(std::string("UI/PopupRate: no button \"") + name + "\"");
        return;
    }
    button->onClick.Add(std::move(fn));
}

}  // namespace

void PopupRate::SetUIEvents() {
    OnClick(gameObject(), "bt_rate", [this] { OnClickRate(); });
    OnClick(gameObject(), "bt_later", [this] { OnClickLater(); });
}

void PopupRate::OnEnable() { AnalyticsLogMgr::FireBaseLogEvent("ShowPopupRate"); }

void PopupRate::OnClickRate() {
    PrefsMgr::SetIsRateGame(true);
    // Set before the page opens, so the reason is already in place when the app goes to the
    // background.
    if (GameMgr::instance && GameMgr::instance->generalVariables)
        GameMgr::instance->generalVariables->causeLeaveGame = CauseLeaveGame::RateGame;
    AnalyticsLogMgr::FireBaseLogEvent("ClickButtonRate");
    // Checked and handed to the opener as one argument: no shell sees the address.
    ry::OpenUrl(GameConfig::LinkRateGame());
}

void PopupRate::OnClickLater() {
    // An instance already handed back is inactive, so a second call does not return it twice.
    if (gameObject().activeSelf()) SimplePool::Despawn(&gameObject());
}

}  // namespace game
