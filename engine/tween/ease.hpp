#pragma once
// Easing curves: map a tween's linear progress (0..1) to the eased progress.
// Every curve starts at 0 and ends at 1; the back curves overshoot on the way.

#include <cstdint>

namespace ry {

enum class Ease : uint8_t {
    Linear,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InSine, OutSine, InOutSine,
    InBack, OutBack, InOutBack,
};

// What a tween uses when no ease is set: fast start, gentle stop. Most of the
// game sets Linear explicitly; icon flips and rotations rely on this default.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// Eased progress for t in 0..1 (t is clamped).
float ApplyEase(Ease ease, float t);

}  // namespace ry
