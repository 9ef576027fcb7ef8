/*
 * Checks a flat list of numbers into rising keys, then looks up sag by linear interpolation
 * between them.
 */
#include "game/mechanics/sag_curve.hpp"

#include <cmath>

namespace game {

float SagCurve::Evaluate(float ratio) const {
    if (keys_.empty()) return 0;
    // The negation sends NaN here as well, so it never reaches the search.
    if (!(ratio > keys_.front().first)) return keys_.front().second;
    if (ratio >= keys_.back().first) return keys_.back().second;
    for (size_t i = 1; i < keys_.size(); ++i) {
        const Key& a = keys_[i - 1];
        const Key& b = keys_[i];
        if (ratio > b.first) continue;
        // Keys (0.5, 0.4) and (1, 0.5) at ratio 0.75 give t = 0.5 and a sag of 0.45. Ratios must
        // rise strictly, or this could divide by zero.
        const float t = (ratio - a.first) / (b.first - a.first);
        return a.second + (b.second - a.second) * t;
    }
    return keys_.back().second;
}

std::string SagCurve::FromFlat(const std::vector<float>& flat, SagCurve& out) {
    if (flat.size() % 2 != 0) return "needs (ratio, sag) pairs, got " + std::to_string(flat.size()) + " numbers";
    // Built aside so that a bad list leaves the caller's curve as it was; an empty list is
    // accepted and gives an empty curve.
    std::vector<Key> keys;
    for (size_t i = 0; i < flat.size(); i += 2) {
        if (!std::isfinite(flat[i]) || !std::isfinite(flat[i + 1])) return "holds a number that is not finite";
        if (!keys.empty() && !(flat[i] > keys.back().first))
            return "ratios must rise, but key " + std::to_string(i / 2) + " does not";
        keys.emplace_back(flat[i], flat[i + 1]);
    }
    out = SagCurve(std::move(keys));
    return {};
}

}  // namespace game
