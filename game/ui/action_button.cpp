/*
 * Turns an action's data row into a button and keeps its on marker. Spawn clones the template and
 * fills in icon and label; Hook then ties the button to the caller's handlers, which hear nothing
 * of it before that. SetMarker and Marker keep no flag of their own: the active state of the
 * marker child is the state, so what is drawn and what is read back agree.
 */
#include "game/ui/action_button.hpp"

#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/resources/instantiate.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game/data/data_action.hpp"
#include "game/ui/icon_art.hpp"

namespace game::action_button {

namespace {

// Icon margin of a label-less button, in canvas units.
constexpr float kBareIconMargin = 8;

}  // namespace

ry::GameObject* Spawn(ry::Scene& scene, const ry::Template& prefab, ry::GameObject& parent, const DataAction& row,
                      bool withLabel) {
    ry::GameObject* button = ry::Instantiate(prefab, scene, &parent);
    if (!button) return nullptr;
    button->SetName(std::string(EnumName(row.actionId)));  // findable by action, e.g. from scripted runs
    ry::GameObject* icon = button->FindRecursive("icon");
    if (icon && !row.spritePath.empty()) {
        // Missing art is only logged; the path is set below all the same and the button is still
        // returned.
        if (!IconArtExists(row.spritePath))
            ry::LogError("dataAction: action " + std::string(EnumName(row.actionId)) + ": spritePath \"" +
                         row.spritePath + "\" names no icon art (no art/" + row.spritePath + ".png or .svg)");
        if (auto* image = icon->GetComponent<ry::Image>()) image->sprite = row.spritePath;
    }
    if (ry::GameObject* label = button->FindRecursive("txt_item")) {
        if (auto* text = label->GetComponent<ry::Text>()) text->text = row.name;
        label->SetActive(withLabel);
    }
    // Offsets are measured from the anchors, so the upper one is negative to point inwards. With
    // the icon anchored to the button's corners, a button 58 wide leaves 58 - 8 - 8 = 42 for the
    // icon.
    if (!withLabel && icon)
        if (auto* rect = icon->GetComponent<ry::RectTransform>()) {
            rect->SetOffsetMin({kBareIconMargin, kBareIconMargin});
            rect->SetOffsetMax({-kBareIconMargin, -kBareIconMargin});
        }
    // A new button starts unmarked, whatever state the template saved for its marker.
    SetMarker(button, false);
    return button;
}

// Each handler is copied into its listener, so `handlers` may go away after the call. Empty ones
// are left out here, because calling an empty std::function throws.
void Hook(ry::GameObject& button, CategoryItemType category, ActionObjectType action,
          const ActionButtonHandlers& handlers) {
    auto* b = button.GetComponent<ry::Button>();
    if (!b) return;
    if (handlers.click) b->onClick.Add([click = handlers.click, category, action] { click(category, action); });
    if (action != ActionObjectType::Active) return;
    if (handlers.press)
        b->onPointerDown.Add([press = handlers.press, category, action](ry::PointerEventData&) { press(category, action); });
    if (handlers.release)
        b->onPointerUp.Add(
            [release = handlers.release, category, action](ry::PointerEventData&) { release(category, action); });
}

void SetMarker(ry::GameObject* button, bool on) {
    if (!button) return;
    if (ry::GameObject* marker = button->FindRecursive("active")) marker->SetActive(on);
}

bool Marker(const ry::GameObject* button) {
    // A null button or one without a marker child reads as off.
    const ry::GameObject* marker = button ? button->FindRecursive("active") : nullptr;
    return marker && marker->activeSelf();
}

}  // namespace game::action_button
