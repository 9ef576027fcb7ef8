/*
 * Grid bounds checks and angle arithmetic, with two thin forwards to the physics engine.
 */
#include <algorithm>
#include <cmath>

#include "engine/physics/collision.hpp"
#include "engine/physics/rigid_body.hpp"
#include "game/core/utilities.hpp"

namespace game {

ry::Vec2 UltilsFuntion::ComputeTotalImpulse(const ry::Collision& collision) {
    return collision.TotalImpulse();
}

void UltilsFuntion::SetRigibody2DTypeChilds(ry::GameObject& trParent, ry::BodyType bodytype2D) {
    ry::RigidBody::SetBodyTypeInChildren(trParent, bodytype2D);
}

float UltilsFuntion::NormalizeAngle(float _angle, float minRange, float maxRange) {
    // trunc rounds toward zero, so the remainder keeps its sign: -450 becomes -90, which a range
    // of 0..360 then lifts to 270.
    float angle = _angle - std::trunc(_angle / 360.0f) * 360.0f;
    if (angle < minRange) angle += 360.0f;
    if (angle > maxRange) angle -= 360.0f;
    return angle;
}

bool UltilsFuntion::IsInsideMatrix(int x, int y, int width, int height) {
    // Upper bounds are exclusive, so a width or height of 0 rejects every cell.
    return x >= 0 && x < width && y >= 0 && y < height;
}

Vector2Int UltilsFuntion::ClaimInsideMaxtrix(int x, int y, int width, int height) {
    // max before min, so an empty grid yields (0, 0) rather than (-1, -1).
    return {std::max(0, std::min(x, width - 1)), std::max(0, std::min(y, height - 1))};
}

}  // namespace game
