#include "game/weapons/ceiling_turret_controller.hpp"

#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/random.hpp"
#include "engine/physics/joints.hpp"

namespace game {

void CeilingTurretController::Start() {
    BaseTurretController::Start();
    auto* joint = gameObject().AddComponent<ry::FixedJoint>();
    joint->SetAutoConfigureConnectedAnchor(true);
    jointPinToWall = joint;
    // The finger may already be carrying it.
    if (isHolding) joint->SetEnabled(false);
}

void CeilingTurretController::HoldObject() {
    BaseTurretController::HoldObject();
    if (jointPinToWall) jointPinToWall->SetEnabled(false);
}

void CeilingTurretController::DropObject() {
    BaseTurretController::DropObject();
    // A world pin takes hold wherever the turret is when it is switched on.
    if (jointPinToWall) jointPinToWall->SetEnabled(true);
}

float CeilingTurretController::SearchRadius() const {
    return radiusAutoAttack * std::fabs(gameObject().localScale().x);
}

void CeilingTurretController::OnNoTarget() {
    cntTimeRotateRandom += kRetargetSeconds;
    if (cntTimeRotateRandom <= kSweepSeconds) return;
    cntTimeRotateRandom = 0;
    targetAngle = static_cast<float>(ry::Random::Range(-180, 0));
}

}  // namespace game
