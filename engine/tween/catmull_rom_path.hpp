#pragma once
// A smooth path through a list of points (uniform Catmull-Rom), sampled into a
// polyline so a tween can travel it at constant speed. The curve passes through
// every point; the ends are extended by mirroring their neighbours.

#include <span>
#include <vector>

#include "engine/core/math.hpp"

namespace ry {

class CatmullRomPath {
public:
    static constexpr int kSamplesPerSegment = 10;

    // Rebuilds the polyline; keeps the buffers' capacity so a reused path does
    // not allocate again.
    void Build(std::span<const Vec2> points);
    void Clear();

    float Length() const { return cumulative_.empty() ? 0 : cumulative_.back(); }
    bool Empty() const { return samples_.empty(); }

    struct Point {
        Vec2 position;
        Vec2 direction;  // unit tangent of travel; zero on a path of one point
    };
    // The point at a fraction 0..1 of the path's length.
    Point Evaluate(float fraction) const;

    // Point on the curve of one segment (between points[i] and points[i+1]).
    static Vec2 CurvePoint(Vec2 before, Vec2 from, Vec2 to, Vec2 after, float t);

private:
    std::vector<Vec2> samples_;
    std::vector<float> cumulative_;  // path length at each sample
};

}  // namespace ry
