// The sandbox's life (wake, enter and leave a map, clear), deletion and undo,
// and the target searches. Spawning is in gameplay_spawn.cpp, gestures in
// gameplay_touch.cpp, the selection in gameplay_selection.cpp.

#include "game/sandbox/gameplay_mgr.hpp"

#include <string>

#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/joints.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/platform/screen.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/resources/instantiate.hpp"
#include "game/characters/clothes_part_controller.hpp"
#include "game/core/config/game_config.hpp"
#include "game/core/config/layermask_config.hpp"
#include "game/core/game_events.hpp"
#include "game/core/general_variables.hpp"
#include "game/core/prefabs_mgr.hpp"
#include "game/core/simple_pool.hpp"
#include "game/core/time_control.hpp"
#include "game/core/utilities.hpp"
#include "game/objects/i_general_object.hpp"
#include "game/sandbox/sandbox_items.hpp"
#include "game/sandbox/selection_rectangle.hpp"
#include "game/sandbox/target_search.hpp"
#include "game/services/game_event_log.hpp"
#include "game/shell/game_mgr.hpp"

namespace game {

namespace {

// The clothes item a piece belongs to, or null for anything else.
ry::GameObject* ClothesItemOf(ry::GameObject& go) {
    auto* piece = go.GetComponent<ClothesPartController>();
    return piece ? piece->GetparentControll() : nullptr;
}

}  // namespace

GameplayMgr::GameplayMgr() = default;
GameplayMgr::~GameplayMgr() = default;

// --- creation ------------------------------------------------------------------------

void GameplayMgr::Awake() {
    registry_.SetUpHumanLayers();

    if (GameMgr::instance) GameMgr::instance->gameplayMgr = this;
    if (ry::Screen::Height() > 0)
        screenRatio_ = static_cast<float>(ry::Screen::Width()) / static_cast<float>(ry::Screen::Height());

    // The drag anchor: items held by the finger are pulled towards it.
    ry::GameObject* target = scene().CreateObject("target", &gameObject());
    auto* body = target->AddComponent<ry::RigidBody>();
    body->SetBodyType(ry::BodyType::Kinematic);
    rigiTarget_ = body;

    if (GameMgr::instance && GameMgr::instance->mainCamera) mainCam_ = GameMgr::instance->mainCamera;
    if (!mainCam_)
        if (ry::GameObject* go = scene().Find("Main Camera")) mainCam_ = go->GetComponent<ry::Camera>();
    if (ry::GameObject* go = scene().Find("camStatic")) camStatic_ = go->GetComponent<ry::Camera>();
    if (!mainCam_ || !camStatic_) ry::LogError("sandbox: the scene has no \"Main Camera\" or \"camStatic\" camera");
    StartRoutine(IeBuildMapsAhead());
    if (mainCam_ && camStatic_) camStatic_->SetOrthographicSize(mainCam_->orthographicSize());
    gestures_.SetWorldMapping([this](ry::Vec2 screen) { return ToWorld(mainCam_.Get(), screen); });
    gestures_.SetOverUITest([this](int index) { return IsOverUI(index); });

    CreateRectangleSelection();

    // The items' calls upwards reach this sandbox from now on.
    InstallItemHooks();
}

// Builds the selection rectangle once and leaves it switched off until a selection needs it.
// Without a template rectangleObject_ stays null, so rectController() returns null and its callers
// must check for that.
void GameplayMgr::CreateRectangleSelection() {
    const ry::Template* prefab = nullptr;
    if (GameMgr::instance && GameMgr::instance->prefabMgr)
        prefab = GameMgr::instance->prefabMgr->GetPrefab(PrefabName::RectangeMultilSelect);
    ry::GameObject* rect = prefab ? ry::Instantiate(*prefab, scene(), &gameObject()) : nullptr;
    if (!rect) {
        ry::LogError("sandbox: no selection rectangle template; rectangle selection is off");
        return;
    }
    rectangleObject_ = rect;
    rectangeMultilSelect_ = rect->GetComponent<ry::SpriteRenderer>();
    if (auto* controller = rect->GetComponent<RectMultilSelectController>()) controller->isIgnoreTrigger = true;
    rect->SetActive(false);
}

RectMultilSelectController* GameplayMgr::rectController() const {
    return rectangleObject_ ? rectangleObject_->GetComponent<RectMultilSelectController>() : nullptr;
}

void GameplayMgr::OnEnable() {
    if (GameMgr::instance && GameMgr::instance->gameEvents) {
        pauseToken_ = GameMgr::instance->gameEvents->onPauseGame.Add([this] { OnPauseGame(); });
        resumeToken_ = GameMgr::instance->gameEvents->onResumeGame.Add([] {});
    }
    InstallKeyHandlers();
}

void GameplayMgr::OnDisable() {
    if (GameMgr::instance && GameMgr::instance->gameEvents) {
        GameMgr::instance->gameEvents->onPauseGame.Remove(pauseToken_);
        GameMgr::instance->gameEvents->onResumeGame.Remove(resumeToken_);
    }
    pauseToken_ = resumeToken_ = 0;
    RemoveKeyHandlers();
}

void GameplayMgr::OnDestroy() {
    if (GameMgr::instance && GameMgr::instance->gameplayMgr == this) GameMgr::instance->gameplayMgr = nullptr;
    RemoveItemHooks();
}

// Desktop comforts: Ctrl+Z undoes, Delete deletes the selection, a right click
// on an item opens its action menu.
void GameplayMgr::InstallKeyHandlers() {
    ry::Input* input = scene().FindSystem<ry::Input>();
    // A non-zero keyToken_ means the handlers are in place, so enabling twice does not make one
    // key press undo two items.
    if (!input || keyToken_) return;
    keyToken_ = input->AddKeyHandler([this](const ry::KeyPress& key) {
        // Keys do nothing while no map is open, when there is nothing to undo or delete.
        if (!inMap()) return;
        if (key.modifiers.ctrl && key.key == ry::Key::Z) Undo();
        else if (key.key == ry::Key::Delete) DestroyObjectSelected();
    });
    secondaryClickToken_ = input->AddSecondaryClickHandler([this](ry::Vec2 screen) { OpenMenuUnder(screen); });
}

void GameplayMgr::RemoveKeyHandlers() {
    if (!keyToken_) return;
    if (ry::Input* input = scene().FindSystem<ry::Input>()) {
        input->RemoveKeyHandler(keyToken_);
        input->RemoveSecondaryClickHandler(secondaryClickToken_);
    }
    keyToken_ = secondaryClickToken_ = 0;
}

// --- scene flow ----------------------------------------------------------------------

void GameplayMgr::EnterGame(int indexMap) {
    // Leaving first also covers going straight from one map to another: the old items, routines
    // and map are gone before the new map appears.
    LeaveMap();

    // A bad number or a missing template is logged but does not stop the entry: openMap_ is still
    // set and touches still work, just without a map object.
    auto map = EnumFromNumber<MapName>(indexMap);
    if (!map) {
        ry::LogError("sandbox: there is no map number " + std::to_string(indexMap) + "; the sandbox opens empty");
    } else if (GameMgr::instance && GameMgr::instance->prefabMgr) {
        goMap_ = SimplePool::Spawn(GameMgr::instance->prefabMgr->GetPrefab(*map), {0, 0}, 0);
        if (!goMap_) ry::LogError("sandbox: map " + EnumToString(*map) + " has no template; the sandbox opens empty");
    }
    // Has to follow the spawn, since it measures the colliders of goMap_.
    ComputeMapBounds();

    openMap_ = indexMap;
    ResetTouchTargets();
    // Started anew for each map, because LeaveMap stops every routine of this manager.
    touchRoutine_ = StartRoutine(IeTouchRoutine());
    ry::LogInfo("sandbox: enter map " + std::to_string(indexMap));
}

ry::Routine GameplayMgr::IeBuildMapsAhead() {
    // A map is big (art, ground, walls): building one when Play is pressed would
    // stall that frame. Each is built into its pool a frame apart while the
    // loading picture shows, and entering a map only switches one on.
    for (int i = 0; auto map = EnumFromNumber<MapName>(i); ++i) {
        // The wait comes before the first build too, so Awake itself never pays for a map. The
        // loop ends at the first number that is no MapName, so map numbers must run from 0 without
        // gaps. LeaveMap stops this routine as well, which cuts the building short if a map is
        // entered early.
        co_await ry::NextFrame();
        if (GameMgr::instance && GameMgr::instance->prefabMgr)
            SimplePool::Preload(GameMgr::instance->prefabMgr->GetPrefab(*map), 1);
    }
}

void GameplayMgr::ComputeMapBounds() {
    ry::Bounds extent;
    // The origin is part of the extent whatever the map holds: colliders spanning x from 3 to 40
    // give bounds from 0 to 40. With no map this point is all that goes in.
    extent.Encapsulate(ry::Vec2{0, 0});
    if (goMap_) {
        // The map has only just been placed, so the physics world must take over its transforms
        // before collider bounds are read.
        if (auto* world = ry::PhysicsWorld::Of(scene())) world->SyncTransforms();
        for (ry::Collider* c : goMap_->GetComponentsInChildren<ry::Collider>()) extent.Encapsulate(c->bounds());
    }
    minBoundMap_ = extent.min;
    maxBoundMap_ = extent.max;
}

void GameplayMgr::ResetGame() {
    LeaveMap();
    ry::LogInfo("sandbox: reset");
}

// Takes the sandbox back to having no map open. EnterGame calls it even when none is, so each
// object is checked before it is released. Anything new that lives only as long as a map has to be
// released here too.
void GameplayMgr::LeaveMap() {
    if (GameMgr::instance && GameMgr::instance->generalVariables && GameMgr::instance->gameEvents)
        TimeControl::BackToNormalSpeed(*GameMgr::instance->gameEvents, *GameMgr::instance->generalVariables);
    else
        UltilsFuntion::ChangeTimeScale(1);

    // Must come before registry_.Clear(), which drops the lists that name the objects to destroy.
    ClearEverything();

    itemSelected_ = ObjectID::None;
    registry_.Clear();
    objectSelected_ = nullptr;
    multilObjectSelected_.clear();

    isCamFollowingObject_ = false;
    StopAllRoutines();  // the touch routine, the camera follow and a pending drag-out wait
    // Both handles name routines that were just stopped; left as they were, the next camera follow
    // would try to stop one of them again.
    corouCamFollow_ = {};
    touchRoutine_ = {};
    DestroyDragJoint();
    HideRectangleSelection();
    // -1 stands for no open map, as map numbers start at 0.
    openMap_ = -1;

    if (lineConnectPreview_) SimplePool::Despawn(lineConnectPreview_.Get());
    lineConnectPreview_ = nullptr;
    resultPointerDown_ = HandPointerDownResult::None;
    if (touch_.objectDrag) ry::Destroy(touch_.objectDrag.Get());
    touch_.objectDrag = nullptr;

    // The map goes back to its pool and is not destroyed, so entering it again need not build it
    // anew.
    if (goMap_) SimplePool::Despawn(goMap_.Get());
    goMap_ = nullptr;
}

void GameplayMgr::ClearEverything() {
    // The human layers are refilled in one go after the items are destroyed, where single
    // deletions return them one at a time. Listeners hear of the reset last, once both are done.
    registry_.DestroyAll();
    registry_.RefillHumanLayers();
    if (GameMgr::instance && GameMgr::instance->gameEvents) GameEvents::Raise(GameMgr::instance->gameEvents->onResetGame);
}

// --- item menu -----------------------------------------------------------------------

void GameplayMgr::ClickItem(CategoryItemType categoryItem, ObjectID id) {
    categorySelected_ = categoryItem;
    itemSelected_ = id;
}

// Only notes what was pressed; nothing is spawned here.
void GameplayMgr::OnPointerDownItem(ObjectID id) {
    resultPointerDown_ = HandPointerDownResult::ItemUI;
    objectID_ = id;
}

void GameplayMgr::OnPointerUpItem(ObjectID) {}

// --- deletion and undo ---------------------------------------------------------------

void GameplayMgr::DestroyObjectSelected() {
    for (auto& entry : multilObjectSelected_) {
        if (!ItemRegistry::Exists(entry)) continue;
        ry::GameObject* go = entry.Get();
        // A body part stands for its whole human; a clothes piece for its
        // clothes item, even worn (when it hangs under the human instead).
        ry::GameObject* root = ClothesItemOf(*go);
        if (!root) root = registry_.RegisteredRootOf(*go);
        // Two pieces of one item (or two parts of one human) delete it once.
        if (root && root->IsBeingDestroyed()) continue;
        RemoveItem(root ? *root : *go, "itemDeleted");
    }
    multilObjectSelected_.clear();
    objectSelected_ = nullptr;
}

// The one way out for deleted and lost items. The object's ID and name are read, and its human
// layer given back, while it still exists; destruction comes last.
void GameplayMgr::RemoveItem(ry::GameObject& root, const char* eventType) {
    IGeneralObject* item = ItemInterfaceOf(root);
    const bool human = item && GameConfig::IsHuman(item->GetObjectId());
    if (human) registry_.ReturnHumanLayerOf(root);
    GameEventLog::Emit(eventType, {{"objectID", ObjectName(root)}});
    // Only a human leaves the living list; anything else (the alien too) stays
    // there as a dead entry, as after an undo or a clear.
    registry_.Remove(&root, human);
    ry::Destroy(&root);
}

// A load dragged hard against a wall can be pushed through it, and then falls
// for ever out of sight beside the map: such an item goes as if deleted. The
// sky is open, so nothing is lost for flying high.
void GameplayMgr::RemoveItemsLostOffTheMap() {
    if (!inMap()) return;
    for (const auto& entry : registry_.allObjects()) {
        ry::GameObject* go = entry.Get();
        // Items already on their way out are skipped so none is removed twice, and so are
        // switched-off ones.
        if (!go || go->IsBeingDestroyed() || !go->activeInHierarchy()) continue;
        const ry::Vec2 p = go->position();
        // Only the left, right and lower sides count. With bounds from -20 to 20 and a margin of
        // 5, an item at x = 25 stays and one at x = 25.1 goes.
        if (p.x >= minBoundMap_.x - kLostMargin && p.x <= maxBoundMap_.x + kLostMargin &&
            p.y >= minBoundMap_.y - kLostMargin)
            continue;
        // The selection may be a part of the lost item, so roots are compared, and it is cleared
        // before its object goes.
        if (ry::GameObject* selected = objectSelected_.Get(); selected && registry_.RegisteredRootOf(*selected) == go)
            ClearMultilSelected();
        RemoveItem(*go, "itemLost");
        return;  // the list has changed; any other lost item goes next frame
    }
}

void GameplayMgr::Undo() {
    // The item about to go may be the selected one, so the selection is dropped first, even when
    // there turns out to be nothing to undo.
    ClearMultilSelected();
    ry::GameObject* last = registry_.LastExisting();
    // Takes one registered object per call. A connector registers its carrier and then its piece,
    // so it needs two undos, the piece going first.
    if (!last) return;
    if (IGeneralObject* item = RegisteredItemOf(*last); item && GameConfig::IsHuman(item->GetObjectId()))
        registry_.ReturnHumanLayerOf(*last);
    GameEventLog::Emit("undo", {{"objectID", ObjectName(*last)}});
    registry_.PopLast();
    ry::Destroy(last);
}

// --- target searches -----------------------------------------------------------------

ry::GameObject* GameplayMgr::FindNearestLiveObject(ry::GameObject& trTarget, float radius, ry::GameObject* excludeObj,
                                                   bool isLiving, bool isFront) const {
    // This overload can limit the search to what lies in front; the next one goes by the
    // searcher's team instead.
    return target_search::NearestLiving(registry_.livingObjects(), trTarget, radius, excludeObj, isLiving, isFront);
}

ry::GameObject* GameplayMgr::FindNearestLiveObject(ry::GameObject& trTarget, float radius, ry::GameObject* excludeObj,
                                                   TeamLivingType originTeam, bool isLiving) const {
    return target_search::NearestEnemy(registry_.livingObjects(), trTarget, radius, excludeObj, originTeam, isLiving);
}

ry::GameObject* GameplayMgr::FindNearestHuman(ry::GameObject& trTarget, float radius) const {
    return target_search::NearestHuman(registry_.livingObjects(), trTarget, radius);
}

ry::GameObject* GameplayMgr::FindObjectNearest(ObjectID id, ry::Vec2 posTarget, float radius) const {
    // Unlike the searches above, this one asks the physics world and not the living list, so it
    // also finds kinds that are not alive. Without a physics world the answer is null.
    auto* world = ry::PhysicsWorld::Of(scene());
    return world ? target_search::NearestOfKind(*world, id, posTarget, radius) : nullptr;
}

// --- holding -------------------------------------------------------------------------

void GameplayMgr::ForceDropObject() {
    // With nothing held the pointer state is left alone, so a press that began on the item menu is
    // not cancelled.
    if (!relativeJointHoldObject_) return;
    DestroyDragJoint();
    resultPointerDown_ = HandPointerDownResult::None;
}

void GameplayMgr::OnPauseGame() { DestroyDragJoint(); }

void GameplayMgr::DestroyDragJoint() {
    // The reference is cleared right after, so a second call does nothing, whether from a pause, a
    // forced drop or leaving the map.
    if (relativeJointHoldObject_) ry::Destroy(relativeJointHoldObject_.Get());
    relativeJointHoldObject_ = nullptr;
}

std::optional<ry::RaycastHit> GameplayMgr::CheckCastObject(ry::Vec2 posCast) const {
    auto* world = ry::PhysicsWorld::Of(scene());
    if (!world) return std::nullopt;
    // A cast of length 0 tests the circle where it stands, so the direction has no effect. The
    // radius lets a finger pick an item it narrowly misses, and only layers in the selectable mask
    // can be hit.
    return world->CircleCast(posCast, kPickRadius, {1, 0}, 0, {.layerMask = LayermaskConfig::maskCanSelect()});
}

}  // namespace game
