#include "game/mechanics/trebuchet_throw.hpp"

#include <algorithm>
#include <cmath>

namespace game {

ry::Vec2 TrebuchetLaunchVelocity(std::optional<float> targetDx, float facing, float maxVelocity, float timeFly) {
    using T = TrebuchetThrow;
    const float side = facing < 0 ? -1.0f : 1.0f;
    const float distance = targetDx ? std::fabs(*targetDx) : 0.0f;
    const bool inFront = targetDx && *targetDx * side > 0;
    const bool aimed = inFront && distance > T::kMinDistance && distance < T::kMaxDistance;
    float vx = (aimed ? *targetDx : T::kDefaultDistance * side) / timeFly;
    // √(max² − vx²) has no value once vx outruns the trebuchet: hold the
    // throw at the lowest elevation instead (the stone falls short).
    const float maxVx = maxVelocity * std::cos(T::kMinElevationDegrees * ry::kDeg2Rad);
    vx = std::clamp(vx, -maxVx, maxVx);
    const float vy = std::sqrt(std::max(0.0f, maxVelocity * maxVelocity - vx * vx));
    return {vx, vy};
}

}  // namespace game
