#pragma once
// A simulated body. Its object's world position and rotation follow the body
// after every step; game code may also write the transform (drag, flip, resize,
// re-parent), and the edit reaches the body before the next step or query.

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

class b2Body;

namespace ry {

class Collider;
class Joint;
class PhysicsWorld;
class GameObject;

enum class BodyType { Dynamic, Kinematic, Static };

class RigidBody : public Component {
public:
    RigidBody() = default;
    ~RigidBody() override;

    BodyType bodyType() const { return type_; }
    void SetBodyType(BodyType t);
    // Sets the type of every active body in the subtree of `root` (root included).
    static void SetBodyTypeInChildren(GameObject& root, BodyType t);

    // Mass is set directly (not from collider areas); inertia follows the shape,
    // scaled so it matches this mass. Kept across collider rebuilds.
    float mass() const { return mass_; }
    void SetMass(float kg);
    // Rotational inertia about the centre of mass (kg·m²) as the solver sees it.
    float inertia() const;
    Vec2 worldCenterOfMass() const;

    float linearDrag() const { return linearDrag_; }
    void SetLinearDrag(float d);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float d);
    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float s);
    bool isBullet() const { return bullet_; }
    void SetBullet(bool on);

    Vec2 velocity() const;
    void SetVelocity(Vec2 v);
    // Degrees per second, counter-clockwise.
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    // Velocity of a world point moving with the body.
    Vec2 GetPointVelocity(Vec2 worldPoint) const;

    // Body pose; writing moves the body and its object at once.
    Vec2 position() const;
    void SetPosition(Vec2 p);
    float rotation() const;  // degrees
    void SetRotation(float degrees);

    // Moves that sweep: a kinematic body travels to the target during the next
    // physics step (its velocity is set for that step), so whatever is in the
    // way is pushed and touched instead of jumped through. The last call before
    // a step wins; after it the body is exactly there and has its own velocity
    // back. Rotation takes the short way round. Dynamic and static bodies, and
    // bodies not in the simulation yet, are simply placed.
    void MovePosition(Vec2 p);
    void MoveRotation(float degrees);

    // Forces accumulate until the next step; impulses act at once.
    void AddForce(Vec2 force);
    void AddForceAtPosition(Vec2 force, Vec2 worldPoint);
    void AddRelativeForce(Vec2 localForce);
    void AddTorque(float torque);
    void AddImpulse(Vec2 impulse);
    void AddImpulseAtPosition(Vec2 impulse, Vec2 worldPoint);
    void AddAngularImpulse(float impulse);
    // The forces added since the last physics step (they act in the next one), so
    // that pushes from several sources in one step can be judged together.
    Vec2 pendingForce() const;

    bool IsAwake() const;
    void WakeUp();
    void Sleep();
    // False while the object is inactive: the body has left the simulation.
    bool IsSimulated() const;

    const std::vector<Collider*>& attachedColliders() const { return colliders_; }
    b2Body* b2body() const { return body_; }
    PhysicsWorld* world() const { return world_; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnHierarchyPlaceChanged() override;

private:
    friend class PhysicsWorld;
    friend class Collider;
    friend class Joint;
    friend class ConstantForce;

    // Creates the Box2D body at the object's pose if it does not exist yet.
    bool EnsureBody();
    // False (after a failed assertion naming the body) for a NaN or infinity.
    bool CheckFinite(float v, const char* what) const;
    bool CheckFinite(Vec2 v, const char* what) const;
    void ApplyMass();
    void NotePendingForce(Vec2 force);
    void ApplySettings();
    void ClaimCollidersBelow();
    void AddCollider(Collider* c);
    void RemoveCollider(Collider* c);
    void ForgetWorld();
    void PushTransform();
    void RefreshSleepAllowed();
    // Around each step, for a pending move: velocities that reach the target
    // in `dt`, then the body's own velocities back.
    bool Sweeps() const;
    void QueueSweep();
    void BeginSweep(float dt);
    void EndSweep();

    // ClaimCollidersBelow's list of colliders, kept between calls.
    std::vector<Collider*> claimScratch_;
    BodyType type_ = BodyType::Dynamic;
    float mass_ = 1.0f;
    float linearDrag_ = 0.0f;
    float angularDrag_ = 0.05f;
    float gravityScale_ = 1.0f;
    bool bullet_ = false;

    PhysicsWorld* world_ = nullptr;
    b2Body* body_ = nullptr;
    std::vector<Collider*> colliders_;
    int constantForces_ = 0;  // active ConstantForce components keeping the body awake
    uint32_t seenStamp_ = 0;
    int registryIndex_ = -1;
    int depth_ = 0;
    bool awakeAtWriteBack_ = true;  // awake at the last pose write-back (a sleeping body is skipped)
    bool dying_ = false;
    std::optional<Vec2> sweepTo_;
    std::optional<float> sweepToRotation_;  // degrees, already the short way round
    bool sweepQueued_ = false;
    Vec2 ownVelocity_;
    float ownAngularVelocity_ = 0;  // radians per second
    Vec2 pendingForce_;
    uint64_t pendingForceStep_ = 0;  // the world's step count when pendingForce_ was gathered
};

}  // namespace ry
