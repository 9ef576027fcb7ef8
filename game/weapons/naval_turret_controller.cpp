/*
 * Keeps the barrel inside limits that depend on which way the turret faces: Awake, Flip and
 * ForceSetScale each run the base version first, then choose the limits from the sign of x scale
 * it leaves.
 */
#include "game/weapons/naval_turret_controller.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "game/core/utilities.hpp"

namespace game {

void NavalTurretController::Awake() {
    BaseTurretController::Awake();
    UpdateLimitAngleGun();
}

void NavalTurretController::Flip() {
    BaseTurretController::Flip();
    UpdateLimitAngleGun();
}

void NavalTurretController::ForceSetScale(bool pivotXGreaterZero, bool pivotYGreaterZero) {
    BaseTurretController::ForceSetScale(pivotXGreaterZero, pivotYGreaterZero);
    UpdateLimitAngleGun();
}

void NavalTurretController::UpdateLimitAngleGun() {
    if (gameObject().localScale().x > 0) {
        minAngle = kLowAngle;
        maxAngle = kHighAngle;
    } else {
        minAngle = -kHighAngle;
        maxAngle = -kLowAngle;
    }
}

float NavalTurretController::LimitAngle(float angle) const {
    // std::clamp needs minAngle not to exceed maxAngle, so the left-facing limits are swapped as
    // well as negated.
    return std::clamp(UltilsFuntion::NormalizeAngle(angle, minAngle, maxAngle), minAngle, maxAngle);
}

}  // namespace game
