/*
 * Finds the trident's second grip and returns its offset, or zero when the child is absent.
 */
#include "game/weapons/trident_controller.hpp"

#include "engine/core/game_object.hpp"

namespace game {

ry::Vec2 TridentController::GetOffsetPoint2Connected() {
    ry::GameObject* grip = gameObject().FindRecursive("pointHandHold2");
    if (!grip) return {0, 0};
    const ry::Vec2 p = grip->localPosition();
    const ry::Vec2 s = gameObject().localScale();
    // Scale gives the sign, not the size: (0.4, 0.1) at scale (-2, 1) becomes (-0.4, 0.1).
    return {s.x > 0 ? p.x : -p.x, s.y > 0 ? p.y : -p.y};
}

}  // namespace game
