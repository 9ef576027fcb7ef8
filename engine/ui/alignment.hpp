#pragma once
// Nine-way alignment of text in its rectangle and of children in a layout group.

#include "engine/core/math.hpp"

namespace ry {

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

// x and y fractions of the free space left of / below the content (0 = left/bottom).
inline Vec2 AnchorFractions(TextAnchor a) {
    int i = static_cast<int>(a);
    return {static_cast<float>(i % 3) * 0.5f, 1.0f - static_cast<float>(i / 3) * 0.5f};
}

}  // namespace ry
