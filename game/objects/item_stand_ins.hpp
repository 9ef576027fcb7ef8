#pragma once
// The calls an item makes upwards, to parts above its layer: the gameplay
// screen's small action bar, the sandbox manager's search for the nearest
// living target and its list of items, plus the item data for scenes without
// the hub. Each is a replaceable hook that does nothing by default; the shell's
// wiring points the bar at the gameplay screen and the sandbox points the
// search and the list at itself when they start (tests install their own hooks).

#include <functional>

#include "game/core/enums/category_item_type.hpp"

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
    // GameplayMgr.AddObjectToList(piece): a piece an item breaks into becomes an
    // item of the sandbox, so undo, clear-all and leaving the map take it away.
    std::function<void(ry::GameObject& piece)> addObjectToList;
    // The side panels close when `item` is the sandbox's selected object (an
    // item about to go must not leave its menu open).
    std::function<void(ry::GameObject& item)> hideMenusIfSelected;
    // The item data items read when created, used while the hub
    // (GameMgr::instance) is not running: tests and tools.
    const GameDataMgr* gameDataMgr = nullptr;

    static ItemStandIns& Get();
    // Back to doing nothing (tests call this in their fixtures).
    static void Reset() { Get() = ItemStandIns{}; }
};

}  // namespace game
