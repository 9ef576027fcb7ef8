/*
 * Wraps one Box2D body as a component. Settings such as mass, drag and type are kept in fields as
 * well as passed on, so EnsureBody can build the body from them whenever Awake, OnEnable or a
 * collider first asks; velocities and forces have no such copy and are dropped while there is no
 * body. The body takes part in the simulation and in the world's list while the component is
 * enabled, and is destroyed with it. Angles are degrees on the component's side and radians in
 * Box2D. MovePosition and MoveRotation on a kinematic body only store a target, which the world
 * turns into motion by calling BeginSweep before its step and EndSweep after it.
 */
#include "engine/physics/rigid_body.hpp"

#include <box2d/box2d.h>

#include <cmath>
#include <string>

#include "engine/core/assert.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/joint.hpp"
#include "engine/physics/physics_world.hpp"

namespace ry {

namespace {

b2Vec2 B2(Vec2 v) { return {v.x, v.y}; }
Vec2 V(const b2Vec2& v) { return {v.x, v.y}; }

b2BodyType ToB2(BodyType t) {
    switch (t) {
        case BodyType::Kinematic: return b2_kinematicBody;
        case BodyType::Static: return b2_staticBody;
        case BodyType::Dynamic: break;
    }
    // Dynamic leaves the switch to reach this line, so the function has a result on every path
    // without a default label.
    return b2_dynamicBody;
}

}  // namespace

// A NaN or infinity would spread through the whole world at the next step
// (every body it touches goes NaN too), so it is refused where it comes in.
bool RigidBody::CheckFinite(float v, const char* what) const {
    // The result of the check is handed back, so a setter can return early and keep its old value.
    return RY_ASSERT_MSG(std::isfinite(v), std::string(what) + " of \"" + gameObject().name() + "\" is " +
                                               std::to_string(v));
}

bool RigidBody::CheckFinite(Vec2 v, const char* what) const {
    return RY_ASSERT_MSG(std::isfinite(v.x) && std::isfinite(v.y), std::string(what) + " of \"" +
                                                                       gameObject().name() + "\" is (" +
                                                                       std::to_string(v.x) + ", " +
                                                                       std::to_string(v.y) + ")");
}

RigidBody::~RigidBody() {
    // Normally OnDestroy already let go of the body; this covers a body that
    // was created but never woken (its collider asked for it first).
    if (body_ && world_) {
        // Loops over a copy, because colliders_ can shrink while colliders are detached.
        for (Collider* c : std::vector<Collider*>(colliders_)) c->Detach();
        for (b2JointEdge* je = body_->GetJointList(); je;) {
            // Read before DestroyJoint: the edge is part of the Box2D joint and goes with it.
            b2JointEdge* next = je->next;
            if (auto* j = reinterpret_cast<Joint*>(je->joint->GetUserData().pointer)) j->DestroyJoint();
            je = next;
        }
        // Box2D deletes the fixtures and joints still on a body along with it, so the components
        // had to let go of theirs first or be left with dangling pointers.
        world_->world_->DestroyBody(body_);
        body_ = nullptr;
    }
}

// Safe to repeat: an existing body is kept. False means that the scene has no physics world, and
// body_ stays null.
bool RigidBody::EnsureBody() {
    if (body_) return true;
    if (!world_) world_ = PhysicsWorld::Of(scene());
    if (!world_) {
        LogError("rigid body on \"" + gameObject().name() + "\": the scene has no physics world");
        return false;
    }
    const Pose& p = gameObject().worldPose();
    b2BodyDef def;
    def.type = ToB2(type_);
    def.position = B2(p.position);
    def.angle = p.rotation * kDeg2Rad;
    def.linearDamping = linearDrag_;
    def.angularDamping = angularDrag_;
    def.gravityScale = gravityScale_;
    def.bullet = bullet_;
    // A collider may ask for the body before this component is enabled; it then exists without
    // being simulated until OnEnable.
    def.enabled = IsActiveAndEnabled();
    // A body that falls asleep stops responding to its constant forces, so sleep is allowed only
    // when it has none.
    def.allowSleep = constantForces_ == 0;
    // The way back from Box2D to the component, which the world's destructor uses to reach bodies
    // missing from its list.
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    body_ = world_->world_->CreateBody(&def);
    // The body was just built from this pose, so the next sync has nothing to push.
    seenStamp_ = gameObject().transformStamp();
    ApplyMass();
    return true;
}

void RigidBody::Awake() { EnsureBody(); }

void RigidBody::OnEnable() {
    if (!EnsureBody()) return;
    PhysicsWorld::AddTo(world_->bodies_, this);
    // While disabled the body was not in the world's list and missed every sync. It has to be at
    // the object's current pose before it is switched on, or it would touch things at its old
    // place.
    PushTransform();
    body_->SetEnabled(true);
    body_->SetAwake(true);
    ClaimCollidersBelow();
}

void RigidBody::OnDisable() {
    if (!body_) return;
    // Leaving the simulation ends every contact (and tells the handlers).
    body_->SetEnabled(false);
    PhysicsWorld::RemoveFrom(world_->bodies_, this);
    // Disabling destroyed the body's contacts; their end events go out now and do not wait for the
    // next step.
    world_->FlushEvents();
}

void RigidBody::OnDestroy() {
    // Set first, so that it already holds while the colliders below look for another body.
    dying_ = true;
    if (!body_ || !world_) return;
    PhysicsWorld* w = world_;
    // Our colliders join the next body above (or stand on their own).
    for (Collider* c : std::vector<Collider*>(colliders_)) {
        c->Detach();
        // A collider that is disabled or has no world stays detached.
        if (c->IsActiveAndEnabled() && c->world_) c->Attach();
    }
    // Joints on or to this body are rebuilt without it before the next step.
    for (b2JointEdge* je = body_->GetJointList(); je;) {
        b2JointEdge* next = je->next;
        if (auto* j = reinterpret_cast<Joint*>(je->joint->GetUserData().pointer)) {
            j->DestroyJoint();
            // Destroying the Box2D joint leaves the component in place; marked dirty, it is built
            // again by the next SyncJoints.
            j->MarkDirty();
        }
        je = next;
    }
    w->world_->DestroyBody(body_);
    body_ = nullptr;
    // Comes after body_ is cleared, so a handler that calls back into this component meets the
    // null checks and not a freed body.
    w->FlushEvents();
}

void RigidBody::OnHierarchyPlaceChanged() {
    // Poses are written back parents first: the world sorts its bodies again.
    if (world_) world_->bodyOrderDirty_ = true;
}

// Called while the world is being destroyed. It only drops pointers and makes no Box2D calls;
// afterwards position and rotation are answered from the game object, and velocities read as zero.
void RigidBody::ForgetWorld() {
    body_ = nullptr;
    world_ = nullptr;
    sweepQueued_ = false;
    colliders_.clear();
    registryIndex_ = -1;
}

void RigidBody::PushTransform() {
    if (!body_) return;
    const Pose& p = gameObject().worldPose();
    // Unconditional, unlike the world's sync, which compares poses first. It does not wake the
    // body; OnEnable does that itself.
    body_->SetTransform(B2(p.position), p.rotation * kDeg2Rad);
    seenStamp_ = gameObject().transformStamp();
}

void RigidBody::ApplyMass() {
    if (!body_ || type_ != BodyType::Dynamic) return;
    // Goes back to the mass given by the shapes' densities, so the ratio below is not taken from
    // an earlier override.
    body_->ResetMassData();
    b2MassData md;
    body_->GetMassData(&md);
    if (md.mass > 0) {
        // Same shape, new mass: inertia about the origin scales by the same ratio.
        const float ratio = mass_ / md.mass;
        md.mass = mass_;
        // With shapes worth 2 kg and an inertia of 3, a set mass of 5 gives a ratio of 2.5 and an
        // inertia of 7.5. The center of mass stays where the shapes put it.
        md.I *= ratio;
    } else {
        md.mass = mass_;
        md.center = b2Vec2_zero;
        md.I = mass_ * 0.1f;  // no solid shape: still let it turn
    }
    body_->SetMassData(&md);
}

void RigidBody::AddCollider(Collider* c) {
    // Adding the same collider twice leaves one entry.
    if (std::find(colliders_.begin(), colliders_.end(), c) == colliders_.end()) colliders_.push_back(c);
}

void RigidBody::RemoveCollider(Collider* c) { std::erase(colliders_, c); }

void RigidBody::ClaimCollidersBelow() {
    bool changed = false;
    // The list keeps its room: a body switched on again claims without allocating.
    claimScratch_.clear();
    gameObject().GetComponentsInChildren(claimScratch_);
    for (Collider* c : claimScratch_) {
        if (c->body_ == this || !c->world_ || !c->IsActiveAndEnabled()) continue;
        // FindBody decides who owns the collider, so one that belongs to another body further down
        // is left alone.
        if (c->FindBody() != this) continue;
        c->Detach();
        c->Attach();
        changed = true;
    }
    // Once for the whole batch, after the last collider has joined.
    if (changed) ApplyMass();
}

void RigidBody::RefreshSleepAllowed() {
    if (!body_) return;
    body_->SetSleepingAllowed(constantForces_ == 0);
    // A body already asleep would not feel a force that has just been added.
    if (constantForces_ > 0) body_->SetAwake(true);
}

// --- settings ------------------------------------------------------------------------

void RigidBody::SetBodyType(BodyType t) {
    if (t == type_) return;
    type_ = t;
    // Without a body the type waits in type_ for EnsureBody.
    if (!body_) return;
    body_->SetType(ToB2(t));
    // Box2D recomputes mass from density when the type changes, so the set mass has to be applied
    // again.
    ApplyMass();
    body_->SetAwake(true);
    // Changing the type also destroys the body's contacts, and their end events are delivered
    // here.
    world_->FlushEvents();
}

void RigidBody::SetBodyTypeInChildren(GameObject& root, BodyType t) {
    for (RigidBody* rb : root.GetComponentsInChildren<RigidBody>()) rb->SetBodyType(t);
}

void RigidBody::SetMass(float kg) {
    if (!CheckFinite(kg, "mass")) return;
    // Zero and negative masses become 0.0001 kg; Box2D's SetMassData would turn them into 1 kg.
    mass_ = std::max(kg, 1e-4f);
    ApplyMass();
    WakeUp();  // a resting body must feel its new weight
}

// Box2D reports inertia about the body's origin; taking off mass times squared distance gives it
// about the center of mass. With 10 reported, a mass of 2 and a center 1.5 away, the result is 10
// - 2 * 2.25 = 5.5.
float RigidBody::inertia() const { return body_ ? body_->GetInertia() - body_->GetMass() * body_->GetLocalCenter().LengthSquared() : 0.0f; }

Vec2 RigidBody::worldCenterOfMass() const { return body_ ? V(body_->GetWorldCenter()) : gameObject().position(); }

void RigidBody::SetLinearDrag(float d) {
    if (!CheckFinite(d, "linear drag")) return;
    linearDrag_ = d;
    if (body_) body_->SetLinearDamping(d);
    WakeUp();
}

void RigidBody::SetAngularDrag(float d) {
    if (!CheckFinite(d, "angular drag")) return;
    angularDrag_ = d;
    if (body_) body_->SetAngularDamping(d);
    WakeUp();
}

void RigidBody::SetGravityScale(float s) {
    if (!CheckFinite(s, "gravity scale")) return;
    gravityScale_ = s;
    if (body_) {
        body_->SetGravityScale(s);
        // A body resting under the old scale would otherwise stay put until something else woke
        // it.
        body_->SetAwake(true);
    }
}

void RigidBody::SetBullet(bool on) {
    bullet_ = on;
    if (body_) body_->SetBullet(on);
}

// --- motion --------------------------------------------------------------------------

Vec2 RigidBody::velocity() const { return body_ ? V(body_->GetLinearVelocity()) : Vec2{}; }

void RigidBody::SetVelocity(Vec2 v) {
    if (!CheckFinite(v, "velocity") || !body_) return;
    body_->SetLinearVelocity(B2(v));
    // A zero velocity does not wake a sleeping body, so stopping something at rest leaves it
    // asleep.
    if (v.SqrLength() > 0) body_->SetAwake(true);
}

float RigidBody::angularVelocity() const { return body_ ? body_->GetAngularVelocity() * kRad2Deg : 0.0f; }

void RigidBody::SetAngularVelocity(float degreesPerSecond) {
    if (!CheckFinite(degreesPerSecond, "angular velocity") || !body_) return;
    body_->SetAngularVelocity(degreesPerSecond * kDeg2Rad);
    if (degreesPerSecond != 0) body_->SetAwake(true);
}

Vec2 RigidBody::GetPointVelocity(Vec2 worldPoint) const {
    return body_ ? V(body_->GetLinearVelocityFromWorldPoint(B2(worldPoint))) : Vec2{};
}

Vec2 RigidBody::position() const { return body_ ? V(body_->GetPosition()) : gameObject().position(); }

float RigidBody::rotation() const { return body_ ? body_->GetAngle() * kRad2Deg : gameObject().rotation(); }

void RigidBody::SetPosition(Vec2 p) {
    if (!CheckFinite(p, "position")) return;
    // Object and body are both moved, and the stamp is recorded at the end, so the next sync does
    // not push the same move again. This is a jump: nothing between the old and new place is hit.
    gameObject().SetPosition(p);
    if (!body_) return;
    body_->SetTransform(B2(p), body_->GetAngle());
    body_->SetAwake(true);
    seenStamp_ = gameObject().transformStamp();
}

void RigidBody::SetRotation(float degrees) {
    if (!CheckFinite(degrees, "rotation")) return;
    gameObject().SetRotation(degrees);
    if (!body_) return;
    // Keeps the body's position and replaces only its angle.
    body_->SetTransform(body_->GetPosition(), degrees * kDeg2Rad);
    body_->SetAwake(true);
    seenStamp_ = gameObject().transformStamp();
}

// --- sweeping moves -----------------------------------------------------------------

bool RigidBody::Sweeps() const { return body_ && world_ && type_ == BodyType::Kinematic && body_->IsEnabled(); }

void RigidBody::MovePosition(Vec2 p) {
    // Only an enabled kinematic body sweeps; other bodies jump to the target at once.
    if (!Sweeps()) {
        SetPosition(p);
        return;
    }
    // A second call before the step replaces the target, so the last one wins.
    sweepTo_ = p;
    QueueSweep();
}

void RigidBody::MoveRotation(float degrees) {
    if (!Sweeps()) {
        SetRotation(degrees);
        return;
    }
    const float now = body_->GetAngle() * kRad2Deg;
    // The target is expressed relative to the body's present angle, because BeginSweep subtracts
    // that angle: from 350 to 10 degrees, a difference of 20 gives a target of 370 and not a turn
    // of 340 backwards.
    sweepToRotation_ = now + DeltaAngle(now, degrees);
    QueueSweep();
}

void RigidBody::QueueSweep() {
    // A move and a turn before the same step share one entry in the world's list.
    if (sweepQueued_) return;
    sweepQueued_ = true;
    world_->sweeping_.emplace_back(this);
}

void RigidBody::BeginSweep(float dt) {
    sweepQueued_ = false;
    // Checked again, because the body may have been disabled or changed type since the call. The
    // stale targets are dropped, and EndSweep then finds nothing to finish.
    if (!Sweeps() || (!sweepTo_ && !sweepToRotation_)) {
        sweepTo_.reset();
        sweepToRotation_.reset();
        return;
    }
    // The body's own velocities are set aside here and put back by EndSweep.
    ownVelocity_ = V(body_->GetLinearVelocity());
    ownAngularVelocity_ = body_->GetAngularVelocity();
    // The velocity that covers the distance in exactly one step: from x = 1 to x = 1.5 at dt =
    // 0.02 it is 25 units per second. Bodies in the way are pushed, which a jump would not do.
    if (sweepTo_) body_->SetLinearVelocity(B2((*sweepTo_ - V(body_->GetPosition())) * (1.0f / dt)));
    if (sweepToRotation_)
        body_->SetAngularVelocity((*sweepToRotation_ * kDeg2Rad - body_->GetAngle()) * (1.0f / dt));
    body_->SetAwake(true);
}

void RigidBody::EndSweep() {
    if (!sweepTo_ && !sweepToRotation_) return;
    if (body_) {
        // Box2D caps a step's travel; the rest of a very long move is a jump.
        const b2Vec2 at = sweepTo_ ? B2(*sweepTo_) : body_->GetPosition();
        // A part without a target keeps the value the step gave it, so a pure move can still turn
        // with the body's own spin.
        const float angle = sweepToRotation_ ? *sweepToRotation_ * kDeg2Rad : body_->GetAngle();
        if (!(at == body_->GetPosition()) || angle != body_->GetAngle()) body_->SetTransform(at, angle);
        // The sweep speed belonged to this step alone; left in place, the body would keep
        // travelling past its target.
        body_->SetLinearVelocity(B2(ownVelocity_));
        body_->SetAngularVelocity(ownAngularVelocity_);
    }
    sweepTo_.reset();
    sweepToRotation_.reset();
}

// --- forces --------------------------------------------------------------------------

void RigidBody::AddForce(Vec2 force) {
    if (CheckFinite(force, "force") && body_) {
        // Box2D adds forces up until the next step and then clears them; true wakes a sleeping
        // body.
        body_->ApplyForceToCenter(B2(force), true);
        NotePendingForce(force);
    }
}

void RigidBody::AddForceAtPosition(Vec2 force, Vec2 worldPoint) {
    if (CheckFinite(force, "force") && CheckFinite(worldPoint, "force point") && body_) {
        body_->ApplyForce(B2(force), B2(worldPoint), true);
        NotePendingForce(force);
    }
}

void RigidBody::AddRelativeForce(Vec2 localForce) {
    if (CheckFinite(localForce, "relative force") && body_) {
        // Turns the force from the body's axes to the world's: at 90 degrees a local (1, 0)
        // becomes (0, 1).
        const Vec2 force = Rotate(localForce, body_->GetAngle() * kRad2Deg);
        body_->ApplyForceToCenter(B2(force), true);
        NotePendingForce(force);
    }
}

void RigidBody::NotePendingForce(Vec2 force) {
    const uint64_t step = world_ ? world_->stepCount() : 0;
    // The total belongs to one step count and is restarted by the first force after a step: (0, 5)
    // and (0, 3) at count 7 add up to (0, 8), and at count 8 the next force begins from zero.
    if (step != pendingForceStep_) {
        pendingForce_ = {};
        pendingForceStep_ = step;
    }
    pendingForce_ = pendingForce_ + force;
}

Vec2 RigidBody::pendingForce() const {
    const uint64_t step = world_ ? world_->stepCount() : 0;
    // A total filed under an older count was used up by a step since then, so it reads as zero.
    return step == pendingForceStep_ ? pendingForce_ : Vec2{};
}

void RigidBody::AddTorque(float torque) {
    // Torque is not part of pendingForce, which sums linear forces only.
    if (CheckFinite(torque, "torque") && body_) body_->ApplyTorque(torque, true);
}

void RigidBody::AddImpulse(Vec2 impulse) {
    // An impulse changes the velocity at once and not over the step: 6 on a mass of 2 adds 3 units
    // per second.
    if (CheckFinite(impulse, "impulse") && body_) body_->ApplyLinearImpulseToCenter(B2(impulse), true);
}

void RigidBody::AddImpulseAtPosition(Vec2 impulse, Vec2 worldPoint) {
    if (CheckFinite(impulse, "impulse") && CheckFinite(worldPoint, "impulse point") && body_)
        body_->ApplyLinearImpulse(B2(impulse), B2(worldPoint), true);
}

void RigidBody::AddAngularImpulse(float impulse) {
    if (CheckFinite(impulse, "angular impulse") && body_) body_->ApplyAngularImpulse(impulse, true);
}

bool RigidBody::IsAwake() const { return body_ && body_->IsAwake(); }
void RigidBody::WakeUp() {
    if (body_) body_->SetAwake(true);
}
void RigidBody::Sleep() {
    // Box2D clears velocity and gathered forces when a body is put to sleep. The request is
    // ignored while constant forces act on it, matching RefreshSleepAllowed.
    if (body_ && constantForces_ == 0) body_->SetAwake(false);
}
bool RigidBody::IsSimulated() const { return body_ && body_->IsEnabled(); }

}  // namespace ry
