#pragma once
// The physics of one scene: owns the Box2D world and runs it as a scene system.
// Each physics step: push game-code edits (transforms, layers, shapes, joints)
// to Box2D, apply constant forces, step, write body poses back to their objects
// (parents before children), check joints for breaking, deliver the buffered
// contact and trigger events, then the joint-break notifications.
//
// Whoever builds the scene creates the world:  PhysicsWorld world(scene);
// Components find it with PhysicsWorld::Of(scene).

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/scene_system.hpp"
#include "engine/physics/collision.hpp"
#include "engine/physics/physics_queries.hpp"

class b2World;
class b2Body;

namespace ry {

// The downward pull of a new world, units/s²: the one the game's weights and
// standing forces are measured against.
inline constexpr float kStandardGravity = 9.81f;

class Scene;
class RigidBody;
class Collider;
class Joint;
class ConstantForce;
class ContactRecorder;
class PhysicsDebugDraw;

class PhysicsWorld final : public SceneSystem {
public:
    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    static PhysicsWorld* Of(const Scene& scene);

    Vec2 gravity() const;
    void SetGravity(Vec2 g);
    int velocityIterations = 8;
    int positionIterations = 3;

    // One physics step now (what the frame loop does once per fixed step).
    void Step(float dt);
    // Pushes edits made by game code (transforms, layers, shapes, joints) to
    // Box2D. Every step and query does this first.
    void SyncTransforms();

    // --- queries (see physics_queries.hpp for the conventions) -----------------
    std::optional<RaycastHit> Raycast(Vec2 origin, Vec2 direction, float distance, QueryFilter filter = {});
    std::vector<RaycastHit> RaycastAll(Vec2 origin, Vec2 direction, float distance, QueryFilter filter = {});
    // The same into `hits` (cleared first): no allocation once it has room, for
    // callers that cast every frame (projectiles).
    void RaycastAll(Vec2 origin, Vec2 direction, float distance, QueryFilter filter, std::vector<RaycastHit>& hits);
    std::optional<RaycastHit> CircleCast(Vec2 origin, float radius, Vec2 direction, float distance,
                                         QueryFilter filter = {});
    std::vector<RaycastHit> CircleCastAll(Vec2 origin, float radius, Vec2 direction, float distance,
                                          QueryFilter filter = {});
    std::optional<RaycastHit> BoxCast(Vec2 origin, Vec2 size, float angle, Vec2 direction, float distance,
                                      QueryFilter filter = {});
    std::vector<RaycastHit> BoxCastAll(Vec2 origin, Vec2 size, float angle, Vec2 direction, float distance,
                                       QueryFilter filter = {});
    std::vector<Collider*> OverlapCircle(Vec2 center, float radius, QueryFilter filter = {});
    // The same into `out` (cleared first): a caller that keeps its list between
    // calls allocates nothing once the list has grown to its usual size.
    void OverlapCircle(Vec2 center, float radius, std::vector<Collider*>& out, QueryFilter filter = {});
    std::vector<Collider*> OverlapBox(Vec2 center, Vec2 size, float angle, QueryFilter filter = {});
    std::vector<Collider*> OverlapPoint(Vec2 point, QueryFilter filter = {});

    // --- contacts ------------------------------------------------------------------
    // The live record of a touching pair, or null once it stopped touching.
    const ContactRecord* FindContact(ContactId id) const;
    int contactCount() const;

    // --- debug drawing ---------------------------------------------------------------
    void SetDebugDraw(PhysicsDebugDraw* draw) { debugDraw_ = draw; }
    void SetDebugDrawEnabled(bool on) { debugDrawEnabled_ = on; }
    bool debugDrawEnabled() const { return debugDrawEnabled_; }
    // Draws every collider and joint through `draw` (also used by OnRender).
    void DrawDebug(PhysicsDebugDraw& draw);

    // --- SceneSystem ---------------------------------------------------------------
    void OnFixedStep(float dt) override;
    void OnRender() override;
    void OnSceneClosed() override;

    Scene* scene() const { return scene_; }
    b2World& b2world() { return *world_; }
    b2Body* groundBody() const { return ground_; }
    uint64_t stepCount() const { return stepCount_; }
    float lastStepDt() const { return lastStepDt_; }
    size_t bodyCount() const { return bodies_.size(); }

private:
    friend class RigidBody;
    friend class Collider;
    friend class Joint;
    friend class ConstantForce;
    friend class ContactRecorder;

    template <class T>
    static void AddTo(std::vector<T*>& list, T* item);
    template <class T>
    static void RemoveFrom(std::vector<T*>& list, T* item);

    void SyncBodies();
    void SyncColliders();
    void SyncJoints();
    void ApplyConstantForces();
    // Kinematic bodies moved with MovePosition / MoveRotation travel during the step.
    void BeginSweeps(float dt);
    void EndSweeps();
    void WriteBackPoses();
    void SortBodiesByDepth();
    void RecordStamps(RigidBody& body);
    void CheckJointBreaks(float dt);
    void DeliverJointBreaks();
    // Delivers contact events raised outside the step (destroy, disable, type
    // change) right away, unless a delivery is already running.
    void FlushEvents();
    bool locked() const;

    Scene* scene_;
    std::unique_ptr<b2World> world_;
    std::unique_ptr<ContactRecorder> contacts_;
    b2Body* ground_ = nullptr;

    static constexpr size_t kReservedBodies = 1024;
    std::vector<RigidBody*> bodies_;
    std::vector<Collider*> colliders_;
    std::vector<Joint*> joints_;
    std::vector<ConstantForce*> forces_;
    std::vector<Ref<Joint>> brokenJoints_;
    std::vector<Ref<RigidBody>> sweeping_;
    std::vector<RigidBody*> massDirty_;
    bool bodyOrderDirty_ = false;  // a body came or moved in the hierarchy: sort before writing back
    uint32_t layersVersion_ = 0;
    uint64_t stepCount_ = 0;
    float lastStepDt_ = 0.02f;

    PhysicsDebugDraw* debugDraw_ = nullptr;
    bool debugDrawEnabled_ = false;
};

}  // namespace ry
