/*
 * Turns the sandbox's registered objects into a JSON list and emits it as one "snapshot" event.
 * SnapshotItems gives connectors a record of their own; other items get the common fields first,
 * and then the Add helpers fill in more according to the components found on the object. That
 * order matters, since "health" starts as null and a helper replaces it with a number.
 */
#include "game/shell/snapshot_step.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/platform/scenario_actions.hpp"
#include "game/characters/alien_bug_controller.hpp"
#include "game/characters/base_body_part_controller.hpp"
#include "game/characters/base_syringe.hpp"
#include "game/characters/base_clothes.hpp"
#include "game/characters/human_controller.hpp"
#include "game/core/enums/enum_traits.hpp"
#include "game/explosives/casing_part.hpp"
#include "game/explosives/drone_bomb_controller.hpp"
#include "game/explosives/robot_bomb_controller.hpp"
#include "game/explosives/smoke_grenade_controller.hpp"
#include "game/mechanics/tool_connection.hpp"
#include "game/objects/brickwall_controller.hpp"
#include "game/objects/breakable_block.hpp"
#include "game/shell/game_mgr.hpp"
#include "game/objects/i_general_object.hpp"
#include "game/objects/i_live_object.hpp"
#include "game/sandbox/gameplay_mgr.hpp"
#include "game/sandbox/sandbox_items.hpp"
#include "game/services/game_event_log.hpp"

namespace game {

namespace {

nlohmann::json Point(ry::Vec2 p) { return nlohmann::json::array({p.x, p.y}); }

void AddHuman(nlohmann::json& item, HumanController& human) {
    item["health"] = human.Health();
    item["head"] = Point(human.gameObject().position());
    ry::GameObject* lower = human.gameObject().FindRecursive("LowerBody");
    // Without a "LowerBody" child the human's own position is used, so the key is always present
    // and then equals "head".
    item["lowerBody"] = Point(lower ? lower->position() : human.gameObject().position());
    // Each body part without a hinge adds one, except the head, which is left out whatever its
    // hinge. Two hingeless limbs and a hingeless head therefore give 2.
    int lost = 0;
    for (BaseBodyPartController* part : human.BodyParts())
        lost += part->GetBodyType() != BodyType::Head && !part->Hinge();
    item["partsLost"] = lost;
    item["team"] = EnumToString(human.GetTeamType());
    ry::GameObject* weapon = human.HoldingWeapon();
    IGeneralObject* held = weapon ? weapon->GetComponent<IGeneralObject>() : nullptr;
    // Null both for empty hands and for a held object that has no IGeneralObject component.
    item["holding"] = held ? nlohmann::json(EnumToString(held->GetObjectId())) : nlohmann::json(nullptr);
}

// A block that cracks and breaks: its health, how far its cracks have come
// (the wall's looks used so far), and whether it burns.
void AddBlock(nlohmann::json& item, BreakableBlock& block) {
    item["health"] = block.currentHealthValue();
    item["burning"] = block.IsFiring();
    // The wall's state counts down from the last sprite, so the subtraction turns it into
    // progress: with 4 sprites, state 3 gives 0 cracks, state 1 gives 2 and state 0 gives 3. The
    // size is cast to int first to keep the arithmetic signed.
    if (auto* wall = dynamic_cast<BrickwallController*>(&block))
        item["cracks"] = static_cast<int>(wall->spriteState.size()) - 1 - wall->currentStateValue();
}

// A connector's piece: where it is tied, and whether its far end hangs from the world.
nlohmann::json ToolItem(const ToolConnection& tool) {
    const ry::Vec2 from = tool.StartPoint(), to = tool.EndPoint();
    // "x" and "y" repeat the "from" point, not the object's own position. Health and alive are
    // fixed values, which keeps the common keys present in connector records too.
    return {{"objectID", EnumToString(tool.objectID)},
            {"x", from.x},
            {"y", from.y},
            {"rotation", tool.gameObject().rotation()},
            {"health", nullptr},
            {"alive", true},
            {"from", Point(from)},
            {"to", Point(to)},
            {"toWorld", tool.toWorld()}};
}

// What an explosive is doing: set off, a drone's flight and quarry, a robot's
// health, a smoke grenade's smoke, a casing part left by a burst.
void AddExplosive(nlohmann::json& item, ry::GameObject& go) {
    // The lookups in this function are independent, so one object can gain several groups of keys;
    // a key is absent, not false, when its component is missing.
    if (auto* explosive = go.GetComponent<BaseExplosiveObject>()) item["actived"] = explosive->IsActived();
    if (auto* drone = go.GetComponent<DroneBombController>()) {
        item["flying"] = drone->IsFlying();
        item["hunting"] = drone->Target() != nullptr;
    }
    if (auto* robot = go.GetComponent<RobotBombController>()) {
        // Replaces the null that SnapshotItems put there.
        item["health"] = robot->Health();
        item["walking"] = robot->IsWalking();
    }
    if (auto* smoke = go.GetComponent<SmokeGrenadeController>()) item["smoking"] = smoke->IsSmoking();
    if (go.GetComponent<CasingPart>()) item["casing"] = true;
}

}  // namespace

nlohmann::json SnapshotItems() {
    nlohmann::json items = nlohmann::json::array();
    GameplayMgr* gm = GameMgr::instance ? GameMgr::instance->gameplayMgr.Get() : nullptr;
    // Without a hub or a sandbox the result is an empty array, so the event still carries an
    // "items" list.
    if (!gm) return items;
    for (const auto& entry : gm->allObjects()) {
        ry::GameObject* go = entry.Get();
        // The list can hold entries whose object is gone or on its way out; neither is reported.
        if (!go || go->IsBeingDestroyed()) continue;
        if (const auto* tool = go->GetComponent<ToolConnection>()) {
            // An inactive connector is left out of the list. The continue below applies either
            // way, so a connector never falls through to the general item path. Other items are
            // not filtered by active state.
            if (go->activeInHierarchy()) items.push_back(ToolItem(*tool));
            continue;
        }
        IGeneralObject* general = RegisteredItemOf(*go);
        if (!general) continue;
        nlohmann::json item = {{"objectID", EnumToString(general->GetObjectId())},
                               {"x", go->position().x},
                               {"y", go->position().y},
                               {"rotation", go->rotation()},
                               {"health", nullptr}};
        ILiveObject* live = go->GetComponent<ILiveObject>();
        // An item without an ILiveObject component cannot die and counts as alive.
        item["alive"] = !live || !live->IsDied();
        if (auto* human = go->GetComponent<HumanController>()) AddHuman(item, *human);
        if (auto* syringe = go->GetComponent<BaseSyringe>()) item["stuck"] = syringe->PiercedCount() > 0;
        // Shares the "hunting" key with the drone branch of AddExplosive, so a reader tells the
        // two apart by objectID.
        if (auto* bug = go->GetComponent<AlienBugController>()) item["hunting"] = bug->IsHunting();
        if (auto* clothes = go->GetComponent<BaseClothes>()) item["worn"] = clothes->IsApplyToHuman();
        if (auto* block = go->GetComponent<BreakableBlock>()) AddBlock(item, *block);
        AddExplosive(item, *go);
        items.push_back(std::move(item));
    }
    return items;
}

void RegisterSnapshotStep() {
    ry::RegisterScenarioAction(
        "snapshot", {.keys = {},
                     .check =
                         [](const nlohmann::json& step) -> std::string {
                             const nlohmann::json& v = step.at("snapshot");
                             // Both tests are needed: an empty array or null also counts as empty,
                             // yet only an empty object is accepted. {"snapshot": {"a": 1}} fails
                             // the second test.
                             if (!v.is_object() || !v.empty()) return "\"snapshot\" takes {}, not " + v.dump();
                             return {};
                         },
                     .run =
                         [](ry::EngineHost&, const nlohmann::json&, std::string*) {
                             GameEventLog::Emit("snapshot", {{"time", ry::Time::GameTime()}, {"items", SnapshotItems()}});
                             return true;
                         }});
}

}  // namespace game
