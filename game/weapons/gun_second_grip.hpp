#pragma once
// Where a two-handed weapon's second hand grips: the local position of its
// "pointHandHold2" child, mirrored with the item (x by the sign of its x scale,
// y by the sign of its y scale). (0, 0) for a weapon without the child.

#include "engine/core/math.hpp"

namespace ry {
class GameObject;
}

namespace game {

ry::Vec2 SecondHandGrip(const ry::GameObject& weapon);

}  // namespace game
