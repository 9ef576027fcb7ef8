#pragma once
// What a contact callback reads: which of our colliders was touched, by what,
// where, and how hard. Built after the physics step from the buffered contact,
// so the impulses are the ones the solver applied during that step.

#include <array>
#include <cstdint>

#include "engine/core/math.hpp"

namespace ry {

class Collider;
class RigidBody;
class GameObject;

// Identifies one touching pair for as long as it touches (see PhysicsWorld::FindContact).
using ContactId = uint64_t;

struct ContactPoint {
    Vec2 point;
    // Surface normal at the point, pointing from the other collider towards ours.
    Vec2 normal;
    // Impulses the solver applied at this point, summed over the step (N·s).
    float normalImpulse = 0;
    float tangentImpulse = 0;
    // Overlap (positive) or gap (negative) at the point.
    float separation = 0;
};

struct Collision {
    // Every point of the pair: a collider made of several pieces (a capsule, a
    // concave outline) touches at several places at once.
    static constexpr int kMaxPoints = 8;

    Collider* collider = nullptr;        // ours: the one on (or under) the receiving object
    RigidBody* rigidbody = nullptr;      // the body our collider belongs to (may be null)
    Collider* otherCollider = nullptr;   // the one we touched
    RigidBody* otherRigidbody = nullptr; // its body (null for a collider without one)
    // The touched object as game code should see it: the other body's object,
    // or the other collider's object when it has no body.
    GameObject* otherGameObject = nullptr;
    // Velocity of the other body relative to ours just before the solver ran.
    Vec2 relativeVelocity;
    int contactCount = 0;
    std::array<ContactPoint, kMaxPoints> contacts{};
    ContactId contactId = 0;

    // Sum over the points of normal and tangent impulses as one vector.
    Vec2 TotalImpulse() const {
        Vec2 total;
        for (int i = 0; i < contactCount; ++i) {
            const ContactPoint& c = contacts[static_cast<size_t>(i)];
            total.x += c.normal.x * c.normalImpulse + c.tangentImpulse * c.normal.y;
            total.y += c.normal.y * c.normalImpulse - c.tangentImpulse * c.normal.x;
        }
        return total;
    }
};

// The live state of a touching pair of colliders, readable between its begin and
// end events. A pair is one record however many Box2D fixtures touch: the
// points (and their impulses) of all of them are listed together.
struct ContactRecord {
    ContactId id = 0;
    Collider* colliderA = nullptr;
    Collider* colliderB = nullptr;
    int pointCount = 0;
    // Normal from A to B where the pair first touched, and per-point data of the
    // latest step (each point with its own normal, also from A to B).
    Vec2 normal;
    std::array<Vec2, Collision::kMaxPoints> points{};
    std::array<Vec2, Collision::kMaxPoints> normals{};
    std::array<float, Collision::kMaxPoints> normalImpulse{};
    std::array<float, Collision::kMaxPoints> tangentImpulse{};
    std::array<float, Collision::kMaxPoints> separation{};
    // Velocity of B relative to A when the pair began touching.
    Vec2 relativeVelocity;
    // Step whose solve the impulses were summed over (its time-of-impact
    // sub-steps included); 0 when they were read back from the solver's last
    // impulses instead (the pair's begin event had been delivered already).
    uint64_t impulseStep = 0;
};

}  // namespace ry
