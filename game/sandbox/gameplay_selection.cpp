// The selection and the hand-off to the action menu, which belongs to the
// gameplay screen and is reached through the screens' hooks.

#include <algorithm>

#include "engine/core/scene.hpp"
#include "engine/ui/ui_system.hpp"
#include "game/characters/base_body_part_controller.hpp"
#include "game/core/config/game_config.hpp"
#include "game/core/game_events.hpp"
#include "game/objects/i_base_action_object.hpp"
#include "game/objects/i_general_object.hpp"
#include "game/sandbox/gameplay_mgr.hpp"
#include "game/sandbox/sandbox_items.hpp"
#include "game/shell/game_mgr.hpp"

namespace game {

// Compares addresses, so an item is in the selection at most once. False means it was already
// there and the list is unchanged.
bool GameplayMgr::AddToSelection(ry::GameObject& item) {
    if (std::find(multilObjectSelected_.begin(), multilObjectSelected_.end(), &item) != multilObjectSelected_.end())
        return false;
    multilObjectSelected_.emplace_back(&item);
    return true;
}

// The result serves as a toggle while the game is paused: true tells TouchDownOnItem to switch the
// highlight off, false tells it to add the item. The highlight itself is left to the caller.
bool GameplayMgr::RemoveFromSelection(const ry::GameObject& item) {
    auto it = std::find(multilObjectSelected_.begin(), multilObjectSelected_.end(), &item);
    if (it == multilObjectSelected_.end()) return false;
    multilObjectSelected_.erase(it);
    return true;
}

void GameplayMgr::ClearMultilSelected() {
    // Entries can outlive their items, so the registry is asked about each one before it is
    // dereferenced. objectSelected_ is left as it was.
    for (auto& entry : multilObjectSelected_)
        if (ItemRegistry::Exists(entry))
            if (IGeneralObject* item = entry->GetComponent<IGeneralObject>()) item->HideHighLight();
    multilObjectSelected_.clear();
}

void GameplayMgr::SelectSingleItem(ry::GameObject& item) {
    if (ItemRegistry::Exists(objectSelected_))
        if (IGeneralObject* old = objectSelected_->GetComponent<IGeneralObject>()) old->HideHighLight();
    // The order matters. The new item may itself be in the old list, and clearing that list hides
    // its highlight, so ShowMenuActionSingleObject comes last and lights it again.
    objectSelected_ = &item;
    ClearMultilSelected();
    AddToSelection(item);
    ShowMenuActionSingleObject();
}

void GameplayMgr::OpenMenuUnder(ry::Vec2 screen) {
    if (!inMap()) return;
    // A point covered by UI belongs to the UI, so nothing behind it is selected.
    if (const ry::UISystem* ui = scene().FindSystem<ry::UISystem>(); ui && ui->Raycast(screen)) return;
    const auto hit = CheckCastObject(ToWorld(mainCam_.Get(), screen));
    ry::GameObject* item = hit && hit->gameObject ? ItemObjectOf(*hit->gameObject) : nullptr;
    if (item) SelectSingleItem(SelectableItemOf(*item));
}

void GameplayMgr::ShowMenuActionSingleObject() {
    if (!ItemRegistry::Exists(objectSelected_)) return;
    IGeneralObject* item = objectSelected_->GetComponent<IGeneralObject>();
    if (!item) return;
    item->ShowHighLight(GameConfig::ColorHighlightYellow.ToColor());
    const CategoryItemType category = item->GetCategoryItem();
    // Power and Tool items keep the highlight set above but open no menu and raise no event.
    if (category == CategoryItemType::Power || category == CategoryItemType::Tool) return;
    if (screens_.showMenuAction) screens_.showMenuAction(category);
    if (GameMgr::instance && GameMgr::instance->gameEvents)
        GameEvents::Raise(GameMgr::instance->gameEvents->onHideRangeAttack);
    if (category == CategoryItemType::Living)
        if (auto* action = objectSelected_->GetComponent<IBaseActionObject>()) action->CheckAutoAttack();
}

void GameplayMgr::ShowMenuActionMultilObject() {
    if (multilObjectSelected_.empty()) return;
    const auto& ranks = GameConfig::PriorityMenuActionCategory();
    // The search starts at Material's rank, so Material must be in the rank table, and a category
    // ranked below it can't take over the menu.
    CategoryItemType current = CategoryItemType::Material;
    for (auto& entry : multilObjectSelected_) {
        if (!ItemRegistry::Exists(entry)) continue;
        IGeneralObject* item = entry->GetComponent<IGeneralObject>();
        if (!item) continue;
        const CategoryItemType category = item->GetCategoryItem();
        auto rank = ranks.find(category);
        if (rank == ranks.end()) continue;  // Power and Tool have no menu
        // Ties go to the later entry. With ranks 1, 3 and 3, the second entry replaces the first
        // and the third replaces the second, so objectSelected_ ends on the third.
        if (rank->second >= ranks.at(current)) {
            current = category;
            objectSelected_ = entry;
        }
        if (category == CategoryItemType::Living)
            if (auto* action = entry->GetComponent<IBaseActionObject>()) action->CheckAutoAttack();
    }
    if (screens_.showMenuAction) screens_.showMenuAction(current);
}

void GameplayMgr::DoubleClickInSpace() {
    ClearMultilSelected();
    if (screens_.hideMenus) screens_.hideMenus();
}

// Selected body parts are reduced to their distinct parent humans: two parts of one human and one
// part of another give 2. When the count is exactly 1 the call also changes objectSelected_, so it
// is not a plain query.
int GameplayMgr::GetTotalHumanSelected() {
    std::vector<ry::GameObject*> humans;
    for (auto& entry : multilObjectSelected_) {
        if (!ItemRegistry::Exists(entry)) continue;
        auto* part = entry->GetComponent<BaseBodyPartController>();
        ry::GameObject* human = part ? part->GetParentObject() : nullptr;
        if (human && std::find(humans.begin(), humans.end(), human) == humans.end()) humans.push_back(human);
    }
    // The human-only actions act on the one human through its root part.
    if (humans.size() == 1) objectSelected_ = humans.front();
    return static_cast<int>(humans.size());
}

}  // namespace game
