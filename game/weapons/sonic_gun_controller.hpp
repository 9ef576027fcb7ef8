#pragma once
// The sonic gun: each shot is a burst of three waves 0.1 s apart. Only the
// first wave touches anything (it pushes with para3 and hurts with the gun's
// damage); the other two ride behind it for the look. The gun kicks once per
// burst. Cooldown and holding fire are the pistol family's.

#include <array>

#include "engine/tween/tween_handle.hpp"
#include "game/weapons/two_hand_gun_controller.hpp"

namespace game {

class SonicGunController final : public TwoHandGunController {
public:
    static constexpr int kWaves = 3;
    static constexpr float kWaveGap = 0.1f;

    SonicGunController() : TwoHandGunController(PrefabName::BulletSonicGun) {}

    void SpawnBullet() override;

    float forceImpact = 0;
    bool IsBursting() const;

protected:
    void Awake() override;
    void OnDisable() override { StopBurst(); }
    void OnDestroy() override;

private:
    void SpawnWave(int wave);
    void StopBurst();

    // The waves still to come of the running burst (the scaled clock's delayed calls).
    std::array<ry::TweenHandle, kWaves> corouSpawnBullet;
};

}  // namespace game
