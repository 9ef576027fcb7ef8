#pragma once
// Transform helpers of the scene tree: named-part search, aiming, layers and
// one-component edits (NaN keeps a component, see VectorExtension).

#include <string_view>

#include "engine/core/math.hpp"

namespace ry {
class GameObject;
}

namespace game {

struct TransformExtension {
    // First the direct children in order, then child by child the same search
    // below each child: a direct child wins over a deeper one of the same name.
    static ry::GameObject* FindTransformRecursive(const ry::GameObject& parent, std::string_view objectname);
    // Turns the object so its x axis points from its position to `target`.
    static void LookAtPivotX(ry::GameObject& origin, ry::Vec2 target);
    // The object and every descendant go onto `layer`.
    static void ChangeLayerChilds(ry::GameObject& origin, int layer);

    // NaN arguments keep the current component. z is the only angle a 2D
    // transform has (newX and newY of ChangeLocalEulerAngle are ignored).
    static void ChangeLocalScale(ry::GameObject& origin, float newX, float newY, float newZ = NAN);
    static void ChangeLocalPosition(ry::GameObject& origin, float newX, float newY, float newZ = NAN);
    static void ChangeLocalEulerAngle(ry::GameObject& origin, float newX, float newY, float newZ);
};

}  // namespace game
