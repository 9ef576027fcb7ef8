// The selection and the hand-off to the action menu. The action menu itself
// belongs to the gameplay screen; until it is built its calls go through the
// sandbox stand-ins.

#include <algorithm>

#include "game/core/config/game_config.hpp"
#include "game/core/game_events.hpp"
#include "game/objects/i_base_action_object.hpp"
#include "game/objects/i_general_object.hpp"
#include "game/sandbox/gameplay_mgr.hpp"
#include "game/sandbox/sandbox_stand_ins.hpp"
#include "game/shell/game_mgr.hpp"

namespace game {

bool GameplayMgr::AddToSelection(ry::GameObject& item) {
    if (std::find(multilObjectSelected_.begin(), multilObjectSelected_.end(), &item) != multilObjectSelected_.end())
        return false;
    multilObjectSelected_.emplace_back(&item);
    return true;
}

bool GameplayMgr::RemoveFromSelection(const ry::GameObject& item) {
    auto it = std::find(multilObjectSelected_.begin(), multilObjectSelected_.end(), &item);
    if (it == multilObjectSelected_.end()) return false;
    multilObjectSelected_.erase(it);
    return true;
}

void GameplayMgr::ClearMultilSelected() {
    for (auto& entry : multilObjectSelected_)
        if (ItemRegistry::Exists(entry))
            if (IGeneralObject* item = entry->GetComponent<IGeneralObject>()) item->HideHighLight();
    multilObjectSelected_.clear();
}

void GameplayMgr::ShowMenuActionSingleObject() {
    if (!ItemRegistry::Exists(objectSelected_)) return;
    IGeneralObject* item = objectSelected_->GetComponent<IGeneralObject>();
    if (!item) return;
    item->ShowHighLight(GameConfig::ColorHighlightYellow.ToColor());
    const CategoryItemType category = item->GetCategoryItem();
    if (category == CategoryItemType::Power || category == CategoryItemType::Tool) return;
    SandboxStandIns::ShowMenuAction(category);
    if (GameMgr::instance && GameMgr::instance->gameEvents)
        GameEvents::Raise(GameMgr::instance->gameEvents->onHideRangeAttack);
    if (category == CategoryItemType::Living)
        if (auto* action = objectSelected_->GetComponent<IBaseActionObject>()) action->CheckAutoAttack();
}

void GameplayMgr::ShowMenuActionMultilObject() {
    if (multilObjectSelected_.empty()) return;
    const auto& ranks = GameConfig::PriorityMenuActionCategory();
    CategoryItemType current = CategoryItemType::Material;
    for (auto& entry : multilObjectSelected_) {
        if (!ItemRegistry::Exists(entry)) continue;
        IGeneralObject* item = entry->GetComponent<IGeneralObject>();
        if (!item) continue;
        const CategoryItemType category = item->GetCategoryItem();
        auto rank = ranks.find(category);
        if (rank == ranks.end()) continue;  // Power and Tool have no menu
        if (rank->second >= ranks.at(current)) {
            current = category;
            objectSelected_ = entry;
        }
        if (category == CategoryItemType::Living)
            if (auto* action = entry->GetComponent<IBaseActionObject>()) action->CheckAutoAttack();
    }
    SandboxStandIns::ShowMenuAction(current);
}

void GameplayMgr::DoubleClickInSpace() {
    ClearMultilSelected();
    SandboxStandIns::HideMenus();
}

}  // namespace game
