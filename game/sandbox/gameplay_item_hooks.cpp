// The hooks items call upwards into the sandbox (see item_stand_ins.hpp): set
// when the sandbox wakes, cleared when it goes. Each goes through the live
// sandbox of the hub, so a hook called after the sandbox is gone does nothing.
#include "game/objects/item_stand_ins.hpp"
#include "game/sandbox/gameplay_mgr.hpp"
#include "game/shell/game_mgr.hpp"

namespace game {
namespace {

GameplayMgr* LiveSandbox() { return GameMgr::instance ? GameMgr::instance->gameplayMgr.Get() : nullptr; }

}  // namespace

void GameplayMgr::InstallItemHooks() {
    ItemStandIns& hooks = ItemStandIns::Get();
    hooks.findNearestLiveObject = [](ry::GameObject& from, float range) -> ry::GameObject* {
        GameplayMgr* self = LiveSandbox();
        return self ? self->FindNearestLiveObject(from, range, nullptr, true, false) : nullptr;
    };
    hooks.findObjectNearest = [](ObjectID id, ry::Vec2 posTarget, float radius) -> ry::GameObject* {
        GameplayMgr* self = LiveSandbox();
        return self ? self->FindObjectNearest(id, posTarget, radius) : nullptr;
    };
    hooks.findNearestEnemy = [](ry::GameObject& from, float range, ry::GameObject* exclude,
                                TeamLivingType team) -> ry::GameObject* {
        GameplayMgr* self = LiveSandbox();
        return self ? self->FindNearestLiveObject(from, range, exclude, team, true) : nullptr;
    };
    hooks.findNearestHuman = [](ry::GameObject& from, float range) -> ry::GameObject* {
        GameplayMgr* self = LiveSandbox();
        return self ? self->FindNearestHuman(from, range) : nullptr;
    };
    hooks.findNearestLiveObjectInFront = [](ry::GameObject& from, float range,
                                            ry::GameObject* exclude) -> ry::GameObject* {
        GameplayMgr* self = LiveSandbox();
        return self ? self->FindNearestLiveObject(from, range, exclude, true, true) : nullptr;
    };
    hooks.forceDropObject = [] {
        if (GameplayMgr* self = LiveSandbox()) self->ForceDropObject();
    };
    // Pieces of broken items join the list; an item that goes while selected
    // takes its menus with it.
    hooks.addObjectToList = [](ry::GameObject& piece) {
        if (GameplayMgr* self = LiveSandbox()) self->AddObjectToList(piece);
    };
    hooks.hideMenusIfSelected = [](ry::GameObject& item) {
        GameplayMgr* self = LiveSandbox();
        ry::GameObject* selected = self ? self->objectSelected() : nullptr;
        if (!selected || (selected != &item && !selected->IsChildOf(item))) return;
        if (self->screens().hideMenus) self->screens().hideMenus();
    };
}

void GameplayMgr::RemoveItemHooks() {
    ItemStandIns& hooks = ItemStandIns::Get();
    hooks.findNearestLiveObject = nullptr;
    hooks.findObjectNearest = nullptr;
    hooks.findNearestEnemy = nullptr;
    hooks.findNearestHuman = nullptr;
    hooks.findNearestLiveObjectInFront = nullptr;
    hooks.forceDropObject = nullptr;
    hooks.addObjectToList = nullptr;
    hooks.hideMenusIfSelected = nullptr;
}

}  // namespace game
