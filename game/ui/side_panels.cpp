/*
 * Connects the gravity, range, resize and team panels to the items selected in the sandbox. Wire
 * comes first: it stores the widgets and a function that fetches the sandbox, which is asked again
 * on each use and may return null. Opening a slider panel sets the slider from the selection, and
 * later slider changes go out to the selected items that still exist. A team tap sets or clears
 * the team of the selected humans and then redraws the button markers.
 */
#include "game/ui/side_panels.hpp"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/game_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "game/characters/base_body_part_controller.hpp"
#include "game/characters/human_controller.hpp"
#include "game/objects/i_base_action_object.hpp"
#include "game/objects/i_general_object.hpp"
#include "game/sandbox/gameplay_mgr.hpp"
#include "game/sandbox/item_registry.hpp"
#include "game/ui/action_button.hpp"
#include "game/ui/resize_handle.hpp"

namespace game {

namespace {

template <class Fn>
void ForEachSelected(GameplayMgr& gm, Fn&& fn) {
    // A copy: an action may change the selection under the walk.
    const ItemRegistry::Entries selection = gm.multilObjectSelected();
    // Existence is checked just before each call, so an item destroyed by an earlier action in the
    // same walk is skipped.
    for (const auto& entry : selection)
        if (ItemRegistry::Exists(entry)) fn(*entry);
}

int LiveCount(const ItemRegistry::Entries& entries) {
    int n = 0;
    for (const auto& e : entries) n += ItemRegistry::Exists(e);
    return n;
}

TeamLivingType TeamOf(const BaseBodyPartController& part) { return part.HumanTeam(); }

}  // namespace

std::string SidePanels::GravityText(float value) {
    // The value is rounded, not cut off: 1.239 shows as 124%.
    return std::to_string(static_cast<long>(std::lround(value * 100))) + "%";
}

std::string SidePanels::RangeText(float value) {
    char text[32];
    // One decimal is kept, so 4.26 shows as 4.3.
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(value));
    return text;
}

void SidePanels::Wire(const Parts& parts, std::function<GameplayMgr*()> sandbox) {
    parts_ = parts;
    sandbox_ = std::move(sandbox);
    if (parts_.sliderGravity)
        gravityToken_ = parts_.sliderGravity->onValueChanged.Add([this](float v) { OnGravityChanged(v); });
    if (parts_.sliderRangeAttack) {
        // The limits are set before the listener is added, so a slider that shifts its value to
        // fit them changes no item.
        parts_.sliderRangeAttack->SetRange(kMinRangeAttack, kMaxRangeAttack);
        rangeToken_ = parts_.sliderRangeAttack->onValueChanged.Add([this](float v) { OnRangeChanged(v); });
    }
    if (parts_.team) {
        ry::GameObject& holder = *parts_.team;
        for (int i = 0; i < holder.childCount(); ++i) {
            // Buttons are matched to teams by position: child 2 sets the team numbered 2. The walk
            // ends at the first child whose number is no team or is None, and children after it
            // are not hooked up.
            const auto team = EnumFromNumber<TeamLivingType>(i);
            if (!team || *team == TeamLivingType::None) break;
            ry::GameObject* button = holder.child(i);
            dictButtonSetTeams[*team] = button;
            if (auto* b = button->GetComponent<ry::Button>()) b->onClick.Add([this, t = *team] { OnClickSetTeam(t); });
        }
    }
}

void SidePanels::Unwire() {
    // The slider listeners point to this object, so they must be removed before it is destroyed. A
    // token of 0 means no listener, which makes it harmless to call this before Wire or twice.
    if (parts_.sliderGravity && gravityToken_) parts_.sliderGravity->onValueChanged.Remove(gravityToken_);
    if (parts_.sliderRangeAttack && rangeToken_) parts_.sliderRangeAttack->onValueChanged.Remove(rangeToken_);
    gravityToken_ = rangeToken_ = 0;
}

void SidePanels::SetShown(const ry::Ref<ry::GameObject>& panel, bool on) {
    if (panel) panel->SetActive(on);
}

bool SidePanels::IsShowingSetTeam() const { return parts_.team && parts_.team->activeSelf(); }

void SidePanels::HideAll() {
    for (const auto* panel : {&parts_.resize, &parts_.gravity, &parts_.range, &parts_.team}) SetShown(*panel, false);
}

// --- gravity -----------------------------------------------------------------------------

void SidePanels::ShowPanelChangeGravity() {
    SetShown(parts_.gravity, true);
    GameplayMgr* gm = sandbox_ ? sandbox_() : nullptr;
    if (!gm || !parts_.sliderGravity) return;
    float value = 1;
    // A lone item shows its own gravity; with several live items the panel opens at 1, which reads
    // 100%.
    if (LiveCount(gm->multilObjectSelected()) <= 1)
        if (ry::GameObject* selected = gm->objectSelected())
            if (auto* item = selected->GetComponent<IGeneralObject>()) value = item->GetCurrentGravity();
    // A different value reaches every selected item through the slider's notice.
    parts_.sliderGravity->SetValue(value);
    // The text is written here as well, because setting the value the slider already has sends no
    // notice. It is read back from the slider to match what the slider really holds.
    if (parts_.txtGravity) parts_.txtGravity->text = GravityText(parts_.sliderGravity->value());
}

void SidePanels::OnGravityChanged(float value) {
    if (parts_.txtGravity) parts_.txtGravity->text = GravityText(value);
    GameplayMgr* gm = sandbox_ ? sandbox_() : nullptr;
    if (!gm) return;
    ForEachSelected(*gm, [value](ry::GameObject& go) {
        if (auto* action = go.GetComponent<IBaseActionObject>()) action->ChangeGravity(value);
    });
}

// --- attack range --------------------------------------------------------------------------

void SidePanels::ShowPanelChangeRangeAttack() {
    SetShown(parts_.range, true);
    GameplayMgr* gm = sandbox_ ? sandbox_() : nullptr;
    if (!gm || !parts_.sliderRangeAttack) return;
    float value = kMinRangeAttack;
    // Only a single selected human shows its own range; otherwise the slider goes to the minimum
    // of 3.
    if (gm->GetTotalHumanSelected() == 1)
        if (ry::GameObject* human = gm->objectSelected())
            if (auto* item = human->GetComponent<IGeneralObject>()) value = item->GetCurrentRadiusAttack();
    parts_.sliderRangeAttack->SetValue(value);
    if (parts_.txtRangeAttack) parts_.txtRangeAttack->text = RangeText(parts_.sliderRangeAttack->value());
}

void SidePanels::OnRangeChanged(float value) {
    if (parts_.txtRangeAttack) parts_.txtRangeAttack->text = RangeText(value);
    GameplayMgr* gm = sandbox_ ? sandbox_() : nullptr;
    if (!gm) return;
    ForEachSelected(*gm, [value](ry::GameObject& go) {
        if (auto* action = go.GetComponent<IBaseActionObject>()) action->ChangeRangeAttack(value);
    });
}

// --- size ----------------------------------------------------------------------------------

void SidePanels::ShowPanelScale() {
    SetShown(parts_.resize, true);
    GameplayMgr* gm = sandbox_ ? sandbox_() : nullptr;
    // The handle follows and resizes whatever the sandbox has selected.
    if (!gm || !parts_.resize) return;
    // The handle keeps the address of this list, so it must be given the sandbox's own list and
    // not a local copy like the one in ForEachSelected.
    if (auto* handle = parts_.resize->GetComponent<PivotScaleEventController>()) handle->SetTarget(gm->multilObjectSelected());
}

// --- teams ---------------------------------------------------------------------------------

void SidePanels::ShowPanelSetTeam() {
    SetShown(parts_.team, true);
    UpdatePanelSetTeam(TeamLivingType::None);
}

void SidePanels::UpdatePanelSetTeam(TeamLivingType targetTeam) {
    // All markers are cleared before the early returns, so without a sandbox or a team no button
    // stays marked.
    for (auto& [team, button] : dictButtonSetTeams) action_button::SetMarker(button.Get(), false);
    GameplayMgr* gm = sandbox_ ? sandbox_() : nullptr;
    if (!gm) return;
    TeamLivingType shown = targetTeam;
    // The argument counts only for two or more humans. Below that the team is read from the
    // selected item itself, so callers can pass None and still get the right marker.
    if (gm->GetTotalHumanSelected() < 2) {
        shown = TeamLivingType::None;
        if (ry::GameObject* selected = gm->objectSelected())
            if (auto* part = selected->GetComponent<BaseBodyPartController>()) shown = TeamOf(*part);
    }
    if (shown == TeamLivingType::None) return;
    auto it = dictButtonSetTeams.find(shown);
    if (it != dictButtonSetTeams.end()) action_button::SetMarker(it->second.Get(), true);
}

void SidePanels::OnClickSetTeam(TeamLivingType teamType) {
    GameplayMgr* gm = sandbox_ ? sandbox_() : nullptr;
    if (!gm) return;
    const int humans = gm->GetTotalHumanSelected();
    if (humans == 0) return;
    if (humans == 1) {
        ry::GameObject* selected = gm->objectSelected();
        auto* part = selected ? selected->GetComponent<BaseBodyPartController>() : nullptr;
        if (!part) return;
        part->SetHumanTeam(TeamOf(*part) == teamType ? TeamLivingType::None : teamType);
        UpdatePanelSetTeam(TeamLivingType::None);
        return;
    }
    // Two walks are needed: the team to apply must be settled before the first SetHumanTeam
    // changes what TeamOf reads.
    TeamLivingType last = TeamLivingType::None;
    ForEachSelected(*gm, [&last](ry::GameObject& go) {
        if (auto* part = go.GetComponent<BaseBodyPartController>()) last = TeamOf(*part);
    });
    // The last selected human decides whether a tap clears. With humans on teams A and B, in that
    // order, tapping B takes both off their teams, while tapping A puts both on A.
    const TeamLivingType team = teamType == last ? TeamLivingType::None : teamType;
    ForEachSelected(*gm, [team](ry::GameObject& go) {
        if (auto* part = go.GetComponent<BaseBodyPartController>()) part->SetHumanTeam(team);
    });
    UpdatePanelSetTeam(team);
}

}  // namespace game
