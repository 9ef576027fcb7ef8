#pragma once
// What the alien bug decides on one tick of its hunt, apart from the scene so
// that every threshold can be checked on its own: a bug only acts with a leg
// on something, turns to face its prey, and leaps once the prey is nearer than
// its leap distance.
//
//   const HuntStep step = DecideHuntStep({.legsOnGround = legs > 0, .position = p,
//                                         .facing = scale.x, .target = prey, .radiusAttack = 2.5f});
//   if (step.flip) Flip();
//   if (step.leap) body.SetVelocity(step.leapVelocity);

#include <optional>

#include "engine/core/math.hpp"

namespace game {

struct HuntSituation {
    bool legsOnGround = false;
    ry::Vec2 position;
    // The sign of the bug's x scale: positive faces +x.
    float facing = 1;
    // Where the prey is; none when the bug has never found one.
    std::optional<ry::Vec2> target;
    float radiusAttack = 0;
};

struct HuntStep {
    bool flip = false;
    bool leap = false;
    ry::Vec2 leapVelocity;
};

// A leap is this fast, in world units per second, straight at the prey.
inline constexpr float kAlienLeapSpeed = 7.0f;

// Nothing happens in the air or without prey; prey behind makes it turn; prey
// strictly nearer than radiusAttack makes it leap (a prey on the very spot
// gives no direction, so no leap).
HuntStep DecideHuntStep(const HuntSituation& s);

}  // namespace game
