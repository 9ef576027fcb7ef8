/*
 * Lets a scenario step act on the item at a world point, as a player's menu or a weapon would. A
 * table maps each operation name to a function and to flags saying whether it takes a value and
 * needs an item with actions. Check tests a step against that table and returns the complaint, or
 * an empty string when the step is sound. Run then finds the item under the point with a physics
 * query, bundles its interfaces into a Target and calls the table's function. Run leans on Check:
 * it looks up the name and reads the point without testing them again.
 */
#include "game/shell/operation_step.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/game_object.hpp"
#include "engine/physics/physics_queries.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/platform/engine_host.hpp"
#include "engine/platform/scenario_actions.hpp"
#include "game/characters/base_body_part_controller.hpp"
#include "game/core/config/layermask_config.hpp"
#include "game/objects/i_base_action_object.hpp"
#include "game/objects/i_damage.hpp"
#include "game/objects/i_effect_human.hpp"
#include "game/objects/i_general_object.hpp"
#include "game/sandbox/sandbox_items.hpp"

namespace game {

namespace {

// How close to the point an item's collider must come, in world units.
constexpr float kPickRadius = 0.05f;
// The messages in Check spell out this limit and the coordinate limit as text, so a change here
// needs the same change there.
constexpr double kMaxValue = 1e6;
constexpr double kMaxCoordinate = 10000;
// Holds references into the live scene and is built afresh for one Run, so an operation must not
// keep it. The point is the one the step named, not the item's centre.
struct Target {
    ry::GameObject& object;
    IGeneralObject& item;
    IBaseActionObject* action;  // null for an item without actions
    ry::Vec2 point;
};

// Hits and syringes act on flesh only; other items ignore them.
template <class Fn>
void WithFlesh(Target& t, Fn&& fn) {
    // Other items are passed over in silence, and Run still reports success.
    if (auto* flesh = t.object.GetComponent<IEffectHuman>()) fn(*flesh);
}

// A human joins a team through any of its parts; other items have no team.
void JoinTeam(Target& t, TeamLivingType team) {
    // The team operations are flagged as needing actions, so an item without actions fails the
    // step, while one that has actions but is no body part passes with no effect.
    if (auto* part = t.object.GetComponent<BaseBodyPartController>()) part->SetHumanTeam(team);
}

// A scripted wound has a blade's hardness.
constexpr float kBleedHardness = 0.8f;

// A row whose function uses the action pointer must set needsActions, since Run tests the pointer
// for null only then. With takesValue set, Check insists on a value; without it, Check rejects one
// and the function receives 0.
struct Operation {
    std::string_view name;
    bool takesValue;
    bool needsActions;
    std::function<void(Target&, float value)> run;
};

// Names must be unique, because the lookup stops at the first match. The order here is also the
// order of the names in messages and in OperationNames. Burn and freeze go through the item's
// general interface, while ignite and frost go through the flesh interface with a null argument.
const Operation kOperations[] = {
    {"walk", false, true, [](Target& t, float) { t.action->RunAnimWalk(true); }},
    {"stopWalk", false, true, [](Target& t, float) { t.action->RunAnimWalk(false); }},
    {"sit", false, true, [](Target& t, float) { t.action->RunAnimSit(true); }},
    {"stopSit", false, true, [](Target& t, float) { t.action->RunAnimSit(false); }},
    {"crawl", false, true, [](Target& t, float) { t.action->RunAnimCrawl(true); }},
    {"stopCrawl", false, true, [](Target& t, float) { t.action->RunAnimCrawl(false); }},
    {"clearAnim", false, true, [](Target& t, float) { t.action->ClearAnim(); }},
    {"flip", false, true, [](Target& t, float) { t.action->Flip(); }},
    {"active", false, true, [](Target& t, float) { t.action->Active(); }},
    {"deactive", false, true, [](Target& t, float) { t.action->Deactive(); }},
    {"holdActive", false, true, [](Target& t, float) { t.action->HoldActive(); }},
    {"stopHoldActive", false, true, [](Target& t, float) { t.action->StopHoldActive(); }},
    {"autoAttack", false, true, [](Target& t, float) { t.action->AutoAttack(true); }},
    {"stopAutoAttack", false, true, [](Target& t, float) { t.action->AutoAttack(false); }},
    // The attack range in world units, as the range slider sets it.
    {"rangeAttack", true, true, [](Target& t, float v) { t.action->ChangeRangeAttack(v); }},
    {"joinRed", false, true, [](Target& t, float) { JoinTeam(t, TeamLivingType::Red); }},
    {"joinGreen", false, true, [](Target& t, float) { JoinTeam(t, TeamLivingType::Green); }},
    {"joinYellow", false, true, [](Target& t, float) { JoinTeam(t, TeamLivingType::Yellow); }},
    {"leaveTeam", false, true, [](Target& t, float) { JoinTeam(t, TeamLivingType::None); }},
    {"pin", false, true, [](Target& t, float) { t.action->Pin(true); }},
    {"unpin", false, true, [](Target& t, float) { t.action->Pin(false); }},
    {"clear", false, true, [](Target& t, float) { t.action->Clear(); }},
    {"resize", true, true, [](Target& t, float v) { t.action->Resize(v); }},
    {"gravity", true, true, [](Target& t, float v) { t.action->ChangeGravity(v); }},
    {"gravityOff", false, false, [](Target& t, float) { t.item.TurnOffGravityScale(); }},
    {"gravityOn", false, false, [](Target& t, float) { t.item.TurnOnGravityScale(); }},
    {"burn", false, false, [](Target& t, float) { t.item.StartBurn(); }},
    {"stopBurn", false, false, [](Target& t, float) { t.item.StopBurn(); }},
    {"freeze", false, false, [](Target& t, float) { t.item.Freeze(); }},
    {"unfreeze", false, false, [](Target& t, float) { t.item.UnFreeze(); }},
    {"damage", true, false,
     [](Target& t, float v) {
         // An item that takes no damage is left alone without an error. Check bounds the value
         // only by the general limit, so negative amounts reach this call too.
         if (auto* damage = t.object.GetComponent<IDamage>()) damage->TakeDamage(v, t.point, SourceTakeDamage::Trigger);
     }},
    // The syringes' effects, without the syringe: flesh that takes none ignores them.
    {"injectAcid", false, false, [](Target& t, float) { WithFlesh(t, [&](IEffectHuman& e) { e.InjectAcid(t.point); }); }},
    {"injectDead", false, false, [](Target& t, float) { WithFlesh(t, [&](IEffectHuman& e) { e.InjectDead(t.point); }); }},
    {"injectZombie", false, false,
     [](Target& t, float) { WithFlesh(t, [&](IEffectHuman& e) { e.InjectZombie(t.point); }); }},
    {"injectRevive", false, false,
     [](Target& t, float) { WithFlesh(t, [&](IEffectHuman& e) { e.InjectRevive(t.point); }); }},
    // A wound of `value` pixels, as a middling hit paints it.
    {"bleed", true, false,
     [](Target& t, float v) {
         // Rounds to whole pixels: 7.6 becomes 8. As Check admits 1 to 20, the rounded radius
         // stays in that range.
         WithFlesh(t, [&](IEffectHuman& e) { e.BleedingEffect(t.point, static_cast<int>(std::lround(v)), kBleedHardness); });
     }},
    // What fire, frost, blades and a saw do to flesh, without the weapons.
    {"ignite", false, false, [](Target& t, float) { WithFlesh(t, [](IEffectHuman& e) { e.StartBurn(nullptr); }); }},
    {"frost", false, false, [](Target& t, float) { WithFlesh(t, [](IEffectHuman& e) { e.Freeze(nullptr); }); }},
    {"saw", false, false, [](Target& t, float) { t.item.SawTrigger(t.point, nullptr); }},
};

// The wound radii a step may ask for, in pixels.
constexpr double kMinBleedRadius = 1, kMaxBleedRadius = 20;
// The attack ranges a step may ask for, in world units (the slider offers 3 to 8).
constexpr double kMinRangeAttack = 0.5, kMaxRangeAttack = 30;

// The match is exact, so "Walk" does not find "walk". The pointer leads into the constant table
// and stays valid for the whole run; null means no such name.
const Operation* FindOperation(std::string_view name) {
    for (const Operation& op : kOperations)
        if (op.name == name) return &op;
    return nullptr;
}

std::string NameList() {
    std::string list;
    for (const Operation& op : kOperations) list += (list.empty() ? "" : ", ") + std::string(op.name);
    return list;
}

// Accepts an object with "world" as its single key and two numbers in it: {"world": [3, -1.5]}
// passes, while a third coordinate or a second key fails. On false, the output is left untouched.
bool ReadWorldPoint(const nlohmann::json& at, ry::Vec2& out) {
    if (!at.is_object() || at.size() != 1 || !at.contains("world")) return false;
    const nlohmann::json& v = at.at("world");
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) return false;
    const double x = v[0].get<double>(), y = v[1].get<double>();
    // Tested as doubles, before the narrowing to float; exactly 10000 is still allowed.
    if (!std::isfinite(x) || !std::isfinite(y) || std::fabs(x) > kMaxCoordinate || std::fabs(y) > kMaxCoordinate)
        return false;
    out = {static_cast<float>(x), static_cast<float>(y)};
    return true;
}

// Reports the first problem found and returns an empty string for a good step. The "operation" key
// must be present, since at() throws without it.
std::string Check(const nlohmann::json& step) {
    const nlohmann::json& name = step.at("operation");
    if (!name.is_string()) return "\"operation\" must name an operation (" + NameList() + ")";
    const Operation* op = FindOperation(name.get<std::string>());
    if (!op) return "unknown operation \"" + name.get<std::string>() + "\" (it is one of " + NameList() + ")";
    ry::Vec2 point;
    if (!step.contains("at") || !ReadWorldPoint(step.at("at"), point))
        return "\"operation\" needs \"at\": {\"world\": [x, y]}, each within +-10000";
    if (op->takesValue) {
        if (!step.contains("value")) return "\"" + std::string(op->name) + "\" needs \"value\", a number";
        const nlohmann::json& v = step.at("value");
        // The type test has to come first, because get<double>() throws on a string or an object.
        // The narrower limits of single operations follow, so a rangeAttack of 0.4 passes here and
        // is turned down below.
        if (!v.is_number() || !std::isfinite(v.get<double>()) || std::fabs(v.get<double>()) > kMaxValue)
            return "\"value\" must be a number within +-1000000, not " + v.dump();
        if (op->name == "bleed" && !(v.get<double>() >= kMinBleedRadius && v.get<double>() <= kMaxBleedRadius))
            return "\"bleed\" takes a radius of 1 to 20 pixels as \"value\", not " + v.dump();
        if (op->name == "rangeAttack" && !(v.get<double>() >= kMinRangeAttack && v.get<double>() <= kMaxRangeAttack))
            return "\"rangeAttack\" takes a range of 0.5 to 30 world units as \"value\", not " + v.dump();
    } else if (step.contains("value")) {
        // A stray value is an error rather than ignored, so a step cannot seem to set something it
        // does not.
        return "\"" + std::string(op->name) + "\" takes no \"value\"";
    }
    return {};
}

// Takes only steps that Check has accepted. False means the scene did not fit the step: no
// physics, no item at the point, or an item without the needed actions.
bool Run(ry::EngineHost& host, const nlohmann::json& step, std::string* error) {
    const Operation& op = *FindOperation(step.at("operation").get<std::string>());
    ry::Vec2 point;
    ReadWorldPoint(step.at("at"), point);
    // Puts the operation and point before the reason, as in "sit" at (3.000000, -1.500000): no
    // item there.
    auto fail = [&](const std::string& why) {
        if (error) *error = "\"" + std::string(op.name) + "\" at (" + std::to_string(point.x) + ", " +
                            std::to_string(point.y) + "): " + why;
        return false;
    };
    auto* world = ry::PhysicsWorld::Of(host.scene());
    if (!world) return fail("the scene has no physics");
    // With a distance of 0 the circle does not travel, so the direction has no effect and this
    // tests what touches the circle around the point. The mask limits it to the layers that can be
    // selected.
    auto hit = world->CircleCast(point, kPickRadius, {1, 0}, 0, {.layerMask = LayermaskConfig::maskCanSelect()});
    // The collider hit may sit on a part of an item, so the item's own object is looked up from
    // it. A hit that leads to no item ends like a miss.
    ry::GameObject* object = hit && hit->gameObject ? ItemObjectOf(*hit->gameObject) : nullptr;
    if (!object) return fail("no item there");
    Target target{*object, *object->GetComponent<IGeneralObject>(), object->GetComponent<IBaseActionObject>(), point};
    // This test is what lets the table's functions use the action pointer unchecked.
    if (op.needsActions && !target.action) return fail("the item there has no such action");
    op.run(target, op.takesValue ? step.at("value").get<float>() : 0.0f);
    return true;
}

}  // namespace

// Returns copies in table order, which the caller may keep or change.
std::vector<std::string> OperationNames() {
    std::vector<std::string> names;
    for (const Operation& op : kOperations) names.emplace_back(op.name);
    return names;
}

// Ties Check and Run to the "operation" key; "at" and "value" are the other keys those two read
// from a step.
void RegisterOperationStep() {
    ry::RegisterScenarioAction("operation", {.keys = {"at", "value"}, .check = Check, .run = Run});
}

}  // namespace game
