#pragma once
// The Gatling turret: stands where it is put, looks as far as para3 and fires
// its rounds once the barrel is within 5 degrees of the target; with nothing in
// range it holds its last angle.

#include "game/weapons/base_turret_controller.hpp"

namespace game {

class GatlingTurretController final : public BaseTurretController {
public:
    static constexpr float kTolerance = 5.0f;
    GatlingTurretController() : BaseTurretController(PrefabName::BulletCeilingTurret, kTolerance) {}
};

}  // namespace game
