#pragma once
// Base of every joint. A joint lives on the object whose body it constrains
// (body B in Box2D terms) and ties it to a connected body or, without one, to
// the world (body A). Box2D has no breaking, no enable flag and no scale, so
// this layer adds them:
//  - the Box2D joint is built from this component's definition before the next
//    step or query, and rebuilt when it is re-enabled or when the scale of
//    either object changes;
//  - automatic values (connected anchor, distance, rest angle, offset) are
//    measured from the poses once, at the first build, and kept through
//    disable/enable and rebuilds: an elastic switched on while stretched still
//    pulls back to its old length. Reconfigure() measures them again. A world
//    pin (fixed joint without a connected body) is the exception: it pins
//    wherever its object is each time it is built. Until the first build the
//    getters answer from the current poses, so a start hook reads real values;
//  - anchors are points in the *scaled* local space of their objects, so a
//    mirrored object mirrors its anchors (as it mirrors its colliders); the
//    connected anchor of a world joint is a world point;
//  - mirroring stops there. Hinge limits, motor speeds and joint angles are
//    world turns (counter-clockwise positive) and slider axes turn with their
//    object but ignore the sign of its scale: code that flips an object flips
//    them itself (a hinge's limits become (-upper, -lower), a flipped blade's
//    slider limits (-max, -min)). The rest angle belongs to the rest pose, and
//    a flip mirrors the pose, so the rest angle follows it: a bent limb flipped
//    with its limits flipped holds the mirrored bend;
//  - after each step the reaction force and torque are compared with the break
//    limits; a broken joint tells its object's components (OnJointBreak) and
//    is then destroyed.

#include <optional>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"

class b2Body;
class b2Joint;
class b2World;

namespace ry {

class PhysicsWorld;
class RigidBody;

// Geometry handed to a joint kind when its Box2D joint is built.
struct JointFrame {
    b2Body* bodyA = nullptr;  // connected body or the world's ground body
    b2Body* bodyB = nullptr;  // the joint's own body
    Vec2 worldAnchor;         // own anchor in world space
    Vec2 worldConnectedAnchor;
    Vec2 connectedAnchor;     // as the joint keeps it (connected object's local space)
    Vec2 localAnchorA;        // in body A's frame
    Vec2 localAnchorB;        // in body B's frame
    float angleA = 0;         // world rotation of body A's frame (degrees)
    float angleB = 0;
    Vec2 positionA;           // world position of body A's frame
    Vec2 positionB;
    float mirror = 1;         // -1 when the joint's object is mirrored
    bool collideConnected = false;
    // Rotates a world vector into body A's frame.
    Vec2 ToFrameA(Vec2 worldVector) const { return Rotate(worldVector, -angleA); }
};

class Joint : public Component {
public:
    ~Joint() override;

    RigidBody* connectedBody() const { return connected_.Get(); }
    void SetConnectedBody(RigidBody* body);
    // For template loaders, which wire references once the whole tree exists.
    Ref<RigidBody>& connectedBodySlot() {
        hadConnected_ = true;
        reconfigure_ = true;
        dirty_ = true;
        return connected_;
    }
    Vec2 anchor() const { return anchor_; }
    void SetAnchor(Vec2 a);
    // In the connected object's scaled local space (a world point without one).
    Vec2 connectedAnchor() const;
    void SetConnectedAnchor(Vec2 a);
    // When on, the connected anchor is placed under the anchor when measured.
    bool autoConfigureConnectedAnchor() const { return autoConnectedAnchor_; }
    void SetAutoConfigureConnectedAnchor(bool on);
    // Both anchors in world space, from the objects' current poses.
    Vec2 worldAnchor() const;
    Vec2 worldConnectedAnchor() const;
    // Measures the automatic values again from the poses at the next build.
    void Reconfigure();
    bool enableCollision() const { return collideConnected_; }
    void SetEnableCollision(bool on);

    // Limits in newtons and newton-metres; 0 breaks under any load, infinity never.
    float breakForce() const { return breakForce_; }
    void SetBreakForce(float f) { breakForce_ = f; }
    float breakTorque() const { return breakTorque_; }
    void SetBreakTorque(float t) { breakTorque_ = t; }

    // What the joint put on its own body in the last step (zero while the
    // joint does not exist).
    Vec2 reactionForce() const;
    float reactionTorque() const;

    RigidBody* attachedRigidbody() const { return own_; }
    b2Joint* b2joint() const { return joint_; }
    // True after the joint broke (it is destroyed at the end of the frame).
    bool broken() const { return broken_; }

protected:
    Joint() = default;
    // Builds the Box2D joint for this kind. `reconfigure` is true when automatic
    // values (distances, offsets, rest angles) should be measured anew.
    virtual b2Joint* Create(b2World& world, const JointFrame& frame, bool reconfigure) = 0;
    // Rebuilds the Box2D joint before the next step or query.
    void MarkDirty();
    // A world-pinned joint that always pins where its object is now (fixed pins).
    virtual bool PinsAtCurrentPlace() const { return false; }

    void OnEnable() override;
    void OnDisable() override;

    // Rest angle between the bodies (B minus A, degrees) for Box2D; kept in
    // the joint object's unmirrored sense so it follows a flip of the pose.
    // Measured when `reconfigure` is set.
    float RestAngle(const JointFrame& f, bool reconfigure);
    // The frame the next build would measure its automatic values from, or
    // nothing when the kept values stand (or the joint has no body yet).
    std::optional<JointFrame> PendingMeasurement() const;

private:
    friend class PhysicsWorld;
    friend class RigidBody;

    void Build();
    void DestroyJoint();
    void ForgetWorld();
    bool ScaleChanged() const;
    // Box2D reports reactions on its body B, which is not always ours.
    float ReactionSign() const;
    // The connected body unless it is on its way out.
    RigidBody* LiveConnectedBody() const;
    bool MeasuresAtNextBuild(const RigidBody* conn) const;
    // Anchors, poses and mirror from the current transforms (no Box2D bodies).
    JointFrame FrameFromPoses(const RigidBody& own, const RigidBody* conn, bool measure) const;

    Ref<RigidBody> connected_;
    bool hadConnected_ = false;  // a connected body was set (and may have died since)
    Vec2 anchor_;
    Vec2 connectedAnchor_;
    bool autoConnectedAnchor_ = true;
    bool collideConnected_ = false;
    float breakForce_ = kInfinity;
    float breakTorque_ = kInfinity;
    float restAngle_ = 0;

    PhysicsWorld* world_ = nullptr;
    RigidBody* own_ = nullptr;
    b2Joint* joint_ = nullptr;
    bool dirty_ = true;
    bool reconfigure_ = true;
    bool broken_ = false;
    Vec2 builtScale_;
    Vec2 builtConnectedScale_;
    int registryIndex_ = -1;
};

}  // namespace ry
