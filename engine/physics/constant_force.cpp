/*
 * Registers an enabled force with its physics world and counts it on the body, so the body knows
 * how many forces keep it awake. Apply then pushes a dynamic body, looking the body up again if
 * none was found earlier.
 */
#include "engine/physics/constant_force.hpp"

#include <box2d/box2d.h>

#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigid_body.hpp"

namespace ry {

void ConstantForce::OnEnable() {
    world_ = PhysicsWorld::Of(scene());
    if (!world_) return;
    body_ = gameObject().GetComponent<RigidBody>();
    if (RigidBody* rb = body_.Get()) {
        ++rb->constantForces_;
        rb->RefreshSleepAllowed();
    }
    PhysicsWorld::AddTo(world_->forces_, this);
}

void ConstantForce::OnDisable() {
    if (!world_) return;
    if (RigidBody* rb = body_.Get()) {
        --rb->constantForces_;
        rb->RefreshSleepAllowed();
    }
    PhysicsWorld::RemoveFrom(world_->forces_, this);
    world_ = nullptr;
}

void ConstantForce::Apply() {
    RigidBody* rb = body_.Get();
    if (!rb) {
        // The body may have been added after us.
        rb = gameObject().GetComponent<RigidBody>();
        if (!rb) return;
        body_ = rb;
        // Counted here because OnEnable found no body; OnDisable takes one off for whichever body
        // is held.
        ++rb->constantForces_;
        rb->RefreshSleepAllowed();
    }
    b2Body* b = rb->b2body();
    if (!b || rb->bodyType() != BodyType::Dynamic) return;
    // Box2D's angle is in radians, Rotate takes degrees.
    const Vec2 f = force + Rotate(relativeForce, b->GetAngle() * kRad2Deg);
    b->ApplyForceToCenter({f.x, f.y}, true);
    b->ApplyTorque(torque, true);
}

}  // namespace ry
