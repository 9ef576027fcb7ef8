#pragma once
// A weapon a human holds with both hands.

#include "engine/core/math.hpp"

namespace game {

class ITwoHandHoldWeapon {
public:
    virtual ~ITwoHandHoldWeapon() = default;
    // Where the second hand grips, in the weapon's local space.
    virtual ry::Vec2 GetOffsetPoint2Connected() = 0;
};

}  // namespace game
