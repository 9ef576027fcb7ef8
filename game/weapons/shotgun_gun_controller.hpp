#pragma once
// The shotgun: one trigger pull sends five pistol bullets in a fan (straight,
// then 6 and 12 degrees either side) with one kick for the lot. Its pellets
// spare only a team, never a holder without one, and it makes no shot sound of
// its own.

#include "game/weapons/two_hand_gun_controller.hpp"

namespace game {

class ShotgunController final : public TwoHandGunController {
public:
    // Degrees off the muzzle's direction, in the order the pellets leave.
    static constexpr float kPelletAngles[] = {0.0f, 6.0f, -6.0f, 12.0f, -12.0f};

    ShotgunController() : TwoHandGunController(PrefabName::BulletPistol) {}
    void SpawnBullet() override;
};

}  // namespace game
