/*
 * Builds a left and a right bar for each category in the config's action lists and shows one such
 * pair while an item is held. Build fills the maps and leaves everything hidden; Show picks the
 * category's bars, reads the markers from the held item and opens the container with a short
 * tween; Hide undoes this and forgets the item. Both buttons of an action share one map entry, so
 * hooks and markers are applied to the two together.
 */
#include "game/ui/mini_action_bar.hpp"

#include <span>
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/resources/instantiate.hpp"
#include "engine/tween/tween_system.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/core/config/game_config.hpp"
#include "game/data/game_data_mgr.hpp"
#include "game/objects/i_base_action_object.hpp"

namespace game {

namespace {

// Anchors in the parent's corners with zero offsets make the bar exactly as large as its holder,
// whatever rectangle the template was saved with.
ry::GameObject* SpawnStretched(ry::Scene& scene, const ry::Template& prefab, ry::GameObject& parent) {
    ry::GameObject* bar = ry::Instantiate(prefab, scene, &parent);
    if (!bar) return nullptr;
    if (auto* rect = bar->GetComponent<ry::RectTransform>()) {
        rect->SetAnchors({0, 0}, {1, 1});
        rect->SetOffsetMin({0, 0});
        rect->SetOffsetMax({0, 0});
    }
    return bar;
}

}  // namespace

void MiniActionBar::Build(ry::Scene& scene, ry::GameObject& container, const GameDataMgr& data,
                          const Templates& templates, const ActionButtonHandlers& handlers) {
    container_ = &container;
    if (container.childCount() < 2 || !templates.left || !templates.right || !templates.button) {
        ry::LogError("UI/UIGameplay: \"containMiniAction\" needs two children and the bar templates; no small action bars");
        return;
    }
    ry::GameObject& leftHolder = *container.child(0);
    ry::GameObject& rightHolder = *container.child(1);
    for (const CategoryActionLists& lists : GameConfig::ActionListsByCategory()) {
        const CategoryItemType category = lists.category;
        ry::GameObject* right = SpawnStretched(scene, *templates.right, rightHolder);
        ry::GameObject* left = SpawnStretched(scene, *templates.left, leftHolder);
        if (!right || !left) return;
        right->SetName("miniRight" + EnumToString(category));
        left->SetName("miniLeft" + EnumToString(category));
        for (ActionObjectType action : lists.mini) {
            const std::optional<DataAction> row = data.GetDataActionItem(action);
            // An action without a data row is missing from both bars, which keeps the two sides
            // alike.
            if (!row) continue;  // the action table reports its own gaps
            ry::GameObject* l = action_button::Spawn(scene, *templates.button, *left, *row, false);
            ry::GameObject* r = action_button::Spawn(scene, *templates.button, *right, *row, false);
            // Only a complete pair is hooked and entered in the map.
            if (!l || !r) continue;
            for (ry::GameObject* b : {l, r})
                if (auto* rect = b->GetComponent<ry::RectTransform>()) rect->SetSizeDelta({kButtonSize, kButtonSize});
            action_button::Hook(*l, category, action, handlers);
            action_button::Hook(*r, category, action, handlers);
            dictButtonMiniActions[{category, action}] = {l, r};
        }
        // Bars and container are switched off separately, and Show switches both on again: the
        // container, and within it the two bars of one category.
        left->SetActive(false);
        right->SetActive(false);
        dictMenuMiniActions[category] = {left, right};
    }
    container.SetActive(false);
}

void MiniActionBar::Show(CategoryItemType category, IBaseActionObject& holding) {
    holding_ = &holding;
    // The interface is cast across to the component behind it, because the Ref can tell when that
    // is destroyed and the plain pointer cannot. If the object is no component the cast gives null
    // and objectHolding reports no item.
    holdingComponent_ = dynamic_cast<ry::Component*>(&holding);
    for (auto& [c, bars] : dictMenuMiniActions) {
        if (bars.first) bars.first->SetActive(c == category);
        if (bars.second) bars.second->SetActive(c == category);
    }
    // Only the category being shown is refreshed; the markers of the others may be out of date
    // until their own Show.
    for (auto& [key, pair] : dictButtonMiniActions)
        if (key.first == category) SetMarkers(category, key.second, holding.GetStateAction(key.second));
    if (!container_) return;
    container_->SetActive(true);
    // The bars grow in on the real clock: an item is held while paused too.
    ry::TweenSystem& tweens = ry::Tweens::Of(container_->scene());
    // Showing again while the bars still open would otherwise leave two tweens working on the same
    // scale.
    tweens.KillAll(container_.Get());
    // The tween is given only its end value, so the starting height of 0.4 has to be set before it
    // is created.
    container_->SetLocalScale({1, 0.4f});
    tweens.Scale(container_.Get(), {1, 1}, kShowSeconds).SetClock(ry::TweenClock::Real);
}

void MiniActionBar::Hide() {
    holding_ = nullptr;
    holdingComponent_ = nullptr;
    if (!container_) return;
    ry::Tweens::Of(container_->scene()).KillAll(container_.Get());
    // A tween stopped halfway leaves the container squashed, so its full scale is put back.
    container_->SetLocalScale({1, 1});
    container_->SetActive(false);
}

bool MiniActionBar::IsShowing() const { return container_ && container_->activeSelf(); }

// The component is tested first: once the item has been destroyed, holding_ still has its old
// address and must not be used.
IBaseActionObject* MiniActionBar::objectHolding() const { return holdingComponent_ ? holding_ : nullptr; }

std::pair<ry::GameObject*, ry::GameObject*> MiniActionBar::ButtonsOf(CategoryItemType category,
                                                                      ActionObjectType action) const {
    auto it = dictButtonMiniActions.find({category, action});
    if (it == dictButtonMiniActions.end()) return {nullptr, nullptr};
    return {it->second.first.Get(), it->second.second.Get()};
}

void MiniActionBar::SetMarkers(CategoryItemType category, ActionObjectType action, bool on) {
    // An action that is not on the bars yields two nulls, which the marker helper ignores.
    auto [left, right] = ButtonsOf(category, action);
    action_button::SetMarker(left, on);
    action_button::SetMarker(right, on);
}

void MiniActionBar::AllMarkersOff() {
    // SetMarkers looks the key up again in the map being walked; it changes only the marker
    // objects, never the map, so the loop stays valid.
    for (auto& [key, pair] : dictButtonMiniActions) SetMarkers(key.first, key.second, false);
}

}  // namespace game
