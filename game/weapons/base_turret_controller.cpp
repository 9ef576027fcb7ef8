/*
 * Runs a turret from one looping tween, which OnEnable starts and OnDisable stops. SearchTarget,
 * at each loop, writes trTarget and targetAngle; AimStep, at each update, reads them, may call
 * Active, and moves currentAngleGun. Damage goes through SetHealth to BreakGun, which sets
 * isBreaked; from then on both Active and StartAutoAttack return at once.
 */
#include "game/weapons/base_turret_controller.hpp"

#include <cmath>
#include <numbers>

#include "engine/audio/audio_source.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/render/animator.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/tween/tween_system.hpp"
#include "game/core/simple_pool.hpp"
#include "game/objects/i_bullet.hpp"
#include "game/objects/i_live_object.hpp"
#include "game/objects/item_stand_ins.hpp"
#include "game/weapons/gun_resources.hpp"
#include "game/weapons/gun_team_layer.hpp"

namespace game {

namespace {

// Rows without the turret's numbers still give a turret that works.
constexpr float kFallbackRadius = 8.0f;
constexpr float kFallbackHealth = 300.0f;

std::string Describe(const ry::GameObject& go) { return "turret \"" + go.name() + "\""; }

// Gives degrees from -180 to 180, counted from the positive x axis: a direction of (0, 1) gives
// 90.
float DegreesTo(ry::Vec2 d) { return std::atan2(d.y, d.x) * 180.0f / std::numbers::pi_v<float>; }

}  // namespace

void BaseTurretController::Awake() {
    BaseGunController::Awake();
    // The fallbacks go in first so that a turret without a data row still has a radius and some
    // health.
    radiusAutoAttack = kFallbackRadius;
    maxHealth = kFallbackHealth;
    if (auto row = ReadDataRow()) {
        radiusAutoAttack = ReadRowPara(row->para3, "para3 (search radius)", kFallbackRadius);
        maxHealth = ReadRowPara(row->para4, "para4 (health)", kFallbackHealth);
    }
    currentHealth = maxHealth;
    soundGunShot = gameObject().GetComponent<ry::AudioSource>();
    // Hidden until BreakGun switches it on.
    breakEffect = gameObject().FindRecursive("breakEffect");
    if (breakEffect)
        breakEffect->SetActive(false);
    else
        ry::LogError(Describe(gameObject()) + ": the template has no \"breakEffect\"; it breaks without smoke");
    trGun = gameObject().FindRecursive("containGun");
    if (!trGun) ry::LogError(Describe(gameObject()) + ": the template has no \"containGun\"; its barrel stays still");
    if (trGun) {
        animatorGun = trGun->GetComponent<ry::Animator>();
        // Both angles start at the barrel's present rotation, so it does not swing before a search
        // has set a target angle. Without a barrel they start at 0 and are still tracked, so the
        // turret can go on aiming and firing.
        currentAngleGun = targetAngle = trGun->rotation();
    }
    bulletPrefab = GunResources::Prefab(bulletName_);
    if (!bulletPrefab)
        ry::LogError(Describe(gameObject()) + ": no shell template for " + DescribeEnum(bulletName_) +
                     "; it flashes but fires nothing");
}

// A broken turret that is enabled again stays idle, because StartAutoAttack checks isBreaked.
void BaseTurretController::OnEnable() { StartAutoAttack(); }

void BaseTurretController::OnDisable() { StopAutoAttack(); }

void BaseTurretController::OnDestroy() {
    // The tween's callbacks capture this, so the loop ends before the base tears the object down.
    StopAutoAttack();
    BaseGunController::OnDestroy();
}

// --- highlights --------------------------------------------------------------------

void BaseTurretController::CreateMainHighlightObject() {
    // Every sprite, the hidden ones too, so that the outline of a broken turret
    // (its smoke showing) still covers all of it.
    for (ry::SpriteRenderer* sprite : gameObject().GetComponentsInChildren<ry::SpriteRenderer>(true)) {
        ry::GameObject* highlight = CreateHighLightSprite(*sprite);
        highlight->SetActive(false);
        otherHightLights.emplace_back(highlight);
    }
}

void BaseTurretController::ShowHighLight(ry::Color colorOverlay) {
    BaseGunController::ShowHighLight(colorOverlay);
    for (auto& highlight : otherHightLights) {
        // The list holds weak handles, so a highlight that has been destroyed is passed over.
        if (!highlight) continue;
        highlight->SetActive(true);
        if (auto* r = highlight->GetComponent<ry::SpriteRenderer>()) r->SetColor(colorOverlay);
    }
}

void BaseTurretController::HideHighLight() {
    BaseGunController::HideHighLight();
    for (auto& highlight : otherHightLights)
        if (highlight) highlight->SetActive(false);
}

// --- firing, damage, breaking ------------------------------------------------------

void BaseTurretController::Active() {
    if (isBreaked) return;
    PlayMuzzleFlash();
    // The shell takes its place and heading from the muzzle. Its size is the absolute x scale
    // because mirroring makes that scale negative: -1.5 is passed on as 1.5. If no shell comes
    // back, the recoil and the cooldown below still follow.
    if (ry::GameObject* shell = SimplePool::Spawn(bulletPrefab, MuzzlePosition(), MuzzleRotation()))
        if (auto* flight = shell->GetComponent<IBullet>())
            flight->StartMove(damage, std::fabs(gameObject().localScale().x), TeamLayerToSpare(gameObject()),
                              noExclusions_);
    AddRecoil();
    // Restarts the cooldown for direct calls to Active too, so the aiming loop waits a full delay
    // after them.
    MarkAttack();
    if (soundGunShot) soundGunShot->Play();
    if (animatorGun) animatorGun->Play("Attack", 0);
}

void BaseTurretController::TakeDamage(float _damage, ry::Vec2, SourceTakeDamage) {
    // A broken number must not poison the health for good.
    if (!std::isfinite(_damage)) return;
    // The result is not clamped: 10 health less 25 damage stores -15 and breaks the turret.
    SetHealth(currentHealth - _damage);
}

void BaseTurretController::SetHealth(float health) {
    if (!std::isfinite(health)) return;
    currentHealth = health;
    // Raising the health later does not mend a broken turret, since isBreaked stays set.
    if (currentHealth <= 0) BreakGun();
}

void BaseTurretController::BreakGun() {
    if (isBreaked) return;
    // Set before the effects, so a further call stops at the test above and the burst is spawned
    // once.
    isBreaked = true;
    StopAutoAttack();
    if (const ry::Template* burst = GunResources::Prefab(PrefabName::PetrolBombExplosion))
        SimplePool::Spawn(burst, gameObject().position(), 0);
    if (breakEffect) breakEffect->SetActive(true);
}

// --- the aiming loop ---------------------------------------------------------------

void BaseTurretController::Pin(bool isPin) {
    BaseGunController::Pin(isPin);
    // Unpinning goes through StartAutoAttack, so a broken or inactive turret stays at rest.
    if (isPin)
        StopAutoAttack();
    else
        StartAutoAttack();
}

void BaseTurretController::StartAutoAttack() {
    if (isBreaked || !gameObject().activeInHierarchy()) return;
    // The old loop is killed first; otherwise two would run side by side, turning the barrel twice
    // per frame. A restart also begins the wait for the next search anew.
    StopAutoAttack();
    tweenAutoAttack = ry::Tweens::Of(scene())
                          .DelayedCall(kRetargetSeconds, [this] { SearchTarget(); }, this)
                          .SetEase(ry::Ease::Linear)
                          .SetLoops(-1)
                          .OnUpdate([this] { AimStep(); });
}

void BaseTurretController::StopAutoAttack() {
    tweenAutoAttack.Kill();
    tweenAutoAttack = {};
}

void BaseTurretController::SearchTarget() {
    auto& find = ItemStandIns::Get().findNearestLiveObject;
    // With no search function installed, the turret behaves as if nothing were in range.
    ry::GameObject* found = find ? find(gameObject(), SearchRadius()) : nullptr;
    // Stored even when null, so a target that has left the radius is dropped.
    trTarget = found;
    if (!found) {
        OnNoTarget();
        return;
    }
    ry::Vec2 aimPoint = found->position();
    // Living targets offer a random point on the body, so the aim shifts from search to search;
    // anything else is aimed at by its position.
    if (auto* live = found->GetComponent<ILiveObject>()) aimPoint = live->GetRandomPosBody();
    float angle = DegreesTo(aimPoint - gameObject().position());
    // A mirrored barrel points the other way along its own axis.
    if (!(gameObject().localScale().x > 0)) angle -= 180;
    // For a mirrored turret, a target up and to the left at 135 degrees arrives here as 135 - 180
    // = -45. LimitAngle has the last word on what the barrel is asked to do.
    targetAngle = LimitAngle(angle);
}

void BaseTurretController::AimStep() {
    // A target destroyed between two searches reads as null here, which stops the firing without
    // waiting for the next search.
    const bool hasTarget = trTarget.Get() != nullptr;
    if (!hasTarget && !AimsWithoutTarget()) return;
    // Tested before the barrel turns, so the shot leaves at the angle set in the previous step.
    if (hasTarget && SinceLastAttack() > delaySpawnBullet && std::fabs(currentAngleGun - targetAngle) < aimTolerance_)
        Active();
    // Each step closes a tenth of the remaining gap: from 0 towards 90 the barrel goes to 9, then
    // 17.1. The steps keep shrinking, which is why the shot test uses a tolerance instead of
    // equality.
    currentAngleGun = ry::Lerp(currentAngleGun, targetAngle, kBarrelLerp);
    if (trGun) trGun->SetRotation(currentAngleGun);
}

}  // namespace game
