// The gameplay screen's toolbar: settings, delete, clear all, undo, show/hide
// all, pause, slow motion and the tutorial, and their desktop keys (Space
// pauses and resumes, S toggles slow motion).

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
#include "game/ui/ui_stand_ins.hpp"

namespace game {

namespace {

// The slow-motion icon's tint while slow motion is on.
constexpr ry::Color kSlowMotionTint{1, 0.92f, 0.016f, 1};

GameMgr* Hub() { return GameMgr::instance; }

void AskInterstitial() {
    if (Hub() && Hub()->adsMgr)
        Hub()->adsMgr->ShowAds(AdsNetwork::Applovin, AdsType::Interstitial, AdditionAdsType::General);
}

// A missing owner or child is ignored, so a button drawn without one of its icons still works.
void SetChildShown(ry::GameObject* owner, const char* child, bool on) {
    if (!owner) return;
    if (ry::GameObject* c = owner->FindRecursive(child)) c->SetActive(on);
}

void SetShown(ry::GameObject* o, bool on) {
    if (o) o->SetActive(on);
}

// Does nothing for a null button or an object without a Button component. ToolbarButton has
// already logged the first case; the second stays silent.
void OnClick(ry::GameObject* button, std::function<void()> fn) {
    if (auto* b = button ? button->GetComponent<ry::Button>() : nullptr) b->onClick.Add(std::move(fn));
}

}  // namespace

// A null group means the search starts at the screen itself. A missing group and a missing button
// give the same log line and a null result, which OnClick accepts.
ry::GameObject* UIGameplay::ToolbarButton(const char* group, const char* name) const {
    ry::GameObject* holder = group ? gameObject().FindRecursive(group) : &gameObject();
    ry::GameObject* button = holder ? holder->FindRecursive(name) : nullptr;
    if (!button) ry::LogError(std::string("UI/UIGameplay: no toolbar button \"") + name + "\"");
    return button;
}

// Adds handlers and removes none, so it should run once per screen: with two handlers on show/hide
// all, one click would toggle twice and change nothing.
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
    ry::GameObject* popup = Hub() && Hub()->popupMgr
                                ? Hub()->popupMgr->ShowPopup(UIName::PopupSettingGameplay, CanvasType::CanvasPopupGameplay)
                                : nullptr;
    // A null popup means that no screen opened, so the settings hook is tried next, and a toast is
    // the last resort.
    if (popup) return;
    if (UIStandIns::Get().openSettings)
        UIStandIns::Get().openSettings();
    else
        ShowToast("Settings");
}

void UIGameplay::OnClickClearLiving() {
    AskInterstitial();
    if (GameplayMgr* gm = Sandbox()) gm->DestroyObjectSelected();
}

void UIGameplay::OnClickClearAll() {
    AskInterstitial();
    if (GameplayMgr* gm = Sandbox()) gm->ClearEverything();
    // Comes after the sandbox is emptied, and runs even when there is no sandbox.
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
    // Must be read before the loop and the calls below switch the menus off. It is stored only
    // when hiding, so the value lasts until the menus are shown again.
    if (!show) cacheStatusMenuItem = itemMenu && itemMenu->activeSelf();
    // The item menu's own show/hide button goes with the tabs it belongs to.
    for (ry::GameObject* o : {goContainTabItem.Get(), goBottomLeft.Get(), goBottomRight.Get(), showHideItemMenu})
        SetShown(o, show);
    // At most one of the two menus comes back. If the item menu was open when everything was
    // hidden, it returns and the action menu stays off; if it was closed, the action menu is
    // shown. When hiding, show is false and both go off.
    SetShown(actionMenuHolder, show && !cacheStatusMenuItem);
    SetShown(itemMenu, show && cacheStatusMenuItem);
    if (rectContainMenuTool) rectContainMenuTool->gameObject().SetActive(show);
    isShowingAllMenu = show;
    if (bt_ShowHideAll) {
        // The icon tells what the next click will do, so icon_hide shows while the menus are
        // visible.
        SetChildShown(&bt_ShowHideAll->gameObject(), "icon_hide", show);
        SetChildShown(&bt_ShowHideAll->gameObject(), "icon_show", !show);
    }
}

void UIGameplay::OnClickPauseResume() {
    if (Hub() && Hub()->gameEvents && Hub()->generalVariables)
        TimeControl::PauseOrResume(*Hub()->gameEvents, *Hub()->generalVariables);
    // Runs even if the toggle was skipped, so the icons are redrawn from the flags as they stand.
    ShowTimeState();
}

void UIGameplay::OnClickSlowMotion() {
    if (Hub() && Hub()->generalVariables) TimeControl::ToggleSlowMotion(*Hub()->generalVariables);
    ShowTimeState();
}

void UIGameplay::OnClickTutorial() {
    if (Hub() && Hub()->popupMgr) Hub()->popupMgr->ShowPopup(UIName::UITutorial, CanvasType::CanvasPopupGameplay);
    // A set hook takes the place of the hint toast, not of the popup request above, which is made
    // in either case.
    if (UIStandIns::Get().openTutorialAt) {
        UIStandIns::Get().openTutorialAt(TutorialType::DropItem);
        return;
    }
    // Until the tutorial has its screen, its first hint shows in the toast.
    const auto& hints = GameConfig::DescriptionTutorials();
    // With no hint for DropItem in the table, no toast appears.
    if (auto it = hints.find(TutorialType::DropItem); it != hints.end()) ShowToast(it->second);
}

// Derives the icons from the shared flags and stores nothing, so it can be called at any time.
// With no flags to read, the game is drawn as running at normal speed.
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
    // A token other than zero means the handler is already installed, so a second call does not
    // add another that would set the same flags.
    if (!input || escapeToken_) return;
    // Escape goes back home; the phone's back key does nothing on this screen,
    // so only the Escape key itself is taken. The keys act in Update, outside
    // the input pass.
    escapeToken_ = input->AddKeyHandler([this](const ry::KeyPress& key) {
        // Without this, holding Space would go on pausing and resuming for as long as the key
        // repeats.
        if (key.repeat) return;
        if (key.key == ry::Key::Escape) escapePressed_ = true;
        // Escape is tested above this line, so it counts even with Ctrl or Alt held, while Ctrl+S
        // does not toggle slow motion.
        if (key.modifiers.ctrl || key.modifiers.alt) return;
        if (key.key == ry::Key::Space) pausePressed_ = true;
        if (key.key == ry::Key::S) slowMotionPressed_ = true;
    });
}

// The handler captures this screen, so it must be removed before the screen goes away. Zeroing the
// token lets InstallKeys work again, and clearing the flags keeps an old press from acting later.
void UIGameplay::RemoveKeys() {
    if (ry::Input* input = scene().FindSystem<ry::Input>(); input && escapeToken_) input->RemoveKeyHandler(escapeToken_);
    escapeToken_ = 0;
    escapePressed_ = pausePressed_ = slowMotionPressed_ = false;
}

// The flags hold one press each, so two presses of Space between calls toggle pause once.
// escapePressed_ is not handled or cleared here.
void UIGameplay::RunPressedKeys() {
    if (pausePressed_) OnClickPauseResume();
    if (slowMotionPressed_) OnClickSlowMotion();
    pausePressed_ = slowMotionPressed_ = false;
}

}  // namespace game
