#pragma once
// Clips its descendants to its rectangle, for drawing and for touches (scroll
// view viewports: items scrolled out of view cannot be pressed).

#include "engine/core/component.hpp"

namespace ry {

class RectMask2D final : public Component {
public:
    RectMask2D() = default;
};

}  // namespace ry
