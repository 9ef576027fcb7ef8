/*
 * Fires pooled bullets behind a cooldown. Active compares the time since the last attack with
 * delaySpawnBullet and hands over to SpawnBullet, whose MarkAttack restarts that wait. HoldActive
 * only repeats Active, so held fire obeys the same check.
 */
#include "game/weapons/pistol_gun_controller.hpp"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/tween/tween_system.hpp"
#include "game/core/simple_pool.hpp"
#include "game/objects/hold_fire_loop.hpp"
#include "game/objects/i_bullet.hpp"
#include "game/weapons/gun_resources.hpp"

namespace game {

void PistolGunController::Awake() {
    BaseGunController::Awake();
    bulletPrefab = GunResources::Prefab(bulletName_);
    if (!bulletPrefab)
        ry::LogError("gun \"" + gameObject().name() + "\": no bullet template for " + DescribeEnum(bulletName_) +
                     "; it flashes but fires nothing");
    soundGunShot = gameObject().GetComponent<ry::AudioSource>();
    excludeSelf_.reserve(1);
}

void PistolGunController::OnDestroy() {
    // The hold timer's callback captures this gun, so it must end before the gun does.
    tweenHoldActive.Kill();
    BaseGunController::OnDestroy();
}

void PistolGunController::Active() {
    BaseGunController::Active();
    if (CooledDown(SinceLastAttack(), delaySpawnBullet)) SpawnBullet();
}

void PistolGunController::SpawnBullet() {
    PlayMuzzleFlash();
    // A failed launch stores null here, yet the kick, the sound and the new cooldown still follow.
    bulletSpawnTemp = LaunchBullet(MuzzleRotation(), HolderLayer());
    AddRecoil();
    MarkAttack();
    if (soundGunShot) soundGunShot->Play();
}

ry::GameObject* PistolGunController::LaunchBullet(float rotation, int excludeLayer) {
    ry::GameObject* bullet = SimplePool::Spawn(bulletPrefab, MuzzlePosition(), rotation);
    if (!bullet) return nullptr;
    if (auto* flight = bullet->GetComponent<IBullet>()) {
        // The bullet starts at the muzzle, so the gun itself is excluded from its hits. A mirrored
        // gun's x scale is negative, hence the absolute value: -1.5 gives a bullet size of 1.5.
        excludeSelf_.assign(1, &gameObject());
        flight->StartMove(damage, std::fabs(gameObject().localScale().x), excludeLayer, excludeSelf_);
    }
    return bullet;
}

int PistolGunController::HolderLayer() const { return isHumanHolding ? gameObject().layer() : -1; }

void PistolGunController::HoldActive() {
    BaseGunController::HoldActive();
    // The first call waits out what is left of the cooldown, so it is the first
    // shot the gun can fire rather than a call that is dropped.
    StartHoldFireLoop(tweenHoldActive, scene(), this, delaySpawnBullet,
                      CooldownLeft(SinceLastAttack(), delaySpawnBullet), [this] { Active(); });
}

void PistolGunController::StopHoldActive() {
    BaseGunController::StopHoldActive();
    StopHoldFireLoop(tweenHoldActive);
}

}  // namespace game
