#pragma once
// The calls an item makes upwards, to parts above its layer: the gameplay
// screen's small action bar and the sandbox manager's search for the nearest
// living target, plus the item data for scenes without the hub. Each is a
// replaceable hook that does nothing by default; the shell's wiring points the
// bar at the gameplay screen and the sandbox points the search at itself when
// they start (tests install their own hooks).

#include <functional>

#include "game/core/enums/category_item_type.hpp"
#include "game/core/enums/team_living_type.hpp"

namespace ry {
class GameObject;
}

namespace game {

class GameDataMgr;
class IBaseActionObject;

struct ItemStandIns {
    // UIGameplay.ShowMenuMiniAction(category, item) / HideMenuMiniAction().
    std::function<void(CategoryItemType, IBaseActionObject&)> showMenuMiniAction;
    std::function<void()> hideMenuMiniAction;
    // GameplayMgr.FindNearestLiveObject(from, range, no exclusion, living only,
    // not only in front): the root of the nearest living object, or null.
    std::function<ry::GameObject*(ry::GameObject& from, float range)> findNearestLiveObject;
    // GameplayMgr.FindNearestLiveObject(from, range, exclude, team, living
    // only): the nearest living object of another team (any, for None).
    std::function<ry::GameObject*(ry::GameObject& from, float range, ry::GameObject* exclude, TeamLivingType team)>
        findNearestEnemy;
    // GameplayMgr.ForceDropObject() and UIGameplay.HideMenuAction() /
    // HideAllMenuControll(): the finger lets go and the action menus close.
    std::function<void()> forceDropObject;
    std::function<void()> hideMenuAction;
    // The item data items read when created, used while the hub
    // (GameMgr::instance) is not running: tests and tools.
    const GameDataMgr* gameDataMgr = nullptr;

    static ItemStandIns& Get();
    // Back to doing nothing (tests call this in their fixtures).
    static void Reset() { Get() = ItemStandIns{}; }
};

}  // namespace game
