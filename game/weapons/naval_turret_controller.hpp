#pragma once
// The naval turret: a heavy gun whose exploding shells fly once the barrel is
// within 2 degrees of the target. Its mounting lets the barrel swing from 20
// degrees below the horizon in front, over the top, to 20 below behind:
// [-20, 200] facing right and the mirror image, [-200, 20], facing left.

#include "game/weapons/base_turret_controller.hpp"

namespace game {

class NavalTurretController final : public BaseTurretController {
public:
    static constexpr float kTolerance = 2.0f;
    static constexpr float kLowAngle = -20.0f;
    static constexpr float kHighAngle = 200.0f;

    NavalTurretController() : BaseTurretController(PrefabName::BulletNavalTurret, kTolerance) {}

    void Flip() override;
    void ForceSetScale(bool pivotXGreaterZero, bool pivotYGreaterZero) override;
    void UpdateLimitAngleGun();

    float minAngle = kLowAngle;
    float maxAngle = kHighAngle;

protected:
    void Awake() override;
    float LimitAngle(float angle) const override;
};

}  // namespace game
