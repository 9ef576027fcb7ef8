/*
 * Finds the second hand's grip on a weapon and mirrors its local position with the weapon.
 */
#include "game/weapons/gun_second_grip.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"

namespace game {

ry::Vec2 SecondHandGrip(const ry::GameObject& weapon) {
    const ry::GameObject* grip = weapon.FindRecursive("pointHandHold2");
    if (!grip) {
        ry::LogError("weapon \"" + weapon.name() + "\": the template has no \"pointHandHold2\"");
        return {0, 0};
    }
    const ry::Vec2 s = weapon.localScale();
    const ry::Vec2 p = grip->localPosition();
    // Only the sign of the scale counts, not its size: a grip at (0.5, 0.2) under scale (2, -2)
    // gives (0.5, -0.2).
    return {p.x * (s.x > 0 ? 1.0f : -1.0f), p.y * (s.y > 0 ? 1.0f : -1.0f)};
}

}  // namespace game
