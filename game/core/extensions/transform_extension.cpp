/*
 * Implements the scene-tree helpers as thin steps over GameObject. The scale and position edits
 * read the current local value, replace the components that are not NaN through VectorExtension,
 * and write the result back.
 */
#include "game/core/extensions/transform_extension.hpp"

#include <cmath>

#include "engine/core/game_object.hpp"
#include "game/core/extensions/vector_extension.hpp"

namespace game {

ry::GameObject* TransformExtension::FindTransformRecursive(const ry::GameObject& parent,
                                                           std::string_view objectname) {
    return parent.FindRecursive(objectname);
}

// Works with world positions, unlike the local edits below.
void TransformExtension::LookAtPivotX(ry::GameObject& origin, ry::Vec2 target) {
    ry::Vec2 d = target - origin.position();
    if (d.x == 0.0f && d.y == 0.0f) return;  // no direction to look along
    // atan2 yields radians and the rotation is set in degrees: a target one unit right and one up
    // gives 45, one straight to the left gives 180.
    origin.SetRotation(std::atan2(d.y, d.x) * ry::kRad2Deg);
}

void TransformExtension::ChangeLayerChilds(ry::GameObject& origin, int layer) { origin.SetLayerRecursive(layer); }

void TransformExtension::ChangeLocalScale(ry::GameObject& origin, float newX, float newY, float newZ) {
    origin.SetLocalScale(VectorExtension::ChangeMember(origin.localScale(), newX, newY, newZ));
}

void TransformExtension::ChangeLocalPosition(ry::GameObject& origin, float newX, float newY, float newZ) {
    origin.SetLocalPosition(VectorExtension::ChangeMember(origin.localPosition(), newX, newY, newZ));
}

void TransformExtension::ChangeLocalEulerAngle(ry::GameObject& origin, float /*newX*/, float /*newY*/,
                                               float newZ) {
    // A NaN angle must not reach the transform, so it leaves the rotation untouched.
    if (!std::isnan(newZ)) origin.SetLocalRotation(newZ);
}

}  // namespace game
