#pragma once
// The trebuchet's throw: the launch velocity of a stone that covers the
// horizontal distance to its target in `timeFly` seconds, launched at the
// trebuchet's full speed `maxVelocity`. With no target (or one out of the
// 2..12 unit band) it throws 6 units forward. A throw too far for that speed
// keeps the speed and rises at the lowest angle the arm allows, so the stone
// always flies, never with a speed that is not a number.
//
//   ry::Vec2 v = TrebuchetLaunchVelocity(targetDx, facing, 9.5f, 1.6f);

#include <optional>

#include "engine/core/math.hpp"

namespace game {

struct TrebuchetThrow {
    static constexpr float kMinDistance = 2.0f;
    static constexpr float kMaxDistance = 12.0f;
    static constexpr float kDefaultDistance = 6.0f;
    // The flattest throw the arm can make, degrees above the horizon.
    static constexpr float kMinElevationDegrees = 20.0f;
};

// `targetDx`: target x minus trebuchet x, when there is a target in front;
// `facing`: +1 facing right, −1 facing left. maxVelocity and timeFly are above 0.
ry::Vec2 TrebuchetLaunchVelocity(std::optional<float> targetDx, float facing, float maxVelocity, float timeFly);

}  // namespace game
