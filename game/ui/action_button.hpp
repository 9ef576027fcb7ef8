#pragma once
// One button of an action menu or a small action bar ("UI/ItemActionPrefab"):
// its icon and label from the action's data row, its on marker "active", and
// the click, press and release that reach the screen. Only Active answers
// press and release: holding it fires for as long as the finger stays down.

#include <functional>

#include "game/core/enums/action_object_type.hpp"
#include "game/core/enums/category_item_type.hpp"

namespace ry {
class GameObject;
class Scene;
class Template;
}  // namespace ry

namespace game {

struct DataAction;

// Where the buttons' clicks, presses and releases go.
struct ActionButtonHandlers {
    std::function<void(CategoryItemType, ActionObjectType)> click, press, release;
};

namespace action_button {

// A new button under `parent`, named after its action. With `withLabel` false
// the label is hidden and the icon fills the button.
ry::GameObject* Spawn(ry::Scene& scene, const ry::Template& prefab, ry::GameObject& parent, const DataAction& row,
                      bool withLabel);
void Hook(ry::GameObject& button, CategoryItemType category, ActionObjectType action,
          const ActionButtonHandlers& handlers);
void SetMarker(ry::GameObject* button, bool on);
bool Marker(const ry::GameObject* button);

}  // namespace action_button
}  // namespace game
