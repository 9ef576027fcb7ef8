#include "game/mechanics/tool_connection.hpp"

#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/joint.hpp"
#include "engine/resources/component_registry.hpp"
#include "game/core/enums/enum_traits.hpp"
#include "game/objects/item_data_source.hpp"

namespace game {

namespace {

bool Gone(const ry::GameObject* o) { return !o || o->IsBeingDestroyed(); }

// The small object the sandbox made to carry the joint, and nothing else.
bool IsBareCarrier(const ry::GameObject& holder) {
    if (holder.childCount() > 0) return false;
    for (int i = 0; i < holder.componentCount(); ++i)
        if (!dynamic_cast<const ry::Joint*>(holder.componentAt(i))) return false;
    return true;
}

}  // namespace

void ToolConnection::ReadFields(ry::FieldReader& f, ToolConnection& c) {
    ReadObjectIDField(f, c.objectID);
}

void ToolConnection::MakeConnection(ry::Joint* jointConnected, ry::GameObject* trTarget1, ry::GameObject* trTarget2,
                                    ry::Vec2, ry::Vec2) {
    // The anchors are the joint's own: reading them from it keeps the piece on
    // the joint whatever the items do (turn, flip, resize).
    Connect(jointConnected, trTarget1, trTarget2, {}, false);
}

void ToolConnection::MakeConnection(ry::Joint* jointConnected, ry::GameObject* trTarget1, ry::Vec2 fixedPos, ry::Vec2) {
    Connect(jointConnected, trTarget1, nullptr, fixedPos, true);
}

void ToolConnection::Connect(ry::Joint* joint, ry::GameObject* first, ry::GameObject* second, ry::Vec2 fixedPoint,
                             bool world) {
    jointConnect_ = joint;
    trPoint1_ = first;
    trPoint2_ = second;
    fixedPoint_ = fixedPoint;
    toWorld_ = world;
    connected_ = true;
    if (ConnectionLost()) {
        Remove();
        return;
    }
    OnConnected();
    Follow(StartPoint(), EndPoint());
}

ry::Vec2 ToolConnection::StartPoint() const {
    if (const ry::Joint* joint = jointConnect_.Get()) return joint->worldAnchor();
    return trPoint1_ ? trPoint1_->position() : ry::Vec2{};
}

ry::Vec2 ToolConnection::EndPoint() const {
    if (toWorld_) return fixedPoint_;
    if (const ry::Joint* joint = jointConnect_.Get()) return joint->worldConnectedAnchor();
    return trPoint2_ ? trPoint2_->position() : fixedPoint_;
}

bool ToolConnection::ConnectionLost() const {
    const ry::Joint* joint = jointConnect_.Get();
    if (!joint || joint->IsBeingDestroyed() || joint->broken() || Gone(&joint->gameObject())) return true;
    if (Gone(trPoint1_.Get())) return true;
    return !toWorld_ && Gone(trPoint2_.Get());
}

void ToolConnection::Update() {
    if (!connected_) return;
    if (ConnectionLost()) {
        Remove();
        return;
    }
    Follow(StartPoint(), EndPoint());
}

void ToolConnection::Remove() {
    // A connection that broke leaves nothing to undo: its carrier goes too.
    // (Undone, the piece goes first and the carrier is the next undo step.)
    ry::GameObject* holder = jointConnect_ ? &jointConnect_->gameObject() : nullptr;
    ReleaseJoints();
    if (holder && !holder->IsBeingDestroyed() && IsBareCarrier(*holder)) ry::Destroy(holder);
    connected_ = false;
    // Destroyed rather than pooled: the sandbox's undo list keeps naming this
    // piece, and a pooled piece handed to a later connector would be undone
    // with the earlier one.
    ry::Destroy(&gameObject());
}

void ToolConnection::OnDisable() {
    ReleaseJoints();
    connected_ = false;
}

void ToolConnection::ReleaseJoints() {
    if (ry::Joint* joint = jointConnect_.Get(); joint && !joint->IsBeingDestroyed()) ry::Destroy(joint);
    jointConnect_ = nullptr;
}

}  // namespace game
