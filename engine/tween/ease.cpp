/*
 * Computes eased progress by formula, without any state. The out curves mirror the in curves as 1
 * - f(1 - t), and the in-out curves join a half-size copy of each at t = 0.5.
 */
#include "engine/tween/ease.hpp"

#include <cmath>

#include "engine/core/math.hpp"

namespace ry {

namespace {

// How far the back curves overshoot (about 10 %); the in-out variant scales it
// so each half overshoots by the same amount.
constexpr float kBackOvershoot = 1.70158f;
constexpr float kBackOvershootInOut = kBackOvershoot * 1.525f;

// Negative while t is below s / (s + 1), about 0.63 for kBackOvershoot; this is the pull back
// before the move.
float InBack(float t, float s) { return t * t * ((s + 1) * t - s); }

}  // namespace

float ApplyEase(Ease ease, float t) {
    t = Clamp01(t);
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return t * (2 - t);
        // Both halves give 0.5 at t = 0.5, so there is no jump.
        case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: {
            float u = 1 - t;
            return 1 - u * u * u;
        }
        case Ease::InOutCubic: {
            if (t < 0.5f) return 4 * t * t * t;
            float u = 1 - t;
            return 1 - 4 * u * u * u;
        }
        case Ease::InSine: return 1 - std::cos(t * kPi * 0.5f);
        case Ease::OutSine: return std::sin(t * kPi * 0.5f);
        case Ease::InOutSine: return 0.5f * (1 - std::cos(t * kPi));
        case Ease::InBack: return InBack(t, kBackOvershoot);
        case Ease::OutBack: return 1 - InBack(1 - t, kBackOvershoot);
        case Ease::InOutBack:
            // Each half runs a whole back curve: t = 0.25 evaluates InBack at 0.5.
            return t < 0.5f ? 0.5f * InBack(2 * t, kBackOvershootInOut)
                            : 1 - 0.5f * InBack(2 - 2 * t, kBackOvershootInOut);
    }
    return t;
}

}  // namespace ry
