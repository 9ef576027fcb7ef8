// The sandbox's life (wake, enter and leave a map, clear), its registries,
// deletion and undo, and the target searches. Spawning is in gameplay_spawn.cpp,
// touches in gameplay_touch.cpp, connectors in gameplay_connect.cpp.

#include "game/sandbox/gameplay_mgr.hpp"

#include <functional>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/physics/joints.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/platform/screen.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/resources/instantiate.hpp"
#include "game/core/config/game_config.hpp"
#include "game/core/config/layermask_config.hpp"
#include "game/core/game_events.hpp"
#include "game/core/general_variables.hpp"
#include "game/core/prefabs_mgr.hpp"
#include "game/core/simple_pool.hpp"
#include "game/core/utilities.hpp"
#include "game/objects/i_general_object.hpp"
#include "game/objects/i_live_object.hpp"
#include "game/objects/item_stand_ins.hpp"
#include "game/sandbox/sandbox_items.hpp"
#include "game/sandbox/selection_rectangle.hpp"
#include "game/services/game_event_log.hpp"
#include "game/shell/game_mgr.hpp"

namespace game {

GameplayMgr::GameplayMgr() = default;
GameplayMgr::~GameplayMgr() = default;

// --- creation ------------------------------------------------------------------------

void GameplayMgr::Awake() {
    configLayerHuman[0] = LayermaskConfig::LayerOf(LayermaskConfig::Layer_Human);
    for (size_t i = 0; i < LayermaskConfig::kNumberedHumanLayers.size(); ++i)
        configLayerHuman[i + 1] = LayermaskConfig::LayerOf(LayermaskConfig::kNumberedHumanLayers[i]);
    layerHumanAvailables.assign(std::begin(configLayerHuman), std::end(configLayerHuman));

    if (GameMgr::instance) GameMgr::instance->gameplayMgr = this;
    if (ry::Screen::Height() > 0)
        screenRatio = static_cast<float>(ry::Screen::Width()) / static_cast<float>(ry::Screen::Height());

    // The drag anchor: items held by the finger are pulled towards it.
    ry::GameObject* target = scene().CreateObject("target", &gameObject());
    auto* body = target->AddComponent<ry::RigidBody>();
    body->SetBodyType(ry::BodyType::Kinematic);
    rigiTarget = body;

    if (GameMgr::instance && GameMgr::instance->mainCamera) mainCam = GameMgr::instance->mainCamera;
    if (!mainCam)
        if (ry::GameObject* go = scene().Find("Main Camera")) mainCam = go->GetComponent<ry::Camera>();
    if (ry::GameObject* go = scene().Find("camStatic")) camStatic = go->GetComponent<ry::Camera>();
    if (!mainCam || !camStatic) ry::LogError("sandbox: the scene has no \"Main Camera\" or \"camStatic\" camera");
    if (mainCam && camStatic) camStatic->SetOrthographicSize(mainCam->orthographicSize());

    CreateRectangleSelection();

    // The items' own search hook goes to the real search from now on.
    ItemStandIns::Get().findNearestLiveObject = [](ry::GameObject& from, float range) -> ry::GameObject* {
        GameplayMgr* self = GameMgr::instance ? GameMgr::instance->gameplayMgr.Get() : nullptr;
        return self ? self->FindNearestLiveObject(from, range, nullptr, true, false) : nullptr;
    };
}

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
    rectangeMultilSelect = rect->GetComponent<ry::SpriteRenderer>();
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
    ItemStandIns::Get().findNearestLiveObject = nullptr;
}

// Desktop comforts: Ctrl+Z undoes, Delete deletes the selection.
void GameplayMgr::InstallKeyHandlers() {
    ry::Input* input = scene().FindSystem<ry::Input>();
    if (!input || keyToken_) return;
    keyToken_ = input->AddKeyHandler([this](const ry::KeyPress& key) {
        if (!inGame) return;
        if (key.modifiers.ctrl && key.key == ry::Key::Z) Undo();
        else if (key.key == ry::Key::Delete) DestroyObjectSelected();
    });
}

void GameplayMgr::RemoveKeyHandlers() {
    if (!keyToken_) return;
    if (ry::Input* input = scene().FindSystem<ry::Input>()) input->RemoveKeyHandler(keyToken_);
    keyToken_ = 0;
}

// --- scene flow ----------------------------------------------------------------------

void GameplayMgr::EnterGame(int indexMap) {
    ++enterCount;
    lastMap = indexMap;
    LeaveMap();

    goMap = nullptr;
    auto map = EnumFromNumber<MapName>(indexMap);
    if (!map) {
        ry::LogError("sandbox: there is no map number " + std::to_string(indexMap) + "; the sandbox opens empty");
    } else if (GameMgr::instance && GameMgr::instance->prefabMgr) {
        goMap = SimplePool::Spawn(GameMgr::instance->prefabMgr->GetPrefab(*map), {0, 0}, 0);
        if (!goMap) ry::LogError("sandbox: map " + EnumToString(*map) + " has no template; the sandbox opens empty");
    }
    ComputeMapBounds();

    inGame = true;
    ResetGestureRecord();
    touchRoutine_ = StartRoutine(IeTouchRoutine());
    ry::LogInfo("sandbox: enter map " + std::to_string(indexMap));
}

void GameplayMgr::ComputeMapBounds() {
    ry::Bounds extent;
    extent.Encapsulate(ry::Vec2{0, 0});
    if (goMap) {
        if (auto* world = ry::PhysicsWorld::Of(scene())) world->SyncTransforms();
        for (ry::Collider* c : goMap->GetComponentsInChildren<ry::Collider>()) extent.Encapsulate(c->bounds());
    }
    minBoundMap = extent.min;
    maxBoundMap = extent.max;
}

void GameplayMgr::ResetGame() {
    ++resetCount;
    LeaveMap();
    ry::LogInfo("sandbox: reset");
}

void GameplayMgr::LeaveMap() {
    if (GameMgr::instance && GameMgr::instance->generalVariables) {
        GameMgr::instance->generalVariables->isPauseGame = false;
        GameMgr::instance->generalVariables->isSlowMotion = false;
    }
    UltilsFuntion::ChangeTimeScale(1);

    ClearEverything();

    itemSelected = ObjectID::None;
    livingObjects.clear();
    allObjects.clear();
    humanLayerOwners_.clear();
    objectSelected = nullptr;
    multilObjectSelected.clear();

    isCamFollowingObject = false;
    StopAllRoutines();  // the touch routine, the camera follow and a pending drag-out wait
    corouCamFollow = {};
    touchRoutine_ = {};
    DestroyDragJoint();
    HideRectangleSelection();
    inGame = false;

    if (lineConnectPreview) SimplePool::Despawn(lineConnectPreview.Get());
    lineConnectPreview = nullptr;
    resultPointerDown = HandPointerDownResult::None;
    if (objectDrag_) ry::Destroy(objectDrag_.Get());
    objectDrag_ = nullptr;

    if (goMap) SimplePool::Despawn(goMap.Get());
    goMap = nullptr;
}

void GameplayMgr::ClearEverything() {
    for (auto& entry : allObjects)
        if (Exists(entry)) ry::Destroy(entry.Get());
    layerHumanAvailables.assign(std::begin(configLayerHuman), std::end(configLayerHuman));
    if (GameMgr::instance && GameMgr::instance->gameEvents) GameEvents::Raise(GameMgr::instance->gameEvents->onResetGame);
}

// --- item menu -----------------------------------------------------------------------

void GameplayMgr::ClickItem(CategoryItemType categoryItem, ObjectID id) {
    categorySelected = categoryItem;
    itemSelected = id;
}

void GameplayMgr::OnPointerDownItem(ObjectID id) {
    resultPointerDown = HandPointerDownResult::ItemUI;
    objectID = id;
}

void GameplayMgr::OnPointerUpItem(ObjectID) {}

// --- registries ----------------------------------------------------------------------

bool GameplayMgr::Exists(const ry::Ref<ry::GameObject>& entry) {
    ry::GameObject* go = entry.Get();
    return go && !go->IsBeingDestroyed();
}

void GameplayMgr::AddObjectToList(ry::GameObject& go) { allObjects.emplace_back(&go); }

int GameplayMgr::CountObjectInMap(ObjectID id) const {
    int n = 0;
    for (const auto& entry : allObjects)
        if (Exists(entry))
            if (IGeneralObject* item = RegisteredItemOf(*entry); item && item->GetObjectId() == id) ++n;
    return n;
}

int GameplayMgr::CountObjectInmapOfCategory(CategoryItemType categoryItemType) const {
    int n = 0;
    for (const auto& entry : allObjects)
        if (Exists(entry))
            if (IGeneralObject* item = RegisteredItemOf(*entry); item && item->GetCategoryItem() == categoryItemType) ++n;
    return n;
}

int GameplayMgr::HumanLayerOf(const ry::GameObject& human) const {
    for (const auto& [owner, layer] : humanLayerOwners_)
        if (owner.Get() == &human) return layer;
    return -1;
}

void GameplayMgr::ReturnHumanLayer(int layer) {
    // Only the sandbox's own human layers go back: a human that joined a team sits
    // on a team layer, which must never become a free human layer.
    if (std::find(std::begin(configLayerHuman), std::end(configLayerHuman), layer) == std::end(configLayerHuman)) return;
    if (std::find(layerHumanAvailables.begin(), layerHumanAvailables.end(), layer) != layerHumanAvailables.end()) return;
    layerHumanAvailables.push_back(layer);
}

void GameplayMgr::RemoveFromLists(ry::GameObject* go, bool alsoLiving) {
    auto drop = [go](std::vector<ry::Ref<ry::GameObject>>& list) {
        list.erase(std::remove_if(list.begin(), list.end(), [go](const auto& r) { return r.Get() == go; }), list.end());
    };
    drop(allObjects);
    if (alsoLiving) drop(livingObjects);
}

void GameplayMgr::DestroyObjectSelected() {
    for (auto& entry : multilObjectSelected) {
        if (!Exists(entry)) continue;
        ry::GameObject* go = entry.Get();
        // A body part stands for its whole human; clothes for their clothes item.
        ry::GameObject* root = RegisteredRootOf(*go);
        if (!root) root = go;
        IGeneralObject* item = ItemInterfaceOf(*root);
        const bool human = item && GameConfig::IsHuman(item->GetObjectId());
        if (human) ReturnHumanLayer(HumanLayerOf(*root));
        GameEventLog::Emit("itemDeleted", {{"objectID", ObjectName(*root)}});
        // Only a human leaves the living list; anything else (the alien too) stays
        // there as a dead entry, as after an undo or a clear.
        RemoveFromLists(root, human);
        ry::Destroy(root);
    }
    multilObjectSelected.clear();
    objectSelected = nullptr;
}

void GameplayMgr::Undo() {
    ClearMultilSelected();
    while (!allObjects.empty() && !Exists(allObjects.back())) allObjects.pop_back();
    if (allObjects.empty()) return;
    ry::GameObject* last = allObjects.back().Get();
    if (IGeneralObject* item = RegisteredItemOf(*last); item && GameConfig::IsHuman(item->GetObjectId()))
        ReturnHumanLayer(HumanLayerOf(*last));
    GameEventLog::Emit("undo", {{"objectID", ObjectName(*last)}});
    allObjects.pop_back();
    ry::Destroy(last);
}

ry::GameObject* GameplayMgr::RegisteredRootOf(ry::GameObject& go) const {
    for (ry::GameObject* o = &go; o; o = o->parent())
        for (const auto& entry : allObjects)
            if (entry.Get() == o) return o;
    return nullptr;
}

// --- target searches -----------------------------------------------------------------

namespace {

float PlaneDistance(const ry::GameObject& a, const ry::GameObject& b) { return ry::Distance(a.position(), b.position()); }

}  // namespace

ry::GameObject* GameplayMgr::NearestLiving(ry::GameObject& trTarget, float radius, ry::GameObject* excludeObj,
                                           const std::function<bool(ry::GameObject&, ILiveObject*)>& accept) const {
    ry::GameObject* best = nullptr;
    for (const auto& entry : livingObjects) {
        if (!Exists(entry) || entry.Get() == excludeObj) continue;
        ry::GameObject& candidate = *entry;
        const float d = PlaneDistance(candidate, trTarget);
        if (d > radius || !accept(candidate, candidate.GetComponent<ILiveObject>())) continue;
        best = &candidate;
        radius = d;
    }
    return best;
}

ry::GameObject* GameplayMgr::FindNearestLiveObject(ry::GameObject& trTarget, float radius, ry::GameObject* excludeObj,
                                                   bool isLiving, bool isFront) const {
    return NearestLiving(trTarget, radius, excludeObj, [&](ry::GameObject& candidate, ILiveObject* live) {
        if (isLiving && live && live->IsDied()) return false;
        // In front: on the side the target faces (the sign of its x scale).
        return !isFront || (candidate.position().x - trTarget.position().x) * trTarget.lossyScale().x > 0;
    });
}

ry::GameObject* GameplayMgr::FindNearestLiveObject(ry::GameObject& trTarget, float radius, ry::GameObject* excludeObj,
                                                   TeamLivingType originTeam, bool isLiving) const {
    return NearestLiving(trTarget, radius, excludeObj, [&](ry::GameObject&, ILiveObject* live) {
        if (isLiving && live && live->IsDied()) return false;
        const TeamLivingType team = live ? live->GetTeamType() : TeamLivingType::None;
        return originTeam == TeamLivingType::None || team != originTeam;
    });
}

ry::GameObject* GameplayMgr::FindNearestHuman(ry::GameObject& trTarget, float radius) const {
    ry::GameObject* nearest = nullptr;
    ry::GameObject* nearestAlive = nullptr;
    float radiusAny = radius;
    float radiusAlive = radius;
    for (const auto& entry : livingObjects) {
        if (!Exists(entry)) continue;
        IGeneralObject* item = ItemInterfaceOf(*entry);
        if (!item || !GameConfig::IsHuman(item->GetObjectId())) continue;
        const float d = PlaneDistance(*entry, trTarget);
        if (d <= radiusAny) {
            nearest = entry.Get();
            radiusAny = d;
        }
        ILiveObject* live = entry->GetComponent<ILiveObject>();
        if (d <= radiusAlive && !(live && live->IsDied())) {
            nearestAlive = entry.Get();
            radiusAlive = d;
        }
    }
    return nearestAlive ? nearestAlive : nearest;
}

ry::GameObject* GameplayMgr::FindObjectNearest(ObjectID id, ry::Vec2 posTarget, float radius) const {
    auto* world = ry::PhysicsWorld::Of(scene());
    if (!world) return nullptr;
    ry::GameObject* best = nullptr;
    for (ry::Collider* c : world->OverlapCircle(posTarget, radius, {.layerMask = LayermaskConfig::maskCanSelect()})) {
        IGeneralObject* item = c->gameObject().GetComponentInParent<IGeneralObject>();
        if (!item || item->GetObjectId() != id) continue;
        const ry::Vec2 d = c->gameObject().position() - posTarget;
        const float dist = std::sqrt(d.x * d.x + d.y * d.y);
        if (dist < radius) {
            best = &c->gameObject();
            radius = dist;
        }
    }
    return best;
}

// --- holding -------------------------------------------------------------------------

void GameplayMgr::ForceDropObject() {
    if (!relativeJointHoldObject) return;
    DestroyDragJoint();
    resultPointerDown = HandPointerDownResult::None;
}

void GameplayMgr::OnPauseGame() { DestroyDragJoint(); }

void GameplayMgr::DestroyDragJoint() {
    if (relativeJointHoldObject) ry::Destroy(relativeJointHoldObject.Get());
    relativeJointHoldObject = nullptr;
}

std::optional<ry::RaycastHit> GameplayMgr::CheckCastObject(ry::Vec2 posCast) const {
    auto* world = ry::PhysicsWorld::Of(scene());
    if (!world) return std::nullopt;
    return world->CircleCast(posCast, kPickRadius, {1, 0}, 0, {.layerMask = LayermaskConfig::maskCanSelect()});
}

}  // namespace game
