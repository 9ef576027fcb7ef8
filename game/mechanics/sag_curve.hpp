#pragma once
// How far a slack rope hangs: a curve from the slack ratio (how much shorter
// the span is than the rope, 0 = taut, 1 = both ends together) to the sag, in
// rope lengths. Keys are (ratio, sag) pairs in rising ratio; between keys the
// sag is interpolated linearly, beyond them it holds the end value.
//
//   SagCurve c({{0, 0}, {1, 0.5f}});   // c.Evaluate(0.5f) == 0.25f

#include <string>
#include <utility>
#include <vector>

namespace game {

class SagCurve {
public:
    using Key = std::pair<float, float>;

    SagCurve() = default;
    explicit SagCurve(std::vector<Key> keys) : keys_(std::move(keys)) {}

    float Evaluate(float ratio) const;
    bool empty() const { return keys_.empty(); }
    const std::vector<Key>& keys() const { return keys_; }

    // From a flat list ratio0, sag0, ratio1, sag1 ...; an empty string when it
    // is usable, else what is wrong with it (odd length, ratios not rising,
    // values not finite).
    static std::string FromFlat(const std::vector<float>& flat, SagCurve& out);

private:
    std::vector<Key> keys_;
};

}  // namespace game
