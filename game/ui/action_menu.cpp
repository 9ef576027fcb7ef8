/*
 * Builds a menu for each category in the config's action lists and later finds menus, heights and
 * buttons by key. Build has to run first, since it fills the maps: until then the look-ups give
 * null or 0 and the marker calls change nothing. BuildMenu sizes groups and content itself, adding
 * up the heights while it walks the rows, and ContentHeightOf hands out the stored sum.
 */
#include "game/ui/action_menu.hpp"

#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/resources/instantiate.hpp"
#include "engine/ui/layout_group.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/core/config/game_config.hpp"
#include "game/data/game_data_mgr.hpp"

namespace game {

float ActionMenu::GroupHeightFor(int buttonCount) {
    // Rounds up to whole rows: 3 buttons give (3 + 2) / 3 = 1 row and a height of 156, 4 give 6 /
    // 3 = 2 rows and 2 * 116 + 40 = 272.
    const int rows = (buttonCount + kButtonsPerRow - 1) / kButtonsPerRow;
    return static_cast<float>(rows) * kRowHeight + kGroupExtraHeight;
}

void ActionMenu::Build(ry::Scene& scene, ry::GameObject& holder, const GameDataMgr& data, const Templates& templates,
                       const ActionButtonHandlers& handlers) {
    if (!templates.menu || !templates.group || !templates.button) {
        ry::LogError("UI/UIGameplay: an action menu template is missing; no action menus");
        return;
    }
    for (const CategoryActionLists& lists : GameConfig::ActionListsByCategory())
        BuildMenu(scene, holder, data, templates, handlers, lists.category);
}

void ActionMenu::BuildMenu(ry::Scene& scene, ry::GameObject& holder, const GameDataMgr& data,
                           const Templates& templates, const ActionButtonHandlers& handlers,
                           CategoryItemType category) {
    ry::GameObject* menu = ry::Instantiate(*templates.menu, scene, &holder);
    if (!menu) return;
    menu->SetName("menuAction" + EnumToString(category));
    ry::GameObject* content = menu->FindRecursive("Content");
    // A menu without its content object is hidden and stays out of the maps, so MenuOf gives null
    // and ContentHeightOf 0 for the category.
    if (!content) {
        ry::LogError("UI/menuActionPrefab: no \"Content\"; category " + EnumToString(category) + " gets no actions");
        menu->SetActive(false);
        return;
    }

    ry::GameObject* group = nullptr;
    CategoryAction groupKind = CategoryAction::None;
    float contentHeight = 0;
    int groups = 0;
    // A group's height depends on its final number of buttons, so it is sized only once its run
    // has ended: when the next run starts, and once more after the loop for the last one. Before
    // the first group there is nothing to close.
    auto closeGroup = [&] {
        if (!group) return;
        const float h = GroupHeightFor(group->childCount());
        if (auto* rect = group->GetComponent<ry::RectTransform>()) rect->SetSizeWithCurrentAnchors(1, h);
        contentHeight += h;
        ++groups;
    };
    for (const DataAction& row : data.GetActionsCategoryItem(category)) {
        // Only neighbouring rows are compared. Kinds in the order A, A, B, A make three groups,
        // the last one a second group of kind A.
        if (!group || row.category != groupKind) {
            closeGroup();
            group = ry::Instantiate(*templates.group, scene, content);
            if (!group) return;
            groupKind = row.category;
        }
        ry::GameObject* button = action_button::Spawn(scene, *templates.button, *group, row, true);
        // A button that could not be made is left out of the map, so ButtonOf returns null for its
        // action.
        if (!button) continue;
        action_button::Hook(*button, category, row.actionId, handlers);
        dictButtonsActionUI[{category, row.actionId}] = button;
    }
    closeGroup();
    float spacing = 0;
    if (auto* layout = content->GetComponent<ry::VerticalLayoutGroup>()) spacing = layout->spacing;
    // Spacing lies only between groups, one gap fewer than there are groups. Groups of 3 and 4
    // buttons with a spacing of 10 give 156 + 272 + 10 = 438.
    if (groups > 1) contentHeight += spacing * static_cast<float>(groups - 1);
    if (auto* rect = content->GetComponent<ry::RectTransform>()) rect->SetSizeWithCurrentAnchors(1, contentHeight);
    contentHeights_[category] = contentHeight;
    dictMenuActionBars[category] = menu;
    menu->SetActive(false);
}

// A category that has no menu leaves all of them hidden.
void ActionMenu::ShowOnly(CategoryItemType category) {
    for (auto& [c, menu] : dictMenuActionBars)
        if (menu) menu->SetActive(c == category);
}

ry::GameObject* ActionMenu::MenuOf(CategoryItemType category) const {
    auto it = dictMenuActionBars.find(category);
    return it == dictMenuActionBars.end() ? nullptr : it->second.Get();
}

float ActionMenu::ContentHeightOf(CategoryItemType category) const {
    auto it = contentHeights_.find(category);
    return it == contentHeights_.end() ? 0.0f : it->second;
}

ry::GameObject* ActionMenu::ButtonOf(CategoryItemType category, ActionObjectType action) const {
    auto it = dictButtonsActionUI.find({category, action});
    return it == dictButtonsActionUI.end() ? nullptr : it->second.Get();
}

bool ActionMenu::Marker(CategoryItemType category, ActionObjectType action) const {
    return action_button::Marker(ButtonOf(category, action));
}

void ActionMenu::SetMarker(CategoryItemType category, ActionObjectType action, bool on) {
    // ButtonOf may give null here, which the marker helper ignores, so callers need not check that
    // the category has the action.
    action_button::SetMarker(ButtonOf(category, action), on);
}

void ActionMenu::MarkersOff(CategoryItemType category) {
    for (auto& [key, button] : dictButtonsActionUI)
        if (key.first == category) action_button::SetMarker(button.Get(), false);
}

void ActionMenu::AllMarkersOff() {
    for (auto& [key, button] : dictButtonsActionUI) action_button::SetMarker(button.Get(), false);
}

}  // namespace game
