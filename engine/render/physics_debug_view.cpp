#include "engine/render/physics_debug_view.hpp"

#include <cmath>

#include "engine/render/sorting_layers.hpp"

namespace ry {

namespace {
constexpr int kCircleSegments = 20;
// Above every sprite, effect and particle, whatever sorting layers the data names.
constexpr SortKey kDebugKey{SortingLayers::kOverlayLayer, 32000};
}  // namespace

void PhysicsDebugView::DrawSegment(Vec2 a, Vec2 b, const Color& color) {
    segments_.push_back({a, b, Color32::From(color)});
}

void PhysicsDebugView::DrawPolygon(const Vec2* vertices, int count, const Color& color) {
    for (int i = 0; i < count; ++i) DrawSegment(vertices[i], vertices[(i + 1) % count], color);
}

void PhysicsDebugView::DrawCircle(Vec2 center, float radius, const Color& color) {
    Vec2 prev = center + Vec2{radius, 0};
    for (int i = 1; i <= kCircleSegments; ++i) {
        const float t = 2 * kPi * static_cast<float>(i) / kCircleSegments;
        Vec2 next = center + Vec2{std::cos(t), std::sin(t)} * radius;
        DrawSegment(prev, next, color);
        prev = next;
    }
    DrawSegment(center, center + Vec2{radius, 0}, color);  // shows the rotation of wheels
}

void PhysicsDebugView::SubmitWorld(DrawList& world, const Camera& /*camera*/) {
    for (const Segment& s : segments_) {
        Vec2 d = s.b - s.a;
        const float len = d.Length();
        if (len < 1e-6f) continue;
        Vec2 n = Vec2{-d.y, d.x} * (lineWidth * 0.5f / len);
        const Vec2 quad[4] = {s.a - n, s.b - n, s.b + n, s.a + n};
        world.AddTexturedQuad(nullptr, quad, s.color, kDebugKey);
    }
    segments_.clear();  // the physics world hands over a fresh set every frame
}

}  // namespace ry
