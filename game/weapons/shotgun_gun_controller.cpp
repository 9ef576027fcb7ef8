/*
 * Fires the whole fan in one call: with the muzzle at 90 degrees the pellets leave at 90, 96, 84,
 * 102 and 78.
 */
#include "game/weapons/shotgun_gun_controller.hpp"

#include "engine/core/game_object.hpp"
#include "game/weapons/gun_team_layer.hpp"

namespace game {

void ShotgunController::SpawnBullet() {
    PlayMuzzleFlash();
    const float aim = MuzzleRotation();
    const int spare = TeamLayerToSpare(gameObject());
    // bulletSpawnTemp ends up with the result of the last launch, the one at -12 degrees.
    for (float angle : kPelletAngles) bulletSpawnTemp = LaunchBullet(aim + angle, spare);
    AddRecoil();
    MarkAttack();
}

}  // namespace game
