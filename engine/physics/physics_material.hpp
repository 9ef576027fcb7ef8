#pragma once
// Surface of a collider. Pairs mix like Box2D does: friction = sqrt(fa * fb),
// bounciness = max(ba, bb).

namespace ry {

struct PhysicsMaterial {
    float friction = 0.4f;
    float bounciness = 0.0f;
    bool operator==(const PhysicsMaterial&) const = default;
};

}  // namespace ry
