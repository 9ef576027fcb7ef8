// The road of an item from the item menu into the scene: the refusals, the
// human layers, mirroring, the spawn effect, analytics and the tutorial prompts;
// and the powers held under the finger.

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/resources/instantiate.hpp"
#include "game/core/config/game_config.hpp"
#include "game/core/config/layermask_config.hpp"
#include "game/core/prefabs_mgr.hpp"
#include "game/core/simple_pool.hpp"
#include "game/data/game_data_mgr.hpp"
#include "game/data/prefs_mgr.hpp"
#include "game/objects/i_base_action_object.hpp"
#include "game/objects/i_general_object.hpp"
#include "game/objects/i_live_object.hpp"
#include "game/sandbox/gameplay_mgr.hpp"
#include "game/sandbox/sandbox_items.hpp"
#include "game/sandbox/sandbox_stand_ins.hpp"
#include "game/services/analytics_log_mgr.hpp"
#include "game/services/game_event_log.hpp"
#include "game/shell/game_mgr.hpp"

namespace game {

namespace {

void EmitRefused(ObjectID id, const char* reason) {
    GameEventLog::Emit("itemRefused", {{"objectID", EnumToString(id)}, {"reason", reason}});
}

bool StepDone(TutorialType step) { return PrefsMgr::IsShowTutType(step); }

// The item's data row; nullopt (logged) when the item data has none.
std::optional<DataWeapon> RowOf(ObjectID id) {
    // Without a game manager or its item data the result is empty and nothing is logged; the log
    // line is kept for a row that is really absent.
    if (!GameMgr::instance || !GameMgr::instance->gameDataMgr) return std::nullopt;
    std::optional<DataWeapon> row = GameMgr::instance->gameDataMgr->GetDataWeapon(id);
    if (!row) ry::LogError("sandbox: dataItems has no row for " + DescribeEnum(id));
    return row;
}

// The item's template; null when there is none (a key the registry lacks is
// said here, a file it could not use by the registry itself).
const ry::Template* TemplateOf(ObjectID id) {
    PrefabsMgr* prefabs = GameMgr::instance ? GameMgr::instance->prefabMgr.get() : nullptr;
    if (!prefabs) return nullptr;
    if (!prefabs->Contains(EnumKey::Of(id))) {
        ry::LogError("sandbox: no template is registered for " + DescribeEnum(id) + " (no item row names one)");
        return nullptr;
    }
    return prefabs->GetPrefab(id);
}

}  // namespace

// A ray of length 0 tests the point itself, so its direction has no effect. Without a physics
// world the answer is false.
bool GameplayMgr::IsPointInGround(ry::Vec2 pos) const {
    auto* world = ry::PhysicsWorld::Of(scene());
    return world && world->Raycast(pos, {1, 0}, 0, {.layerMask = LayermaskConfig::maskGround()}).has_value();
}

bool GameplayMgr::IsPointInsideMap(ry::Vec2 pos) const {
    // The edges count as inside, so a point exactly on a bound is accepted.
    return pos.x >= minBoundMap_.x && pos.x <= maxBoundMap_.x && pos.y >= minBoundMap_.y && pos.y <= maxBoundMap_.y;
}

// True for ground as well as for anything on the selectable layers. SpawnItemAtPos asks about
// ground separately beforehand so that it can report which of the two was in the way.
bool GameplayMgr::IsPointBlocked(ry::Vec2 pos) const {
    auto* world = ry::PhysicsWorld::Of(scene());
    if (!world) return false;
    if (IsPointInGround(pos)) return true;
    return world->Raycast(pos, {1, 0}, 0, {.layerMask = LayermaskConfig::maskCanSelect()}).has_value();
}

// A screen that has not set the hook counts as flip being off.
bool GameplayMgr::IsFlipOn(CategoryItemType category) const { return screens_.isFlipOn && screens_.isFlipOn(category); }

void GameplayMgr::ShowLimitHuman() {
    if (screens_.showFloatingText)
        screens_.showFloatingText(kLimitHumanMessage);
    else
        ry::LogInfo(std::string("sandbox: ") + kLimitHumanMessage);
}

// Returns null when there is no template, and leaves the refusal event to the callers, which know
// the circumstances. The new object is not registered yet.
ry::GameObject* GameplayMgr::CreateItem(ObjectID id, ry::Vec2 pos, float rotation) {
    const ry::Template* prefab = TemplateOf(id);
    return prefab ? ry::Instantiate(*prefab, scene(), pos, rotation) : nullptr;
}

void GameplayMgr::SpawnItemAtPos(ry::Vec2 pos) {
    if (categorySelected_ == CategoryItemType::Power || categorySelected_ == CategoryItemType::Tool) return;
    if (itemSelected_ == ObjectID::None) return;
    // This test stands before the selection is cleared, so a tap made while the action menu is
    // showing leaves the selection alone.
    if (screens_.isShowingMenuAction && screens_.isShowingMenuAction()) return;
    ClearMultilSelected();

    const ObjectID id = itemSelected_;
    // Items are never created off the map, inside ground or inside another item.
    if (!IsPointInsideMap(pos)) {
        EmitRefused(id, kRefusedOutsideMap);
        return;
    }
    if (IsPointInGround(pos)) {
        EmitRefused(id, "ground");
        return;
    }
    // Ground was ruled out just above, so a block found here comes from the selectable layers and
    // is reported as an item.
    if (IsPointBlocked(pos)) {
        EmitRefused(id, "item");
        return;
    }

    if (GameMgr::instance && GameMgr::instance->prefabMgr)
        SimplePool::Spawn(GameMgr::instance->prefabMgr->GetPrefab(PrefabName::EffectSpawnItem), pos, 0);
    AnalyticsLogMgr::FireBaseLogEvent("DropItem", {{"ItemId", EnumToString(id)}});

    // Without a data row the item is placed unrotated, under the category chosen in the menu.
    float rotation = 0;
    CategoryItemType category = categorySelected_;
    if (auto row = RowOf(id)) {
        rotation = row->rotationSpawnZ;
        category = row->groupType;
    }

    // Living items take their own path because they need a free human layer and have their own
    // tutorial prompts.
    if (GameConfig::IsLivingItem(id)) {
        SpawnLivingItem(id, pos, rotation, category);
        ShowTutorialAfterLiving();
        return;
    }

    ry::GameObject* go = CreateItem(id, pos, rotation);
    if (!go) {
        EmitRefused(id, "template");
        return;
    }
    // The item's own category replaces the one from the data row, and the tutorial rules below use
    // the result. The flip is made before EndDrag, so the item is already mirrored when its
    // placement ends.
    if (IGeneralObject* item = go->GetComponent<IGeneralObject>()) {
        if (IsFlipOn(item->GetCategoryItem()))
            if (auto* action = go->GetComponent<IBaseActionObject>()) action->Flip();
        item->EndDrag();
        category = item->GetCategoryItem();
    }
    if (category == CategoryItemType::Clothes && IsFlipOn(CategoryItemType::Clothes)) {
        // The absolute value makes the mirroring repeatable: an x scale of 2 becomes -2, and one
        // of -2 stays -2 instead of turning back.
        const ry::Vec2 s = go->localScale();
        go->SetLocalScale({-std::fabs(s.x), s.y});
    }
    registry_.Add(*go);
    GameEventLog::Emit("itemSpawned", {{"objectID", EnumToString(id)}, {"x", pos.x}, {"y", pos.y}});
    ShowTutorialAfterItem(category, id);
}

void GameplayMgr::SpawnLivingItem(ObjectID id, ry::Vec2 pos, float rotation, CategoryItemType category) {
    // Checked before anything is created, so a refusal leaves no object to remove, and front()
    // below has a layer to return. The alien needs a free layer to pass here too, although it does
    // not use one up.
    if (registry_.layerHumanAvailables().empty()) {
        ShowLimitHuman();
        EmitRefused(id, kLimitHumanMessage);
        return;
    }
    ry::GameObject* go = CreateItem(id, pos, rotation);
    if (!go) {
        EmitRefused(id, "template");
        return;
    }
    const int layer = registry_.layerHumanAvailables().front();
    ILiveObject* live = go->GetComponent<ILiveObject>();
    // The layer is handed over before the flip and EndDrag, so both run on an object that already
    // has it.
    if (live) live->SetInitLayer(layer);
    if (IsFlipOn(category))
        if (auto* action = go->GetComponent<IBaseActionObject>()) action->Flip();
    if (live) live->EndDrag();
    if (GameConfig::IsHuman(id)) {
        // The alien is handed the layer too but leaves it free.
        registry_.TakeHumanLayer(*go, layer);
    }
    // Living objects go into two lists. The tutorial check that follows a spawn reads the living
    // list, so it has to be filled before SpawnLivingItem returns.
    registry_.AddLiving(*go);
    registry_.Add(*go);
    GameEventLog::Emit("itemSpawned", {{"objectID", EnumToString(id)}, {"x", pos.x}, {"y", pos.y}});
}

// Evaluated even when "Limit Human" stopped the spawn.
void GameplayMgr::ShowTutorialAfterLiving() {
    // At most one prompt per spawn, and a later step is reached only when the earlier branches do
    // not apply. The counts are compared for equality: a third living object no longer triggers
    // the step meant for two.
    if (!StepDone(TutorialType::ShowMenuAction)) {
        SandboxStandIns::ShowTutorial(TutorialType::ShowMenuAction);
    } else if (!StepDone(TutorialType::HumanAutoAttack) && registry_.livingObjects().size() == 2) {
        SandboxStandIns::ShowTutorial(TutorialType::HumanAutoAttack);
    } else if (!StepDone(TutorialType::UsePower) && CountObjectInMap(ObjectID::PlasticMan) == 2) {
        SandboxStandIns::ShowTutorial(TutorialType::UsePower);
    }
}

void GameplayMgr::ShowTutorialAfterItem(CategoryItemType category, ObjectID id) {
    using C = CategoryItemType;
    using T = TutorialType;
    // First match wins.
    struct Rule {
        bool applies;
        TutorialType step;
    };
    // The order of the rows is the priority. The first Material item asks for UseConnectTool;
    // ResizeObject can come up only once that step is done and the material count is exactly 3.
    const Rule rules[] = {
        {category == C::FireArm, T::HoldAndUseMiniBar},
        {category == C::Stabbing, T::HumanHoldWeapon},
        {category == C::Explosive, T::MultilSelect},
        {category == C::Material, T::UseConnectTool},
        {category == C::Material && CountObjectInmapOfCategory(C::Material) == 3, T::ResizeObject},
        {category == C::Chemical, T::ActiveSyringe},
        {category == C::Clothes, T::WearClothes},
        {id == ObjectID::YonduArrow, T::UseYonduArrow},
    };
    for (const Rule& r : rules) {
        // A rule whose step is done is passed over, so a later rule can still win. A YonduArrow
        // gets its own prompt when no category rule ahead of it has a step left to show.
        if (r.applies && !StepDone(r.step)) {
            SandboxStandIns::ShowTutorial(r.step);
            return;
        }
    }
}

// --- powers --------------------------------------------------------------------------

void GameplayMgr::SpawnPowerItemAtPos(ry::Vec2 pos) {
    if (itemSelected_ == ObjectID::None) return;
    float rotation = 0;
    if (auto row = RowOf(itemSelected_)) rotation = row->rotationSpawnZ;
    // The pointer is kept so that FingerMove can turn or move the power while the finger is down
    // and DespawnPowerItem can put it back in the pool.
    itemPowerTemp_ = SimplePool::Spawn(TemplateOf(itemSelected_), pos, rotation);
    // Told apart from items: a power is never registered, saved or undone.
    if (itemPowerTemp_)
        GameEventLog::Emit("powerSpawned", {{"objectID", EnumToString(itemSelected_)}, {"x", pos.x}, {"y", pos.y}});
}

void GameplayMgr::DespawnPowerItem() {
    // Fire and Pull last as long as the finger holds them. For other powers only the pointer is
    // dropped here. The test reads itemSelected_, so it relies on the selection still being the
    // power that was spawned.
    if (itemPowerTemp_ && (itemSelected_ == ObjectID::Fire || itemSelected_ == ObjectID::Pull))
        SimplePool::Despawn(itemPowerTemp_.Get());
    // Cleared in both cases, so a second call in the same gesture, for example from Release and
    // then NoFinger, does nothing.
    itemPowerTemp_ = nullptr;
}

}  // namespace game
