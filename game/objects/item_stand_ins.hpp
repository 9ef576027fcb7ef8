#pragma once
// The calls an item makes upwards, to parts above its layer: the gameplay
// screen's small action bar and menus, the sandbox manager's searches (the
// nearest living target, the nearest human, the nearest object of a kind), its
// finger and its list of items, plus the item data for scenes without the hub.
// Each is a replaceable hook that does nothing by default; the shell's wiring
// points the bar and menus at the gameplay screen and the sandbox points the
// searches, the finger and the list at itself when they start (tests install
// their own hooks).

#include <functional>

#include "engine/core/math.hpp"
#include "game/core/enums/category_item_type.hpp"
#include "game/core/enums/object_id.hpp"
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
    // GameplayMgr.FindObjectNearest(id, point, radius): the nearest selectable
    // object of that kind, or null.
    std::function<ry::GameObject*(ObjectID id, ry::Vec2 posTarget, float radius)> findObjectNearest;
    // GameplayMgr.ForceDropObject(): the finger lets go of what it holds.
    std::function<void()> forceDropObject;
    // GameplayMgr.FindNearestHuman(from, range): the root of the nearest living
    // human within range, else of the nearest human, or null.
    std::function<ry::GameObject*(ry::GameObject& from, float range)> findNearestHuman;
    // The same search keeping only objects on the side `from` faces (its x
    // scale's sign), skipping `exclude`.
    std::function<ry::GameObject*(ry::GameObject& from, float range, ry::GameObject* exclude)>
        findNearestLiveObjectInFront;
    // GameplayMgr.AddObjectToList: a piece an item sets loose (a part fallen
    // off a vehicle, a thrown stone) joins the placed items, so Clear, Undo
    // and leaving the map take it away too.
    std::function<void(ry::GameObject& piece)> addObjectToList;
    // UIGameplay.HideMenuAction() + HideAllMenuControll(): the menus of what
    // was selected close.
    std::function<void()> hideActionMenus;
    // The side panels close when `item` is the sandbox's selected object (an
    // item about to go must not leave its menu open).
    std::function<void(ry::GameObject& item)> hideMenusIfSelected;
    // GameplayMgr.FindNearestLiveObject(from, range, exclude, team, living
    // only): the nearest living object of another team (any, for None).
    std::function<ry::GameObject*(ry::GameObject& from, float range, ry::GameObject* exclude, TeamLivingType team)>
        findNearestEnemy;
    // The item data items read when created, used while the hub
    // (GameMgr::instance) is not running: tests and tools.
    const GameDataMgr* gameDataMgr = nullptr;

    static ItemStandIns& Get();
    // Back to doing nothing (tests call this in their fixtures).
    static void Reset() { Get() = ItemStandIns{}; }
};

}  // namespace game
