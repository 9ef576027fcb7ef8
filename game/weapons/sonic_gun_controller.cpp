/*
 * Turns one shot into a burst: SpawnBullet fires wave 0 at once and queues the later ones as
 * delayed calls kept in corouSpawnBullet, and each of them ends up in SpawnWave. Firing again,
 * disabling or destroying the gun goes through StopBurst, which drops the waves still waiting.
 */
#include "game/weapons/sonic_gun_controller.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/core/game_object.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/tween/tween_system.hpp"
#include "game/core/simple_pool.hpp"
#include "game/weapons/sonic_bullet_controller.hpp"

namespace game {

namespace {
// A push that moves a human a little, for rows without one.
constexpr float kFallbackForce = 300.0f;
}  // namespace

void SonicGunController::Awake() {
    TwoHandGunController::Awake();
    forceImpact = kFallbackForce;
    if (auto row = ReadDataRow()) forceImpact = ReadRowPara(row->para3, "para3 (push)", kFallbackForce);
}

void SonicGunController::OnDestroy() {
    StopBurst();
    TwoHandGunController::OnDestroy();
}

bool SonicGunController::IsBursting() const {
    for (const auto& wave : corouSpawnBullet)
        if (wave.IsActive()) return true;
    return false;
}

// Waves 1 and 2 follow 0.1 s and 0.2 s after the shot; slot 0 stays empty because wave 0 is
// spawned directly. Stopping first keeps handles of pending calls from being overwritten.
void SonicGunController::SpawnBullet() {
    StopBurst();
    SpawnWave(0);
    for (int wave = 1; wave < kWaves; ++wave)
        corouSpawnBullet[wave] =
            ry::Tweens::Of(scene()).DelayedCall(kWaveGap * wave, [this, wave] { SpawnWave(wave); }, this);
}

void SonicGunController::StopBurst() {
    for (auto& wave : corouSpawnBullet) {
        wave.Kill();
        wave = {};
    }
}

void SonicGunController::SpawnWave(int wave) {
    const bool first = wave == 0;
    if (first) PlayMuzzleFlash();
    // The muzzle is read as each wave spawns, so a late wave leaves from where the gun is by then.
    if (ry::GameObject* go = SimplePool::Spawn(bulletPrefab, MuzzlePosition(), 0)) {
        bulletSpawnTemp = go;
        if (auto* sonic = go->GetComponent<SonicBulletController>())
            sonic->StartMove(gameObject(), HolderLayer(), damage, forceImpact, !first);
    }
    if (!first) return;
    AddRecoil();
    MarkAttack();
    if (soundGunShot) soundGunShot->Play();
}

}  // namespace game
