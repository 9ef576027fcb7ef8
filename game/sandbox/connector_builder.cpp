/*
 * Turns a finished connector drag into a joint between two bodies, or between a body and a fixed
 * world point, plus the pooled piece that is told about it. The kind is looked up in a table, the
 * ends are checked and the piece is spawned; only then is the joint made, so each refusal returns
 * before a carrier exists. Carrier and piece go back to the caller, which has to keep them for
 * undo, as nothing is recorded here.
 */
#include "game/sandbox/connector_builder.hpp"

#include <cmath>
#include <string>

#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/joints.hpp"
#include "engine/physics/rigid_body.hpp"
#include "game/core/config/game_config.hpp"
#include "game/core/enums/prefab_name.hpp"
#include "game/core/prefabs_mgr.hpp"
#include "game/core/simple_pool.hpp"
#include "game/objects/i_tool_connect.hpp"
#include "game/services/game_event_log.hpp"

namespace game {

namespace {

// One row of joint tuning. `frequency` is used only when `spring` is true, and `maxDistanceOnly`
// only when it is false.
struct ConnectorKind {
    ObjectID id;
    bool spring;
    bool maxDistanceOnly;
    float frequency;
    float breakForce;
    float breakTorque;
    PrefabName toolTemplate;
};

constexpr float kNoLimit = ry::kInfinity;

// The five connectors and their joints.
constexpr ConnectorKind kConnectors[] = {
    {ObjectID::Rope, false, true, 0, 60000, kNoLimit, PrefabName::Rope},
    {ObjectID::WoodLath, false, false, 0, 60000, 60000, PrefabName::WoodLath},
    {ObjectID::SteelBar, false, false, 0, 200000, 200000, PrefabName::SteelBar},
    {ObjectID::Spring, true, false, 1.0f, 150000, kNoLimit, PrefabName::SpringSpiral},
    {ObjectID::Elastic, true, false, 1.5f, 80000, kNoLimit, PrefabName::Elastic},
};

const ConnectorKind* ConnectorOf(ObjectID id) {
    for (const ConnectorKind& k : kConnectors)
        if (k.id == id) return &k;
    return nullptr;
}

ry::Joint* AddConnectorJoint(ry::GameObject& carrier, const ConnectorKind& kind) {
    ry::Joint* joint = nullptr;
    if (kind.spring) {
        auto* spring = carrier.AddComponent<ry::SpringJoint>();
        spring->SetSpring(kind.frequency, 1.0f);
        // The length comes from where the anchors lie, so the table holds none.
        spring->SetAutoConfigureDistance(true);
        joint = spring;
    } else {
        auto* distance = carrier.AddComponent<ry::DistanceJoint>();
        distance->SetMaxDistanceOnly(kind.maxDistanceOnly);
        distance->SetAutoConfigureDistance(true);
        joint = distance;
    }
    // Tied items keep colliding with each other instead of passing through.
    joint->SetEnableCollision(true);
    joint->SetBreakForce(kind.breakForce);
    joint->SetBreakTorque(kind.breakTorque);
    return joint;
}

// The connector's own piece, from the pool; null (and said once) when its
// template is missing or carries no tool.
ry::GameObject* SpawnToolPiece(PrefabsMgr* prefabs, const ConnectorKind& kind, IToolConnect*& tool) {
    tool = nullptr;
    const ry::Template* prefab = prefabs ? prefabs->GetPrefab(kind.toolTemplate) : nullptr;
    ry::GameObject* go = prefab ? SimplePool::Spawn(prefab, {0, 0}, 0) : nullptr;
    if (go) tool = go->GetComponent<IToolConnect>();
    if (tool) return go;
    if (go) ry::Destroy(go);
    ry::LogError("connector " + std::string(EnumName(kind.id)) + ": its piece template (" +
                 std::string(EnumName(kind.toolTemplate)) + ") is missing or holds no tool; nothing is tied");
    return nullptr;
}

}  // namespace

bool IsConnector(ObjectID id) { return ConnectorOf(id) != nullptr; }

std::optional<Connector> MakeConnector(ry::Scene& scene, PrefabsMgr* prefabs, ObjectID kind, const ConnectorEnds& ends) {
    const ConnectorKind* connector = ConnectorOf(kind);
    if (!connector || !ends.start || !ends.startItem) return std::nullopt;
    // A release at exactly the minimum distance is still refused.
    if (ry::Distance(ends.releasePoint, ends.start->point) <= GameConfig::MinDistanceConnectTool) return std::nullopt;
    if (ends.endItem == ends.startItem) {
        // Released on the item it started from: a body cannot be tied to itself.
        GameEventLog::Emit("itemRefused", {{"objectID", EnumToString(kind)}, {"reason", "same item"}});
        return std::nullopt;
    }
    ry::RigidBody* ownBody = ends.start->rigidbody;
    if (!ownBody) return std::nullopt;  // a connector needs a body to hang on
    // Stays null for a release on empty space and also on an item without a body; both are then
    // tied to the release point in the world.
    ry::RigidBody* targetBody = ends.endItem && ends.end ? ends.end->rigidbody : nullptr;
    // Two different items can still share one rigid body, which the item comparison above does not
    // catch.
    if (ends.endItem && targetBody == ownBody) return std::nullopt;

    // The piece comes before the carrier, so a missing template leaves no invisible joint behind.
    IToolConnect* tool = nullptr;
    ry::GameObject* piece = SpawnToolPiece(prefabs, *connector, tool);
    if (!piece) return std::nullopt;

    ry::GameObject* carrier = scene.CreateObject(EnumToString(kind), &ownBody->gameObject());
    carrier->SetLocalScale({1, 1});
    ry::Joint* joint = AddConnectorJoint(*carrier, *connector);
    const ry::Vec2 anchor = carrier->InverseTransformPoint(ends.start->point);
    joint->SetAnchor(anchor);
    // Must be off before the connected anchor is set, or the joint would work out its own and
    // override the chosen point.
    joint->SetAutoConfigureConnectedAnchor(false);
    if (targetBody) {
        const ry::Vec2 connected = targetBody->gameObject().InverseTransformPoint(ends.end->point);
        joint->SetConnectedBody(targetBody);
        joint->SetConnectedAnchor(connected);
        tool->MakeConnection(joint, ends.startItem, ends.endItem, anchor, connected);
    } else {
        // With no connected body, the connected anchor is a world position, so the release point
        // goes in unconverted.
        joint->SetConnectedAnchor(ends.releasePoint);
        tool->MakeConnection(joint, ends.startItem, ends.releasePoint, anchor);
    }
    return Connector{carrier, piece};
}

}  // namespace game
