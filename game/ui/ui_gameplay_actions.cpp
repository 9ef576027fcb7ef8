// The gameplay screen's action menu and small action bars: opening the menu
// for the selection, and turning a button into calls on the items. For one
// item the markers are read back from the item after each call; for several
// they are toggled, so they show what the last click asked for.

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/characters/base_body_part_controller.hpp"
#include "game/core/enums/addition_ads_type.hpp"
#include "game/core/enums/ads_network.hpp"
#include "game/core/enums/ads_type.hpp"
#include "game/objects/i_base_action_object.hpp"
#include "game/objects/i_general_object.hpp"
#include "game/sandbox/gameplay_mgr.hpp"
#include "game/services/ads_mgr.hpp"
#include "game/services/analytics_log_mgr.hpp"
#include "game/shell/game_mgr.hpp"
#include "game/ui/fit_height.hpp"
#include "game/ui/ui_gameplay.hpp"

namespace game {

namespace {

using A = ActionObjectType;

// The aim range and angle offset the menu's auto aim asks for.
constexpr float kAutoAimRange = 6;
constexpr float kAutoAimOffset = 0;
// Room around an action menu's groups inside its panel, canvas units.
constexpr float kActionMenuPadding = 14;

// Does nothing when there is no hub or no ads manager, so the clicks below work the same without
// an ad service.
void AskInterstitial() {
    GameMgr* hub = GameMgr::instance;
    if (hub && hub->adsMgr) hub->adsMgr->ShowAds(AdsNetwork::Applovin, AdsType::Interstitial, AdditionAdsType::General);
}

// Counts by adding each Exists result as 0 or 1. The list's size would be too large, as it can
// hold entries whose object is gone: three entries with one gone give 2, and the menu still counts
// as a group menu.
int LiveCount(const ItemRegistry::Entries& entries) {
    int n = 0;
    for (const auto& e : entries) n += ItemRegistry::Exists(e);
    return n;
}

// The selection's live objects, copied: an action may change the selection.
std::vector<ry::GameObject*> LiveSelection(const GameplayMgr& gm) {
    std::vector<ry::GameObject*> out;
    for (const auto& e : gm.multilObjectSelected())
        if (ItemRegistry::Exists(e)) out.push_back(e.Get());
    return out;
}

// Walks the copy from LiveSelection, so fn may change the selection without upsetting the loop.
// Selected objects with no IBaseActionObject component are passed over silently.
template <class Fn>
void ForEachSelectedAction(const GameplayMgr& gm, Fn&& fn) {
    for (ry::GameObject* go : LiveSelection(gm))
        if (auto* action = go->GetComponent<IBaseActionObject>()) fn(*action);
}

// Casts across from one interface to the other, which succeeds when the same component implements
// both. Anything else is reported as ObjectID::None, so the click is still logged.
ObjectID ObjectIdOf(IBaseActionObject& target) {
    auto* item = dynamic_cast<IGeneralObject*>(&target);
    return item ? item->GetObjectId() : ObjectID::None;
}

}  // namespace

// Null while there is no GameMgr or it has no sandbox. ApplySingle, ApplyMulti and
// ApplyToEverySelection dereference the result unchecked and rely on OnClickAction having tested
// it first, so a new caller of them must do the same.
GameplayMgr* UIGameplay::Sandbox() const { return GameMgr::instance ? GameMgr::instance->gameplayMgr.Get() : nullptr; }

// An explicit target wins over the selection. Otherwise the sandbox's selected object is used,
// unless it is already being destroyed. The result is null when nothing usable is left, and
// callers must test for that.
IBaseActionObject* UIGameplay::ActionTarget(IBaseActionObject* given) const {
    if (given) return given;
    GameplayMgr* gm = Sandbox();
    ry::GameObject* selected = gm ? gm->objectSelected() : nullptr;
    return selected && !selected->IsBeingDestroyed() ? selected->GetComponent<IBaseActionObject>() : nullptr;
}

// --- opening and closing ------------------------------------------------------------------

void UIGameplay::ShowMenuAction(CategoryItemType categoryItem) {
    // The two menus are swapped before the sandbox is looked up, so the action menu opens even
    // without one; its markers then stay as they were.
    if (rectContainMenuItem) rectContainMenuItem->gameObject().SetActive(false);
    if (rectContainMenuAction) rectContainMenuAction->gameObject().SetActive(true);
    sidePanels.HidePanelSetTeam();
    actionMenu.ShowOnly(categoryItem);
    FitActionMenuHolder(categoryItem);

    GameplayMgr* gm = Sandbox();
    if (!gm) return;
    // Several items may disagree on a state, so none is read: the side panels close and the
    // markers go off. ApplyMulti works from the markers, so the first click on a toggle afterwards
    // asks for on.
    if (LiveCount(gm->multilObjectSelected()) > 1) {
        sidePanels.HidePanelChangeGravity();
        sidePanels.HidePanelScale();
        sidePanels.HidePanelChangeRangeAttack();
        actionMenu.MarkersOff(categoryItem);
        return;
    }
    IBaseActionObject* target = ActionTarget(nullptr);
    if (!target) return;
    // With one item, its own states set the markers and also reopen or close the side panels. An
    // item whose Resize state is true, for example, gets its scale panel back when it is selected
    // again.
    for (const auto& [action, state] : target->GetStateAllAction()) {
        // Skipping here also skips the panel lines below, so a state with no button in this
        // category leaves its side panel alone.
        if (!actionMenu.ButtonOf(categoryItem, action)) continue;
        actionMenu.SetMarker(categoryItem, action, state);
        if (action == A::AutoAttack) state ? sidePanels.ShowPanelChangeRangeAttack() : sidePanels.HidePanelChangeRangeAttack();
        if (action == A::ChangeGravity) state ? sidePanels.ShowPanelChangeGravity() : sidePanels.HidePanelChangeGravity();
        if (action == A::Resize) state ? sidePanels.ShowPanelScale() : sidePanels.HidePanelScale();
    }
}

void UIGameplay::FitActionMenuHolder(CategoryItemType category) {
    // A short menu gets a short panel; a long one keeps the drawn height and scrolls.
    FitHeight* fit = rectContainMenuAction ? rectContainMenuAction->gameObject().GetComponent<FitHeight>() : nullptr;
    if (!fit) return;
    // With a largest height of 300, content of 100 gives a panel of 114, while content of 400
    // would need 414 and is held at 300.
    fit->maxHeight = std::min(actionMenuMaxHeight_, actionMenu.ContentHeightOf(category) + kActionMenuPadding);
    fit->Fit();
}

void UIGameplay::ShowMenuMiniAction(CategoryItemType categoryItem, IBaseActionObject& baseActionObject) {
    miniActionBar.Show(categoryItem, baseActionObject);
}

void UIGameplay::HideMenuMiniAction() { miniActionBar.Hide(); }

void UIGameplay::HideMenuActionAndMenuItem() {
    HideMenuAction();
    if (rectContainMenuItem) rectContainMenuItem->gameObject().SetActive(false);
}

void UIGameplay::HideMenuAction() {
    if (rectContainMenuAction) rectContainMenuAction->gameObject().SetActive(false);
}

// Also answers true while the show/hide-all button has the menus hidden, although the action menu
// itself is inactive then.
bool UIGameplay::IsShowingMenuAction() const {
    return (rectContainMenuAction && rectContainMenuAction->gameObject().activeSelf()) || !isShowingAllMenu;
}

// --- clicks -------------------------------------------------------------------------------

void UIGameplay::OnClickAction(CategoryItemType categoryItem, ActionObjectType actionType,
                               IBaseActionObject* targetObjectAction) {
    GameplayMgr* gm = Sandbox();
    IBaseActionObject* target = ActionTarget(targetObjectAction);
    // A target is needed even for a group, so a click with no usable selected object does nothing.
    // It also asks for no ad and logs nothing, because both come after this test.
    if (!gm || !target) return;
    AskInterstitial();
    const bool multi = LiveCount(gm->multilObjectSelected()) > 1;
    if (multi) {
        AnalyticsLogMgr::FireBaseLogEvent("ClickActionMultilObject", {{"ActionType", std::string(EnumName(actionType))}});
        // The target is not handed on: with several live items selected, a click acts on the whole
        // selection, even if the caller named one object.
        ApplyMulti(categoryItem, actionType);
        return;
    }
    AnalyticsLogMgr::FireBaseLogEvent("ClickActionSingleObject",
                                      {{"ActionType", std::string(EnumName(actionType))},
                                       {"ObjectID", std::string(EnumName(ObjectIdOf(*target)))}});
    // The last argument records whether the caller named the target, as that decides if the mini
    // bar's markers are refreshed too.
    ApplySingle(categoryItem, actionType, *target, targetObjectAction != nullptr);
}

// Each toggle asks the item for the opposite of its present state, then reads the state again for
// the marker. An item that does not take the change therefore keeps its old marker. The target is
// used for the whole call and must outlive it.
void UIGameplay::ApplySingle(CategoryItemType c, ActionObjectType action, IBaseActionObject& target,
                             bool fromMiniBar) {
    GameplayMgr& gm = *Sandbox();
    // Reads the target's state back into the menu marker (and the bar's).
    auto showState = [&](bool withMiniMarkers) {
        const bool now = target.GetStateAction(action);
        actionMenu.SetMarker(c, action, now);
        if (withMiniMarkers) miniActionBar.SetMarkers(c, action, now);
        return now;
    };
    switch (action) {
        case A::Active:
            // The state is read before the call to choose the direction, and showState reads it
            // again afterwards.
            target.GetStateAction(A::Active) ? target.Deactive() : target.Active();
            showState(fromMiniBar);
            break;
        case A::AutoAttack:
        case A::Walk:
        case A::Sit: {
            // These three belong to a human, so they need exactly one selected. With none or
            // several, the group path runs instead and toggles the marker without reading any
            // state back.
            if (gm.GetTotalHumanSelected() != 1) {
                ApplyMulti(c, action);
                break;
            }
            // The human is taken from the sandbox's selection, not from target, so a target named
            // by the caller is not the one that walks, sits or attacks here.
            auto* human = gm.objectSelected() ? gm.objectSelected()->GetComponent<IBaseActionObject>() : nullptr;
            if (!human) break;
            const bool was = human->GetStateAction(action);
            if (action == A::AutoAttack) {
                human->AutoAttack(!was);
                const bool now = human->GetStateAction(action);
                actionMenu.SetMarker(c, action, now);
                // The range panel follows what the human reports, not what was asked. Turning auto
                // attack on also lights the Walk marker without reading it; turning it off leaves
                // Walk as it was.
                if (now) {
                    sidePanels.ShowPanelChangeRangeAttack();
                    actionMenu.SetMarker(c, A::Walk, true);
                } else {
                    sidePanels.HidePanelChangeRangeAttack();
                }
            } else {
                action == A::Walk ? human->RunAnimWalk(!was) : human->RunAnimSit(!was);
                // Both markers are read back whichever button was clicked, since starting one
                // animation can end the other.
                ReadWalkAndSitMarkers(c, *human);
            }
            break;
        }
        case A::AutoAim:
            target.AutoAim(!target.GetStateAction(A::AutoAim), kAutoAimRange, kAutoAimOffset);
            showState(fromMiniBar);
            break;
        case A::Freeze:
            target.Pin(!target.GetStateAction(A::Freeze));
            showState(fromMiniBar);
            break;
        case A::ChangeGravity:
            target.ShowChangeGravity(!target.GetStateAction(A::ChangeGravity));
            // showState does two jobs here: it updates the menu marker and returns the item's new
            // state, which picks the panel call. Passing false leaves the mini bar's markers
            // alone.
            showState(false) ? sidePanels.ShowPanelChangeGravity() : sidePanels.HidePanelChangeGravity();
            break;
        case A::CameraFollow:
            target.CameraFollow(!target.GetStateAction(A::CameraFollow));
            // The item's flag changes first and the camera follows its answer. MakeCameraFollow
            // gets the selection list rather than this one target.
            if (showState(false))
                gm.MakeCameraFollow(gm.multilObjectSelected());
            else
                gm.DisableCamFollow();
            break;
        case A::Resize:
            target.ShowResize(!target.GetStateAction(A::Resize));
            showState(false) ? sidePanels.ShowPanelScale() : sidePanels.HidePanelScale();
            break;
        default: ApplyToEverySelection(c, action); break;
    }
}

// For a group the menu marker is the only state consulted, so a mixed group ends up alike. With
// two of three items frozen and the marker off, a click sends Pin(true) to all three; the next
// click sends Pin(false) to all three.
void UIGameplay::ApplyMulti(CategoryItemType c, ActionObjectType action) {
    GameplayMgr& gm = *Sandbox();
    // Flips the menu marker and returns what it showed before.
    auto toggleMarker = [&] {
        const bool was = actionMenu.Marker(c, action);
        actionMenu.SetMarker(c, action, !was);
        return was;
    };
    switch (action) {
        case A::Active: {
            const bool was = toggleMarker();
            ForEachSelectedAction(gm, [was](IBaseActionObject& o) { was ? o.Deactive() : o.Active(); });
            break;
        }
        case A::AutoAttack: {
            const bool was = toggleMarker();
            // The panel call is the opposite of the old marker: a marker that was on means the
            // panel closes and the items are told to stop.
            was ? sidePanels.HidePanelChangeRangeAttack() : sidePanels.ShowPanelChangeRangeAttack();
            ForEachSelectedAction(gm, [was](IBaseActionObject& o) { o.AutoAttack(!was); });
            break;
        }
        case A::AutoAim: {
            // toggleMarker returns the old value, so it is negated to get the state now being
            // asked for.
            const bool on = !toggleMarker();
            ForEachSelectedAction(gm, [on](IBaseActionObject& o) { o.AutoAim(on, kAutoAimRange, kAutoAimOffset); });
            break;
        }
        case A::Freeze: {
            const bool on = !toggleMarker();
            ForEachSelectedAction(gm, [on](IBaseActionObject& o) { o.Pin(on); });
            break;
        }
        // For a group only the marker and the side panel change; the items get no
        // ShowChangeGravity call, unlike in ApplySingle. Resize below works the same way.
        case A::ChangeGravity:
            toggleMarker() ? sidePanels.HidePanelChangeGravity() : sidePanels.ShowPanelChangeGravity();
            break;
        case A::CameraFollow:
            // The marker's old value decides: if it was on, following stops, otherwise the camera
            // is given the current selection.
            if (toggleMarker())
                gm.DisableCamFollow();
            else
                gm.MakeCameraFollow(gm.multilObjectSelected());
            break;
        case A::Resize: toggleMarker() ? sidePanels.HidePanelScale() : sidePanels.ShowPanelScale(); break;
        case A::Walk:
        case A::Sit: {
            const bool was = toggleMarker();
            // Walk and Sit exclude each other, so the other marker is cleared on each click, even
            // one that turns its own action off.
            actionMenu.SetMarker(c, action == A::Walk ? A::Sit : A::Walk, false);
            ForEachSelectedAction(gm, [was, action](IBaseActionObject& o) {
                action == A::Walk ? o.RunAnimWalk(!was) : o.RunAnimSit(!was);
            });
            break;
        }
        // Actions without a marker toggle of their own go to the shared handler, which ApplySingle
        // also falls back on. Such an action needs its case there only once.
        default: ApplyToEverySelection(c, action); break;
    }
}

// The actions that do the same for one item and for several.
void UIGameplay::ApplyToEverySelection(CategoryItemType c, ActionObjectType action) {
    GameplayMgr& gm = *Sandbox();
    switch (action) {
        case A::Clean:
            // The items are cleared first, over a copy of the selection. The menus then close and
            // the markers of both bars go off, so the next selection does not start with markers
            // left lit by this one.
            ForEachSelectedAction(gm, [](IBaseActionObject& o) { o.Clear(); });
            HideAllMenuControll();
            actionMenu.AllMarkersOff();
            miniActionBar.AllMarkersOff();
            break;
        case A::SetTeam:
            // This button keeps no marker: whether the panel is showing decides the direction of
            // the toggle.
            if (sidePanels.IsShowingSetTeam())
                sidePanels.HidePanelSetTeam();
            else
                sidePanels.ShowPanelSetTeam();
            break;
        case A::Flip: {
            // A human turns once, however many of its parts are selected.
            std::vector<ry::GameObject*> humans;
            // Objects that are not body parts flip at once, while parts only add their parent to
            // the list. Selecting a head, an arm and a box flips the box once and the human once;
            // flipping per part would turn the human twice, back to where it began.
            for (ry::GameObject* go : LiveSelection(gm)) {
                auto* part = go->GetComponent<BaseBodyPartController>();
                if (!part) {
                    if (auto* o = go->GetComponent<IBaseActionObject>()) o->Flip();
                    continue;
                }
                ry::GameObject* human = part->GetParentObject();
                // A part with no parent object is dropped here and flips nothing.
                if (human && std::find(humans.begin(), humans.end(), human) == humans.end()) humans.push_back(human);
            }
            for (ry::GameObject* human : humans)
                if (auto* o = human->GetComponent<IBaseActionObject>()) o->Flip();
            break;
        }
        case A::CleanAnim:
            // Both markers are then set off directly, without asking the items, so this works the
            // same for one item and for a group.
            ForEachSelectedAction(gm, [](IBaseActionObject& o) { o.ClearAnim(); });
            actionMenu.SetMarker(c, A::Walk, false);
            actionMenu.SetMarker(c, A::Sit, false);
            break;
        default: break;  // Record and Crawl: logged only
    }
}

void UIGameplay::ReadWalkAndSitMarkers(CategoryItemType c, IBaseActionObject& human) {
    actionMenu.SetMarker(c, A::Walk, human.GetStateAction(A::Walk));
    actionMenu.SetMarker(c, A::Sit, human.GetStateAction(A::Sit));
}

// --- hold to fire -------------------------------------------------------------------------

void UIGameplay::OnPointerDownAction(CategoryItemType, ActionObjectType actionType,
                                     IBaseActionObject* targetObjectAction) {
    IBaseActionObject* target = ActionTarget(targetObjectAction);
    if (!target) return;
    AskInterstitial();
    // Holding matters only for Active; on other buttons a press just asks for the ad.
    // OnPointerUpAction must follow, as it is what ends the hold.
    if (actionType == A::Active) target->HoldActive();
}

void UIGameplay::OnPointerUpAction(CategoryItemType, ActionObjectType actionType,
                                   IBaseActionObject* targetObjectAction) {
    IBaseActionObject* target = ActionTarget(targetObjectAction);
    if (!target) return;
    AskInterstitial();
    if (actionType == A::Active) target->StopHoldActive();
}

}  // namespace game
