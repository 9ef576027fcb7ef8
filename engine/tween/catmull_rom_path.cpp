/*
 * Turns points into a dense polyline with running lengths, then finds positions on it by distance
 * travelled. Build fills samples_ and cumulative_ side by side, one length per sample, and
 * Evaluate depends on that pairing.
 */
#include "engine/tween/catmull_rom_path.hpp"

#include <algorithm>

namespace ry {

// Gives p1 at t = 0 and p2 at t = 1; p0 and p3 only bend the curve between them.
Vec2 CatmullRomPath::CurvePoint(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, float t) {
    float t2 = t * t, t3 = t2 * t;
    return (p1 * 2 + (p2 - p0) * t + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * t2 +
            (p1 * 3 - p0 - p2 * 3 + p3) * t3) *
           0.5f;
}

void CatmullRomPath::Clear() {
    samples_.clear();
    cumulative_.clear();
}

void CatmullRomPath::Build(std::span<const Vec2> points) {
    Clear();
    if (points.empty()) return;
    const size_t n = points.size();
    // For the points (0,0) and (10,0), the one before the first is (-10,0).
    auto at = [&](ptrdiff_t i) -> Vec2 {
        // Mirror the neighbour beyond each end so the curve leaves and arrives smoothly.
        if (i < 0) return n > 1 ? points[0] * 2 - points[1] : points[0];
        if (i >= static_cast<ptrdiff_t>(n)) return n > 1 ? points[n - 1] * 2 - points[n - 2] : points[n - 1];
        return points[i];
    };
    samples_.push_back(points[0]);
    for (size_t seg = 0; seg + 1 < n; ++seg) {
        auto i = static_cast<ptrdiff_t>(seg);
        // Starts at 1 because sample 0 would repeat the previous point. Three points give 1 + 2 *
        // 10 = 21 samples.
        for (int s = 1; s < kSamplesPerSegment; ++s)
            samples_.push_back(CurvePoint(at(i - 1), at(i), at(i + 1), at(i + 2),
                                          static_cast<float>(s) / kSamplesPerSegment));
        samples_.push_back(points[seg + 1]);  // exactly through each point
    }
    cumulative_.resize(samples_.size());
    cumulative_[0] = 0;
    for (size_t i = 1; i < samples_.size(); ++i)
        cumulative_[i] = cumulative_[i - 1] + Distance(samples_[i - 1], samples_[i]);
}

CatmullRomPath::Point CatmullRomPath::Evaluate(float fraction) const {
    if (samples_.empty()) return {};
    if (samples_.size() == 1) return {samples_[0], {}};
    const float total = Length();
    const float target = Clamp01(fraction) * total;
    // First sample at or beyond the target distance.
    auto it = std::lower_bound(cumulative_.begin() + 1, cumulative_.end(), target);
    // The search began at index 1, so hi - 1 is a valid sample even at fraction 0.
    size_t hi = it == cumulative_.end() ? samples_.size() - 1 : static_cast<size_t>(it - cumulative_.begin());
    size_t lo = hi - 1;
    float span = cumulative_[hi] - cumulative_[lo];
    // Coincident samples have no span, and t = 1 avoids dividing by zero.
    float t = span > 0 ? (target - cumulative_[lo]) / span : 1;
    Vec2 direction = (samples_[hi] - samples_[lo]).Normalized();
    return {Lerp(samples_[lo], samples_[hi], t), direction};
}

}  // namespace ry
