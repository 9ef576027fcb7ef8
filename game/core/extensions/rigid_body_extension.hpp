#pragma once
// Explosion push on a rigid body, used by every explosive.

#include "engine/core/math.hpp"

namespace ry {
class RigidBody;
}

namespace game {

// How a push is applied: accumulated into the next physics step, or at once.
enum class ForceMode2D { Force, Impulse };

struct RigiBody2DExtension {
    // direction = normalised (body position - posExplosion); strength falls off
    // linearly from maxForce at the centre to 0 at `radius`; the body receives
    // upWardModifier + direction x strength. A body at or beyond the radius gets
    // only upWardModifier; one exactly at the centre has no direction and also
    // gets only upWardModifier.
    static void AddExplosionForce(ry::RigidBody& origin, float maxForce, float radius, ry::Vec2 posExplosion,
                                  ry::Vec2 upWardModifier = {}, ForceMode2D forceMode = ForceMode2D::Force);
    // The push AddExplosionForce would apply.
    static ry::Vec2 ExplosionForceAt(ry::Vec2 bodyPosition, float maxForce, float radius, ry::Vec2 posExplosion,
                                     ry::Vec2 upWardModifier = {});
};

}  // namespace game
