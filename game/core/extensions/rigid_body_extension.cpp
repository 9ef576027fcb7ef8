/*
 * Computes an explosion's push from positions alone, then applies it to the body in the requested
 * force mode.
 */
#include "game/core/extensions/rigid_body_extension.hpp"

#include <algorithm>
#include <cmath>

#include "engine/physics/rigid_body.hpp"

namespace game {

ry::Vec2 RigiBody2DExtension::ExplosionForceAt(ry::Vec2 bodyPosition, float maxForce, float radius,
                                               ry::Vec2 posExplosion, ry::Vec2 upWardModifier) {
    ry::Vec2 offset = bodyPosition - posExplosion;
    float distance = std::sqrt(offset.x * offset.x + offset.y * offset.y);
    // Guards the division below: a zero offset cannot be normalised.
    if (distance <= 0.0f) return upWardModifier;
    ry::Vec2 direction{offset.x / distance, offset.y / distance};
    // The clamp stops strength from turning negative beyond the radius. A zero or negative radius
    // counts as fully out of range.
    float t = radius > 0.0f ? std::clamp(distance / radius, 0.0f, 1.0f) : 1.0f;
    // With maxForce 10, radius 4 and distance 1, t is 0.25 and strength 7.5.
    float strength = maxForce * (1.0f - t);
    return {upWardModifier.x + direction.x * strength, upWardModifier.y + direction.y * strength};
}

void RigiBody2DExtension::AddExplosionForce(ry::RigidBody& origin, float maxForce, float radius,
                                            ry::Vec2 posExplosion, ry::Vec2 upWardModifier, ForceMode2D forceMode) {
    ry::Vec2 push = ExplosionForceAt(origin.position(), maxForce, radius, posExplosion, upWardModifier);
    if (forceMode == ForceMode2D::Impulse)
        origin.AddImpulse(push);
    else
        origin.AddForce(push);
}

}  // namespace game
