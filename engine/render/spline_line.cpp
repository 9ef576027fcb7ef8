/*
 * Turns a cubic curve with a varying width into a strip of triangles and hands it to the draw
 * list. Submit calls BuildMesh, which samples PointAt at even steps of t, moves the samples to
 * world space and widens them there.
 */
#include "engine/render/spline_line.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"

namespace ry {

// The control values are offsets from their own end point. At t = 0.5 the weights are 1/8, 3/8,
// 3/8 and 1/8, and they sum to 1 for any t.
Vec2 SplineLine::PointAt(float t) const {
    Vec2 p0 = start, p1 = start + startControl, p2 = end + endControl, p3 = end;
    float u = 1 - t;
    return p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t);
}

void SplineLine::BuildMesh(std::vector<DrawVertex>& out) const {
    int n = std::clamp(segments, 1, 256);
    if (startControl == Vec2{} && endControl == Vec2{}) n = 1;  // straight: one quad is enough
    const Pose* pose = useWorldSpace ? nullptr : &gameObject().worldPose();
    auto toWorld = [&](Vec2 p) { return pose ? pose->TransformPoint(p) : p; };
    Color32 c = Color32::From(color);
    std::vector<Vec2> pts(n + 1);
    for (int i = 0; i <= n; ++i) pts[i] = toWorld(PointAt(static_cast<float>(i) / n));
    Vec2 prevL, prevR;
    for (int i = 0; i <= n; ++i) {
        // Inner points take the direction between their two neighbours, and the end points that of
        // their single segment. Both quads meeting at a point share its two edge vertices, so
        // bends show no gaps.
        Vec2 dir = (i == n ? pts[i] - pts[i - 1] : i == 0 ? pts[1] - pts[0] : pts[i + 1] - pts[i - 1]).Normalized();
        // Coinciding points give no direction; any unit vector keeps the width from collapsing to
        // zero here.
        if (dir == Vec2{}) dir = {1, 0};
        float t = static_cast<float>(i) / n;
        // Half the width goes to each side: 0.05 becomes 0.025 either way. It is added after
        // toWorld, so the object's scale does not change the line's thickness.
        Vec2 normal = Vec2{-dir.y, dir.x} * (Lerp(startWidth, endWidth, t) * 0.5f);
        Vec2 l = pts[i] + normal, r = pts[i] - normal;
        if (i > 0) {
            float u0 = static_cast<float>(i - 1) / n, u1 = t;
            DrawVertex a{prevL, {u0, 0}, c}, b{prevR, {u0, 1}, c}, d{l, {u1, 0}, c}, e{r, {u1, 1}, c};
            out.insert(out.end(), {a, b, e, a, e, d});
        }
        prevL = l;
        prevR = r;
    }
}

void SplineLine::Submit(DrawList& world, const Camera&) {
    if (color.a <= 0) return;
    // Reused between calls to save allocations. BuildMesh appends, so the buffer must be cleared
    // first.
    thread_local std::vector<DrawVertex> verts;
    verts.clear();
    BuildMesh(verts);
    world.AddTriangles(texture.get(), verts, {}, sortKey());
}

}  // namespace ry
