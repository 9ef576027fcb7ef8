#pragma once
// The action menus of the gameplay screen: one per item category that has an
// action list, in "containMenuAction". A category's actions become buttons in
// list order; a run of actions of the same kind (the action data's category,
// e.g. the animations) shares a group, three buttons to a row. A two-state
// action's button shows its on marker "active"; the markers only display what
// the screen last read or asked for.

#include <map>
#include <utility>

#include "engine/core/ref.hpp"
#include "game/core/enums/action_object_type.hpp"
#include "game/core/enums/category_item_type.hpp"
#include "game/ui/action_button.hpp"

namespace ry {
class GameObject;
class Scene;
class Template;
}  // namespace ry

namespace game {

class GameDataMgr;

class ActionMenu {
public:
    using ButtonKey = std::pair<CategoryItemType, ActionObjectType>;

    static constexpr int kButtonsPerRow = 3;
    static constexpr float kRowHeight = 116;
    static constexpr float kGroupExtraHeight = 40;
    // Height of a group holding `buttonCount` buttons.
    static float GroupHeightFor(int buttonCount);

    struct Templates {
        const ry::Template* menu = nullptr;    // "UI/menuActionPrefab"
        const ry::Template* group = nullptr;   // "UI/GroupActionItem"
        const ry::Template* button = nullptr;  // "UI/ItemActionPrefab"
    };

    // One menu per category with an action list, under `holder`, all hidden.
    void Build(ry::Scene& scene, ry::GameObject& holder, const GameDataMgr& data, const Templates& templates,
               const ActionButtonHandlers& handlers);
    // Shows the category's menu and hides every other.
    void ShowOnly(CategoryItemType category);

    ry::GameObject* MenuOf(CategoryItemType category) const;
    // Height of the category's groups and the spacing between them; 0 without a menu.
    float ContentHeightOf(CategoryItemType category) const;
    ry::GameObject* ButtonOf(CategoryItemType category, ActionObjectType action) const;
    bool Marker(CategoryItemType category, ActionObjectType action) const;
    void SetMarker(CategoryItemType category, ActionObjectType action, bool on);
    // Every marker of the category's menu off.
    void MarkersOff(CategoryItemType category);
    // Every marker of every menu off.
    void AllMarkersOff();

    std::map<CategoryItemType, ry::Ref<ry::GameObject>> dictMenuActionBars;
    std::map<ButtonKey, ry::Ref<ry::GameObject>> dictButtonsActionUI;

private:
    std::map<CategoryItemType, float> contentHeights_;
    void BuildMenu(ry::Scene& scene, ry::GameObject& holder, const GameDataMgr& data, const Templates& templates,
                   const ActionButtonHandlers& handlers, CategoryItemType category);
};

}  // namespace game
