#pragma once
// Changing one component of a vector: a NaN argument keeps that component.
//
//   pos = VectorExtension::ChangeMember(pos, NAN, 0);   // y to 0, x kept

#include <cmath>

#include "engine/core/math.hpp"

namespace game {

struct VectorExtension {
    static ry::Vec2 ChangeMember(ry::Vec2 origin, float newX, float newY) {
        return {std::isnan(newX) ? origin.x : newX, std::isnan(newY) ? origin.y : newY};
    }
    // The 2D world has no z: newZ is accepted for the callers' shape and ignored.
    static ry::Vec2 ChangeMember(ry::Vec2 origin, float newX, float newY, float /*newZ*/) {
        return ChangeMember(origin, newX, newY);
    }
};

}  // namespace game
