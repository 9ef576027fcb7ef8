#include "game/characters/alien_hunt.hpp"

#include <cmath>

namespace game {

HuntStep DecideHuntStep(const HuntSituation& s) {
    HuntStep step;
    if (!s.legsOnGround || !s.target) return step;
    const ry::Vec2 toTarget = *s.target - s.position;
    // Behind: on the side the bug's back is turned to. Straight above or below
    // is neither side, and turning there would only make it twitch.
    step.flip = toTarget.x * s.facing < 0;
    const float distance = toTarget.Length();
    if (distance < s.radiusAttack && distance > 0 && std::isfinite(distance)) {
        step.leap = true;
        step.leapVelocity = toTarget * (kAlienLeapSpeed / distance);
    }
    return step;
}

}  // namespace game
