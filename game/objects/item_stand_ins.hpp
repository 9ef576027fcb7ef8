#pragma once
// The calls an item makes upwards, to parts above its layer: the gameplay
// screen's small action bar and the sandbox manager's search for the nearest
// living target (and the nearest object of a kind), the finger letting go,
// plus the item data for scenes without the hub. Each is a
// replaceable hook that does nothing by default; the shell's wiring points the
// bar at the gameplay screen and the sandbox points the search at itself when
// they start (tests install their own hooks).

#include <functional>

#include "engine/core/math.hpp"
#include "game/core/enums/category_item_type.hpp"
#include "game/core/enums/object_id.hpp"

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
    // GameplayMgr.FindObjectNearest(id, point, radius): the nearest selectable
    // object of that kind, or null.
    std::function<ry::GameObject*(ObjectID id, ry::Vec2 posTarget, float radius)> findObjectNearest;
    // GameplayMgr.ForceDropObject(): the finger lets go of what it holds.
    std::function<void()> forceDropObject;
    // GameplayMgr.AddObjectToList(go): pieces an item makes itself (casing
    // parts, bomblets) become items the player can select, undo and clear.
    std::function<void(ry::GameObject& go)> addObjectToList;
    // The item data items read when created, used while the hub
    // (GameMgr::instance) is not running: tests and tools.
    const GameDataMgr* gameDataMgr = nullptr;

    static ItemStandIns& Get();
    // Back to doing nothing (tests call this in their fixtures).
    static void Reset() { Get() = ItemStandIns{}; }
};

}  // namespace game
