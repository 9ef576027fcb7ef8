#include "game/weapons/pistol_gun_controller.hpp"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/tween/tween_system.hpp"
#include "game/core/simple_pool.hpp"
#include "game/objects/i_bullet.hpp"
#include "game/weapons/gun_resources.hpp"

namespace game {

namespace {

// The hold timer runs on the real clock and the cooldown on the game clock; the
// two round their sums differently, so a timer call may land a hair before the
// cooldown has run out. That much early still counts as on time.
constexpr double kClockSlack = 1e-4;
// A zero cooldown would make the hold timer loop without end inside one frame.
constexpr float kShortestHoldPeriod = 1.0f / 120.0f;

}  // namespace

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
    tweenHoldActive.Kill();
    BaseGunController::OnDestroy();
}

void PistolGunController::Active() {
    BaseGunController::Active();
    if (SinceLastAttack() > delaySpawnBullet - kClockSlack) SpawnBullet();
}

void PistolGunController::SpawnBullet() {
    PlayMuzzleFlash();
    bulletSpawnTemp = LaunchBullet(MuzzleRotation(), HolderLayer());
    AddRecoil();
    MarkAttack();
    if (soundGunShot) soundGunShot->Play();
}

ry::GameObject* PistolGunController::LaunchBullet(float rotation, int excludeLayer) {
    ry::GameObject* bullet = SimplePool::Spawn(bulletPrefab, MuzzlePosition(), rotation);
    if (!bullet) return nullptr;
    if (auto* flight = bullet->GetComponent<IBullet>()) {
        excludeSelf_.assign(1, &gameObject());
        flight->StartMove(damage, std::fabs(gameObject().localScale().x), excludeLayer, excludeSelf_);
    }
    return bullet;
}

int PistolGunController::HolderLayer() const { return isHumanHolding ? gameObject().layer() : -1; }

void PistolGunController::HoldActive() {
    BaseGunController::HoldActive();
    tweenHoldActive.Kill();
    // The first call waits out what is left of the cooldown, so it is the first
    // shot the gun can fire rather than a call that is dropped.
    const double since = SinceLastAttack();
    const float wait = since > delaySpawnBullet ? 0.0f : static_cast<float>(delaySpawnBullet - since);
    tweenHoldActive = ry::Tweens::Of(scene())
                          .DelayedCall(std::max(delaySpawnBullet, kShortestHoldPeriod), [this] { Active(); }, this)
                          .SetClock(ry::TweenClock::Real)
                          .SetEase(ry::Ease::Linear)
                          .SetDelay(wait)
                          .SetLoops(-1)
                          .OnStart([this] { Active(); });
}

void PistolGunController::StopHoldActive() {
    BaseGunController::StopHoldActive();
    tweenHoldActive.Kill();
    tweenHoldActive = {};
}

}  // namespace game
