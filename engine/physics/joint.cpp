/*
 * Keeps a Box2D joint matched to its component. Setters only store values and raise dirty_, plus
 * reconfigure_ when automatic values must be measured anew; Build later destroys the old joint,
 * works out a JointFrame from the current poses and has the derived class create the new one.
 * PendingMeasurement uses the same test and geometry, so getters can answer before that build.
 * Destroying the Box2D joint needs both joint_ and world_, which fixes the order of teardown.
 */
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

// Takes the nearest body on this object or its ancestors; one being destroyed is passed over and
// the search goes on upwards.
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
    // Lets a later build tell a body that died from one that was never set.
    hadConnected_ = body != nullptr;
    reconfigure_ = true;
    MarkDirty();
}

void Joint::SetAnchor(Vec2 a) {
    anchor_ = a;
    if (autoConnectedAnchor_) reconfigure_ = true;
    MarkDirty();
}

// While the automatic setting is on, the next measurement overwrites this value.
void Joint::SetConnectedAnchor(Vec2 a) {
    connectedAnchor_ = a;
    MarkDirty();
}

void Joint::SetAutoConfigureConnectedAnchor(bool on) {
    autoConnectedAnchor_ = on;
    if (on) reconfigure_ = true;
    MarkDirty();
}

void Joint::Reconfigure() {
    reconfigure_ = true;
    MarkDirty();
}

Vec2 Joint::connectedAnchor() const {
    if (auto f = PendingMeasurement()) return f->connectedAnchor;
    return connectedAnchor_;
}

Vec2 Joint::worldAnchor() const { return gameObject().TransformPoint(anchor_); }

Vec2 Joint::worldConnectedAnchor() const {
    const RigidBody* conn = LiveConnectedBody();
    const Vec2 a = connectedAnchor();
    return conn ? conn->gameObject().TransformPoint(a) : a;
}

void Joint::SetEnableCollision(bool on) {
    collideConnected_ = on;
    MarkDirty();
}

void Joint::MarkDirty() { dirty_ = true; }

float Joint::ReactionSign() const { return own_ && joint_->GetBodyA() == own_->b2body() ? -1.0f : 1.0f; }

Vec2 Joint::reactionForce() const {
    if (!joint_ || !world_) return {};
    // Box2D multiplies the step's impulse by the inverse step time: 0.5 N s over 1/50 s reads as
    // 25 N.
    return V(joint_->GetReactionForce(1.0f / world_->lastStepDt())) * ReactionSign();
}

float Joint::reactionTorque() const {
    if (!joint_ || !world_) return 0;
    return joint_->GetReactionTorque(1.0f / world_->lastStepDt()) * ReactionSign();
}

void Joint::OnEnable() {
    world_ = PhysicsWorld::Of(scene());
    if (!world_) {
        LogError("joint on \"" + gameObject().name() + "\": the scene has no physics world");
        return;
    }
    PhysicsWorld::AddTo(world_->joints_, this);
    // Built at the next sync, once the whole batch of objects is in place. The
    // automatic values measured at the first build stand.
    dirty_ = true;
}

void Joint::OnDisable() {
    if (!world_) return;
    // Needs world_, so it comes before the pointer is cleared. Measured values are left alone and
    // serve the next enable.
    DestroyJoint();
    PhysicsWorld::RemoveFrom(world_->joints_, this);
    world_ = nullptr;
}

// Makes no Box2D call: the joint is left to its world, and the destructor then finds nothing to
// destroy.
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
    // The mirror factor is 1 or -1 and undoes itself: 30 degrees measured while mirrored is stored
    // as -30 and returned as 30, then as -30 once the object is flipped back.
    if (reconfigure) restAngle_ = (f.angleB - f.angleA) * f.mirror;
    return restAngle_ * f.mirror;
}

bool Joint::ScaleChanged() const {
    if (!SameScale(gameObject().lossyScale(), builtScale_)) return true;
    RigidBody* c = connected_.Get();
    return c && !SameScale(c->gameObject().lossyScale(), builtConnectedScale_);
}

RigidBody* Joint::LiveConnectedBody() const {
    RigidBody* c = connected_.Get();
    return c && !c->dying_ && !c->IsBeingDestroyed() ? c : nullptr;
}

bool Joint::MeasuresAtNextBuild(const RigidBody* conn) const {
    // A connected body that died leaves the joint holding on to the world.
    if (reconfigure_ || (hadConnected_ && !conn)) return true;
    // Build destroys the old joint before asking, so a world pin measures at every build, while
    // getters on a standing joint see the kept values.
    return !joint_ && !conn && PinsAtCurrentPlace();
}

std::optional<JointFrame> Joint::PendingMeasurement() const {
    const RigidBody* conn = LiveConnectedBody();
    if (broken_ || !MeasuresAtNextBuild(conn)) return std::nullopt;
    const RigidBody* own = OwnBody(gameObject());
    if (!own || own == conn) return std::nullopt;
    return FrameFromPoses(*own, conn, true);
}

JointFrame Joint::FrameFromPoses(const RigidBody& own, const RigidBody* conn, bool measure) const {
    const Pose& ownPose = gameObject().worldPose();
    const Pose& bodyPose = own.gameObject().worldPose();
    JointFrame f;
    // Two negative scales make a half turn, not a mirror image: (-1,-1) gives 1, (-1,1) gives -1.
    f.mirror = ownPose.scale.x * ownPose.scale.y < 0 ? -1.0f : 1.0f;
    f.worldAnchor = ownPose.TransformPoint(anchor_);
    f.connectedAnchor = connectedAnchor_;
    if (measure && autoConnectedAnchor_)
        f.connectedAnchor = conn ? conn->gameObject().InverseTransformPoint(f.worldAnchor) : f.worldAnchor;
    f.worldConnectedAnchor = conn ? conn->gameObject().TransformPoint(f.connectedAnchor) : f.connectedAnchor;
    f.positionB = bodyPose.position;
    f.angleB = bodyPose.rotation;
    if (conn) {
        const Pose& a = conn->gameObject().worldPose();
        f.positionA = a.position;
        f.angleA = a.rotation;
    }
    // Only position and rotation are undone, as Box2D bodies have no scale: anchor (1,0) on a body
    // at (5,0), turned 90 degrees and scaled by 2, is (5,2) in the world and (2,0) here.
    f.localAnchorB = Rotate(f.worldAnchor - f.positionB, -f.angleB);
    f.localAnchorA = Rotate(f.worldConnectedAnchor - f.positionA, -f.angleA);
    f.collideConnected = collideConnected_;
    return f;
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
    RigidBody* conn = LiveConnectedBody();
    if (conn && !conn->EnsureBody()) conn = nullptr;
    if (conn == own) {
        LogError("joint on \"" + gameObject().name() + "\": connected to its own body");
        return;
    }
    // Must be read before hadConnected_ and reconfigure_ are cleared below.
    const bool measure = MeasuresAtNextBuild(conn);
    JointFrame f = FrameFromPoses(*own, conn, measure);
    f.bodyB = own->b2body();
    f.bodyA = conn ? conn->b2body() : world_->ground_;
    connectedAnchor_ = f.connectedAnchor;
    if (hadConnected_ && !conn) hadConnected_ = false;  // a world joint from now on

    joint_ = Create(*world_->world_, f, measure);
    reconfigure_ = false;
    own_ = own;
    builtScale_ = gameObject().lossyScale();
    builtConnectedScale_ = conn ? conn->gameObject().lossyScale() : Vec2{1, 1};
    if (!joint_) return;
    joint_->GetUserData().pointer = reinterpret_cast<uintptr_t>(this);
    // Creating a joint does not wake sleeping bodies, which would otherwise ignore it.
    f.bodyA->SetAwake(true);
    f.bodyB->SetAwake(true);
}

}  // namespace ry
