#pragma once
// The spring (template "Tools/Spring"): a coil drawn from one attachment point
// to the other, stretching and squashing with the span, on a soft spring joint.
//
// Unlike the lath and the bar it does not weld its items: a weld beside the
// spring would hold the two items rigidly where they were tied, and the spring
// could never stretch or bounce.

#include "game/mechanics/tool_fixed_distance_controller.hpp"

namespace game {

class SpringSpiral : public ToolFixedDistanceController {
protected:
    bool WeldsItems() const override { return false; }
};

}  // namespace game
