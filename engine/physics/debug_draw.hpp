#pragma once
// What the physics debug view needs from a renderer: lines, outlines and
// circles in world units. The renderer implements it; PhysicsWorld calls it
// from its render phase while debug drawing is on.

#include "engine/core/math.hpp"

namespace ry {

class PhysicsDebugDraw {
public:
    virtual ~PhysicsDebugDraw() = default;
    virtual void DrawSegment(Vec2 a, Vec2 b, const Color& color) = 0;
    virtual void DrawPolygon(const Vec2* vertices, int count, const Color& color) = 0;
    virtual void DrawCircle(Vec2 center, float radius, const Color& color) = 0;
};

}  // namespace ry
