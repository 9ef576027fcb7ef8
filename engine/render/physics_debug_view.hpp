#pragma once
// Draws what the physics sees (collider outlines, joints) over the scene: the
// physics world hands its shapes here during its render phase, and the renderer
// collects them as thin world-space lines on top of everything.

#include <vector>

#include "engine/physics/debug_draw.hpp"
#include "engine/render/draw_list.hpp"

namespace ry {

class PhysicsDebugView final : public PhysicsDebugDraw, public DrawSource {
public:
    // Line width in world units.
    float lineWidth = 0.025f;

    void DrawSegment(Vec2 a, Vec2 b, const Color& color) override;
    void DrawPolygon(const Vec2* vertices, int count, const Color& color) override;
    void DrawCircle(Vec2 center, float radius, const Color& color) override;

    void SubmitWorld(DrawList& world, const Camera& camera) override;
    size_t pendingSegments() const { return segments_.size(); }

private:
    struct Segment {
        Vec2 a, b;
        Color32 color;
    };
    std::vector<Segment> segments_;
};

}  // namespace ry
