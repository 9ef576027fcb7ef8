// Connectors: when a connector is drawn from one item to another item (or to an
// empty place in the world), a joint ties them; the connector's own piece (its
// look, made by the connecting tools) is told about the joint. Until the connector pieces
// exist, a plain line is drawn along the joint.
//
// The joint sits on its own small child object under the first item's body, so
// the connector's two undo steps remove the line and then the joint, never the
// first item itself.

#include <cmath>
#include <string>

#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/joints.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/resources/instantiate.hpp"
#include "game/core/config/game_config.hpp"
#include "game/core/enums/prefab_name.hpp"
#include "game/core/prefabs_mgr.hpp"
#include "game/core/simple_pool.hpp"
#include "game/objects/i_tool_connect.hpp"
#include "game/sandbox/gameplay_mgr.hpp"
#include "game/sandbox/plain_connector_line.hpp"
#include "game/services/game_event_log.hpp"
#include "game/shell/game_mgr.hpp"

namespace game {

namespace {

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
        spring->SetAutoConfigureDistance(true);
        joint = spring;
    } else {
        auto* distance = carrier.AddComponent<ry::DistanceJoint>();
        distance->SetMaxDistanceOnly(kind.maxDistanceOnly);
        distance->SetAutoConfigureDistance(true);
        joint = distance;
    }
    joint->SetEnableCollision(true);
    joint->SetBreakForce(kind.breakForce);
    joint->SetBreakTorque(kind.breakTorque);
    return joint;
}

// The connector's own piece if its template is there, else a plain line.
ry::GameObject* SpawnToolObject(ry::Scene& scene, const ConnectorKind& kind, IToolConnect*& tool) {
    tool = nullptr;
    const ry::Template* prefab = nullptr;
    if (GameMgr::instance && GameMgr::instance->prefabMgr) prefab = GameMgr::instance->prefabMgr->GetPrefab(kind.toolTemplate);
    if (prefab) {
        ry::GameObject* go = SimplePool::Spawn(prefab, {0, 0}, 0);
        if (go) tool = go->GetComponent<IToolConnect>();
        if (tool) return go;
        if (go) SimplePool::Despawn(go);
    }
    ry::GameObject* line = ry::Instantiate("Other/PlainConnectorLine", {0, 0}, 0);
    if (!line) line = scene.CreateObject("PlainConnectorLine");
    if (!line->GetComponent<PlainConnectorLine>()) line->AddComponent<PlainConnectorLine>();
    return line;
}

}  // namespace

void GameplayMgr::MakeConnection2Object(ry::Vec2 releasePoint) {
    if (!hitResult_ || !hitObject_) return;
    const ConnectorKind* kind = ConnectorOf(itemSelected);
    if (!kind) return;
    const ry::Vec2 d = releasePoint - hitResult_->point;
    if (std::sqrt(d.x * d.x + d.y * d.y) <= GameConfig::MinDistanceConnectTool) return;

    ry::GameObject* target = hitTargetObject_.Get();
    if (target == hitObject_.Get()) {
        // Released on the item it started from: a body cannot be tied to itself.
        GameEventLog::Emit("itemRefused", {{"objectID", EnumToString(itemSelected)}, {"reason", "same item"}});
        return;
    }
    ry::RigidBody* ownBody = hitResult_->rigidbody;
    if (!ownBody) return;  // a connector needs a body to hang on
    ry::RigidBody* targetBody = target && hitTargetConnect_ ? hitTargetConnect_->rigidbody : nullptr;
    if (target && targetBody == ownBody) return;

    ry::GameObject* carrier = scene().CreateObject(EnumToString(itemSelected), &ownBody->gameObject());
    carrier->SetLocalScale({1, 1});
    ry::Joint* joint = AddConnectorJoint(*carrier, *kind);
    const ry::Vec2 anchor = carrier->InverseTransformPoint(hitResult_->point);
    joint->SetAnchor(anchor);

    IToolConnect* tool = nullptr;
    ry::GameObject* toolObject = SpawnToolObject(scene(), *kind, tool);
    if (targetBody) {
        const ry::Vec2 connected = targetBody->gameObject().InverseTransformPoint(hitTargetConnect_->point);
        joint->SetConnectedBody(targetBody);
        joint->SetAutoConfigureConnectedAnchor(false);
        joint->SetConnectedAnchor(connected);
        if (tool) tool->MakeConnection(joint, hitObject_.Get(), target, anchor, connected);
    } else {
        joint->SetAutoConfigureConnectedAnchor(false);
        joint->SetConnectedAnchor(releasePoint);
        if (tool) tool->MakeConnection(joint, hitObject_.Get(), releasePoint, anchor);
    }
    if (auto* line = toolObject->GetComponent<PlainConnectorLine>()) line->SetJoint(joint);

    // Two undo steps: the piece first, then the joint.
    allObjects.emplace_back(carrier);
    allObjects.emplace_back(toolObject);
    GameEventLog::Emit("itemSpawned", {{"objectID", EnumToString(itemSelected)}, {"x", releasePoint.x}, {"y", releasePoint.y}});
}

}  // namespace game
