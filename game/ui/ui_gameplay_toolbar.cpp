// The gameplay screen's toolbar: settings, delete, clear all, undo, show/hide
// all, pause, slow motion and the tutorial, and their desktop keys (Escape opens
// and closes the settings popup, Space pauses and resumes, S toggles slow
// motion, F1 opens the tutorial).

#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/input/input.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/core/config/game_config.hpp"
#include "game/core/enums/addition_ads_type.hpp"
#include "game/core/enums/ads_network.hpp"
#include "game/core/enums/ads_type.hpp"
#include "game/core/enums/canvas_type.hpp"
#include "game/core/enums/ui_name.hpp"
#include "game/core/game_events.hpp"
#include "game/core/general_variables.hpp"
#include "game/core/time_control.hpp"
#include "game/sandbox/gameplay_mgr.hpp"
#include "game/services/ads_mgr.hpp"
#include "game/shell/game_mgr.hpp"
#include "game/ui/popup_mgr.hpp"
#include "game/ui/ui_gameplay.hpp"
#include "game/ui/popup_setting_gameplay.hpp"
#include "game/ui/ui_tutorial.hpp"

namespace game {

namespace {

// The slow-motion icon's tint while slow motion is on.
constexpr ry::Color kSlowMotionTint{1, 0.92f, 0.016f, 1};

// The hub can be null, so each caller tests the result before reaching through it. With no hub the
// handlers do nothing instead of crashing.
GameMgr* Hub() { return GameMgr::instance; }

// Callers go straight on after this request and look at no result from the ad, so clearing or
// hiding happens whether or not an ad manager exists.
void AskInterstitial() {
    if (Hub() && Hub()->adsMgr)
        Hub()->adsMgr->ShowAds(AdsNetwork::Applovin, AdsType::Interstitial, AdditionAdsType::General);
}

// Looks through the owner's descendants by name. A missing owner or child is passed over silently,
// so a renamed icon simply stops switching, with no log entry.
void SetChildShown(ry::GameObject* owner, const char* child, bool on) {
    if (!owner) return;
    if (ry::GameObject* c = owner->FindRecursive(child)) c->SetActive(on);
}

void SetShown(ry::GameObject* o, bool on) {
    if (o) o->SetActive(on);
}

// Accepts null and objects without a Button component, which lets HookToolbar pass ToolbarButton
// results unchecked: a missing button costs one log entry and the rest are still hooked.
void OnClick(ry::GameObject* button, std::function<void()> fn) {
    if (auto* b = button ? button->GetComponent<ry::Button>() : nullptr) b->onClick.Add(std::move(fn));
}

}  // namespace

// A null `group` searches the whole screen. A missing group and a missing button end in the same
// error, which names only the button, and both return nullptr.
ry::GameObject* UIGameplay::ToolbarButton(const char* group, const char* name) const {
    ry::GameObject* holder = group ? gameObject().FindRecursive(group) : &gameObject();
    ry::GameObject* button = holder ? holder->FindRecursive(name) : nullptr;
    if (!button) ry::LogError(std::string("UI/UIGameplay: no toolbar button \"") + name + "\"");
    return button;
}

// Each call adds new listeners, so run it once per screen: hooked twice, one click on pause would
// toggle twice and cancel itself out. The last three buttons come from member refs that must be
// filled beforehand, or they stay unhooked without a log entry.
void UIGameplay::HookToolbar() {
    OnClick(ToolbarButton("bottomLeft", "bt_setting"), [this] { OnClickSetting(); });
    OnClick(ToolbarButton("bottomLeft", "bt_clearLiving"), [this] { OnClickClearLiving(); });
    OnClick(ToolbarButton("bottomLeft", "bt_clearAll"), [this] { OnClickClearAll(); });
    OnClick(ToolbarButton("bottomLeft", "bt_undo"), [this] { OnClickUndo(); });
    OnClick(ToolbarButton("topRight", "bt_tutorial"), [this] { OnClickTutorial(); });
    if (bt_ShowHideAll) bt_ShowHideAll->onClick.Add([this] { OnClickShowHideAll(); });
    if (bt_PauseResume) bt_PauseResume->onClick.Add([this] { OnClickPauseResume(); });
    if (bt_slowMotion) bt_slowMotion->onClick.Add([this] { OnClickSlowMotion(); });
}

// --- buttons --------------------------------------------------------------------------------

void UIGameplay::OnClickSetting() {
    if (Hub() && Hub()->popupMgr) Hub()->popupMgr->ShowPopup(UIName::PopupSettingGameplay, CanvasType::CanvasPopupGameplay);
}

// Escape: the settings popup opens, or, when it is open, continues the game.
void UIGameplay::ToggleSettings() {
    PopupMgr* popups = Hub() ? Hub()->popupMgr.get() : nullptr;
    if (!popups) return;
    ry::GameObject* open = popups->ActiveInstance(UIName::PopupSettingGameplay);
    // An instance that exists but is inactive in the hierarchy counts as closed, so Escape then
    // takes the opening branch.
    auto* settings = open && open->activeInHierarchy() ? open->GetComponent<PopupSettingGameplay>() : nullptr;
    if (settings)
        settings->OnClickContinue();
    else
        OnClickSetting();
}

// Without a hub or popup manager the answer is false, which leaves the desktop keys unblocked.
bool UIGameplay::IsSettingsOpen() const {
    const PopupMgr* popups = Hub() ? Hub()->popupMgr.get() : nullptr;
    return popups && popups->CheckPopupActive(UIName::PopupSettingGameplay);
}

// Removes whatever is selected, through DestroyObjectSelected; no category is checked here.
void UIGameplay::OnClickClearLiving() {
    AskInterstitial();
    if (GameplayMgr* gm = Sandbox()) gm->DestroyObjectSelected();
}

void UIGameplay::OnClickClearAll() {
    AskInterstitial();
    if (GameplayMgr* gm = Sandbox()) gm->ClearEverything();
    // Runs even when there is no sandbox, so the screen returns to its fresh state either way.
    ResetUI();
}

void UIGameplay::OnClickUndo() {
    if (GameplayMgr* gm = Sandbox()) gm->Undo();
}

void UIGameplay::OnClickShowHideAll() {
    AskInterstitial();
    ry::GameObject* itemMenu = rectContainMenuItem ? &rectContainMenuItem->gameObject() : nullptr;
    ry::GameObject* actionMenuHolder = rectContainMenuAction ? &rectContainMenuAction->gameObject() : nullptr;
    ry::GameObject* showHideItemMenu = bt_ShowHideMenuItem ? &bt_ShowHideMenuItem->gameObject() : nullptr;
    const bool show = !isShowingAllMenu;
    // Read only on the way to hidden, and before the item menu is switched off below. Read when
    // showing again, it would find the menu already off and lose the remembered state.
    if (!show) cacheStatusMenuItem = itemMenu && itemMenu->activeSelf();
    // The item menu's own show/hide button goes with the tabs it belongs to.
    for (ry::GameObject* o : {goContainTabItem.Get(), goBottomLeft.Get(), goBottomRight.Get(), showHideItemMenu})
        SetShown(o, show);
    // On showing, only one of the two holders comes back. With the item menu open at hide time the
    // cache is true, so the item menu returns and the action holder stays off; with it closed, the
    // reverse. On hiding, `show` is false and both go off.
    SetShown(actionMenuHolder, show && !cacheStatusMenuItem);
    SetShown(itemMenu, show && cacheStatusMenuItem);
    if (rectContainMenuTool) rectContainMenuTool->gameObject().SetActive(show);
    isShowingAllMenu = show;
    if (bt_ShowHideAll) {
        // The icon pictures what the next click does: "icon_hide" while the menus are up,
        // "icon_show" while they are away.
        SetChildShown(&bt_ShowHideAll->gameObject(), "icon_hide", show);
        SetChildShown(&bt_ShowHideAll->gameObject(), "icon_show", !show);
    }
}

void UIGameplay::OnClickPauseResume() {
    if (Hub() && Hub()->gameEvents && Hub()->generalVariables)
        TimeControl::PauseOrResume(*Hub()->gameEvents, *Hub()->generalVariables);
    // Must follow the toggle, since the icons are drawn from the flags it has just changed.
    ShowTimeState();
}

void UIGameplay::OnClickSlowMotion() {
    if (Hub() && Hub()->generalVariables) TimeControl::ToggleSlowMotion(*Hub()->generalVariables);
    ShowTimeState();
}

void UIGameplay::OnClickTutorial() {
    // Browsing from the first step, with next, previous and the dots.
    if (Hub()) UITutorial::Open(*Hub(), TutorialType::DropItem, true);
}

// Changes no game state, so it can be called at any time to bring the icons in line. Missing flags
// read as neither paused nor slow, giving the pause icon and a white slow-motion icon.
void UIGameplay::ShowTimeState() {
    const GeneralVariables* flags = Hub() ? Hub()->generalVariables.get() : nullptr;
    const bool paused = flags && flags->isPauseGame;
    const bool slow = flags && flags->isSlowMotion;
    if (bt_PauseResume) {
        SetChildShown(&bt_PauseResume->gameObject(), "icon_pause", !paused);
        SetChildShown(&bt_PauseResume->gameObject(), "icon_resume", paused);
    }
    if (bt_slowMotion)
        if (ry::GameObject* icon = bt_slowMotion->gameObject().FindRecursive("icon"))
            if (auto* image = icon->GetComponent<ry::Image>()) image->color = slow ? kSlowMotionTint : ry::Color::White();
}

// --- desktop keys ---------------------------------------------------------------------------

void UIGameplay::InstallKeys() {
    ry::Input* input = scene().FindSystem<ry::Input>();
    // A non-zero token means the handler is already registered, so a repeated call adds no second
    // one. This single handler serves all four keys, despite the token's name.
    if (!input || escapeToken_) return;
    // Escape opens the settings popup; the phone's back key does nothing on
    // this screen, so only the Escape key itself is taken. The keys act in
    // Update, outside the input pass.
    escapeToken_ = input->AddKeyHandler([this](const ry::KeyPress& key) {
        // A held key keeps sending repeats; without this test, holding Space would flip pause over
        // and over.
        if (key.repeat) return;
        if (key.key == ry::Key::Escape) escapePressed_ = true;
        // Placed after the Escape test on purpose of order: Ctrl+Escape still counts as Escape,
        // while Ctrl+S or Alt+Space sets no flag.
        if (key.modifiers.ctrl || key.modifiers.alt) return;
        if (key.key == ry::Key::Space) pausePressed_ = true;
        if (key.key == ry::Key::S) slowMotionPressed_ = true;
        if (key.key == ry::Key::F1) tutorialPressed_ = true;
    });
}

// The handler captures `this`, so it has to be removed before the screen is destroyed. Zeroing the
// token lets InstallKeys register again, and clearing the flags keeps a press still waiting for
// Update from firing later.
void UIGameplay::RemoveKeys() {
    if (ry::Input* input = scene().FindSystem<ry::Input>(); input && escapeToken_) input->RemoveKeyHandler(escapeToken_);
    escapeToken_ = 0;
    escapePressed_ = pausePressed_ = slowMotionPressed_ = tutorialPressed_ = false;
}

void UIGameplay::RunPressedKeys() {
    // Escape goes first because the popup check below must see its effect: if Escape opens the
    // popup, a Space from the same frame is blocked.
    if (escapePressed_) ToggleSettings();
    // Under the settings popup the game stands still: its keys wait for it to close.
    const bool blocked = IsSettingsOpen();
    if (!blocked && pausePressed_) OnClickPauseResume();
    if (!blocked && slowMotionPressed_) OnClickSlowMotion();
    if (!blocked && tutorialPressed_) OnClickTutorial();
    // Clears blocked presses as well, so a Space hit under the popup is dropped, not replayed once
    // it closes. Being plain flags, two presses of one key before an Update count as one.
    escapePressed_ = pausePressed_ = slowMotionPressed_ = tutorialPressed_ = false;
}

}  // namespace game
