#pragma once
// Results of the world queries (ray, circle and box casts, overlaps).
// Conventions every query follows:
//  - a layer mask selects colliders by their object's layer;
//  - triggers are skipped unless the query asks for them;
//  - a collider that already contains the query's start is reported, at the
//    start, with distance 0 (a shooter's own collider can be the first hit);
//  - a ray of zero length is a point test; a cast of zero length returns what
//    overlaps the shape at its start, with a hit point on or in the collider;
//  - results are per collider (a collider made of several pieces is reported once).

#include <cstdint>

#include "engine/core/math.hpp"

namespace ry {

class Collider;
class RigidBody;
class GameObject;

struct RaycastHit {
    Vec2 point;
    Vec2 normal;
    float distance = 0;
    float fraction = 0;  // distance / cast length (0 for a zero-length cast)
    Collider* collider = nullptr;
    RigidBody* rigidbody = nullptr;
    // The hit object as game code sees it: the body's object, else the collider's.
    GameObject* gameObject = nullptr;
};

struct QueryFilter {
    uint32_t layerMask = 0xFFFFFFFFu;
    bool includeTriggers = false;
};

}  // namespace ry
