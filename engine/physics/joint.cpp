#include "engine/physics/joint.hpp"

#include <box2d/box2d.h>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigid_body.hpp"

namespace ry {

namespace {
Vec2 V(const b2Vec2& v) { return {v.x, v.y}; }
bool SameScale(Vec2 a, Vec2 b) { return std::fabs(a.x - b.x) < 1e-6f && std::fabs(a.y - b.y) < 1e-6f; }

RigidBody* OwnBody(GameObject& o) {
    for (GameObject* g = &o; g; g = g->parent())
        if (RigidBody* rb = g->GetComponent<RigidBody>(); rb && !rb->IsBeingDestroyed()) return rb;
    return nullptr;
}
}  // namespace

Joint::~Joint() {
    if (joint_ && world_) DestroyJoint();
}

void Joint::SetConnectedBody(RigidBody* body) {
    connected_ = body;
    hadConnected_ = body != nullptr;
    reconfigure_ = true;
    MarkDirty();
}

void Joint::SetAnchor(Vec2 a) {
    anchor_ = a;
    if (autoConnectedAnchor_) reconfigure_ = true;
    MarkDirty();
}

void Joint::SetConnectedAnchor(Vec2 a) {
    connectedAnchor_ = a;
    MarkDirty();
}

void Joint::SetAutoConfigureConnectedAnchor(bool on) {
    autoConnectedAnchor_ = on;
    if (on) reconfigure_ = true;
    MarkDirty();
}

void Joint::SetEnableCollision(bool on) {
    collideConnected_ = on;
    MarkDirty();
}

void Joint::MarkDirty() { dirty_ = true; }

Vec2 Joint::reactionForce() const {
    if (!joint_ || !world_) return {};
    return V(joint_->GetReactionForce(1.0f / world_->lastStepDt()));
}

float Joint::reactionTorque() const {
    if (!joint_ || !world_) return 0;
    return joint_->GetReactionTorque(1.0f / world_->lastStepDt());
}

void Joint::OnEnable() {
    world_ = PhysicsWorld::Of(scene());
    if (!world_) {
        LogError("joint on \"" + gameObject().name() + "\": the scene has no physics world");
        return;
    }
    PhysicsWorld::AddTo(world_->joints_, this);
    // Built at the next sync, once the whole batch of objects is in place.
    dirty_ = true;
    reconfigure_ = true;
}

void Joint::OnDisable() {
    if (!world_) return;
    DestroyJoint();
    PhysicsWorld::RemoveFrom(world_->joints_, this);
    world_ = nullptr;
}

void Joint::ForgetWorld() {
    joint_ = nullptr;
    own_ = nullptr;
    world_ = nullptr;
    registryIndex_ = -1;
}

void Joint::DestroyJoint() {
    if (joint_ && world_) world_->world_->DestroyJoint(joint_);
    joint_ = nullptr;
}

float Joint::RestAngle(const JointFrame& f, bool reconfigure) {
    if (reconfigure) restAngle_ = (f.angleB - f.angleA) * f.mirror;
    return restAngle_ * f.mirror;
}

bool Joint::ScaleChanged() const {
    if (!SameScale(gameObject().lossyScale(), builtScale_)) return true;
    RigidBody* c = connected_.Get();
    return c && !SameScale(c->gameObject().lossyScale(), builtConnectedScale_);
}

void Joint::Build() {
    DestroyJoint();
    dirty_ = false;
    if (!world_ || broken_) return;
    RigidBody* own = OwnBody(gameObject());
    if (!own || !own->EnsureBody()) {
        dirty_ = true;  // waits for a body
        return;
    }
    RigidBody* conn = connected_.Get();
    if (conn && (conn->dying_ || conn->IsBeingDestroyed() || !conn->EnsureBody())) conn = nullptr;
    if (conn == own) {
        LogError("joint on \"" + gameObject().name() + "\": connected to its own body");
        return;
    }
    if (hadConnected_ && !conn) reconfigure_ = true;  // the connected body is gone: hold on to the world

    const Pose& ownPose = gameObject().worldPose();
    const Pose& bodyPose = own->gameObject().worldPose();
    JointFrame f;
    f.bodyB = own->b2body();
    f.bodyA = conn ? conn->b2body() : world_->ground_;
    f.mirror = ownPose.scale.x * ownPose.scale.y < 0 ? -1.0f : 1.0f;
    f.worldAnchor = ownPose.TransformPoint(anchor_);
    const bool repin = !conn && PinsAtCurrentPlace();
    if ((reconfigure_ || repin) && autoConnectedAnchor_)
        connectedAnchor_ = conn ? conn->gameObject().InverseTransformPoint(f.worldAnchor) : f.worldAnchor;
    f.worldConnectedAnchor = conn ? conn->gameObject().TransformPoint(connectedAnchor_) : connectedAnchor_;
    f.positionB = bodyPose.position;
    f.angleB = bodyPose.rotation;
    if (conn) {
        const Pose& a = conn->gameObject().worldPose();
        f.positionA = a.position;
        f.angleA = a.rotation;
    }
    f.localAnchorB = Rotate(f.worldAnchor - f.positionB, -f.angleB);
    f.localAnchorA = Rotate(f.worldConnectedAnchor - f.positionA, -f.angleA);
    f.collideConnected = collideConnected_;

    joint_ = Create(*world_->world_, f, reconfigure_ || repin);
    reconfigure_ = false;
    own_ = own;
    builtMirror_ = f.mirror;
    builtScale_ = ownPose.scale;
    builtConnectedScale_ = conn ? conn->gameObject().lossyScale() : Vec2{1, 1};
    if (!joint_) return;
    joint_->GetUserData().pointer = reinterpret_cast<uintptr_t>(this);
    f.bodyA->SetAwake(true);
    f.bodyB->SetAwake(true);
}

}  // namespace ry
