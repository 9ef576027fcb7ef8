#pragma once
// The ceiling turret: hangs where it is put (a world pin that lets go while the
// finger carries it and takes hold again where it is dropped, even in mid-air),
// looks as far as para3 times its size, and with nothing in range sweeps its
// barrel to a new downward angle every 1.5 s.

#include "engine/core/ref.hpp"
#include "game/weapons/base_turret_controller.hpp"

namespace ry {
class FixedJoint;
}

namespace game {

class CeilingTurretController final : public BaseTurretController {
public:
    static constexpr float kSweepSeconds = 1.5f;
    static constexpr float kTolerance = 5.0f;

    CeilingTurretController() : BaseTurretController(PrefabName::BulletCeilingTurret, kTolerance) {}

    void HoldObject() override;
    void DropObject() override;

    float cntTimeRotateRandom = 0;
    ry::FixedJoint* PinToWall() const { return jointPinToWall.Get(); }

protected:
    void Start() override;
    float SearchRadius() const override;
    void OnNoTarget() override;
    bool AimsWithoutTarget() const override { return true; }

private:
    ry::Ref<ry::FixedJoint> jointPinToWall;
};

}  // namespace game
