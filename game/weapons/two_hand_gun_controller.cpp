/*
 * Gets the second hand's grip offset by passing the gun's object to SecondHandGrip.
 */
#include "game/weapons/two_hand_gun_controller.hpp"

#include "game/weapons/gun_second_grip.hpp"

namespace game {

ry::Vec2 TwoHandGunController::GetOffsetPoint2Connected() { return SecondHandGrip(gameObject()); }

}  // namespace game
