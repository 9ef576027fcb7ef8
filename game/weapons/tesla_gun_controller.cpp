/*
 * Fires an instant bolt: Active casts a ray from the muzzle, stretches the particle to the length
 * found and hands a hit to Strike, which deals damage, blood, sparks and the push. Held fire is a
 * looping tween that calls Active again and again until StopHoldActive or OnDestroy kills it. The
 * gun's absolute x scale sizes the reach, the drawing and the damage, so mirroring changes none of
 * them.
 */
#include "game/weapons/tesla_gun_controller.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/audio/audio_source.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/render/particles_emitter.hpp"
#include "engine/resources/component_registry.hpp"
#include "engine/tween/tween_system.hpp"
#include "game/objects/i_damage.hpp"
#include "game/objects/i_effect_human.hpp"
#include "game/objects/i_general_object.hpp"
#include "game/weapons/bullet_impact.hpp"
#include "game/weapons/gun_second_grip.hpp"

namespace game {

namespace {

constexpr float kFallbackReach = 6.0f;
// A zero period would make the hold timer loop without end inside one frame.
constexpr float kShortestHoldPeriod = 1.0f / 120.0f;

}  // namespace

// Both lengths are used as divisors, one in Active and the other in BoltLength, so zero is
// refused. Writing the test as !(x > 0) refuses NaN as well.
void TeslaGunController::ReadFields(ry::FieldReader& f, TeslaGunController& c) {
    BaseObjectController::ReadFields(f, c);
    c.lenghtLightning = f.RequireFloat("lenghtLightning");
    c.defSizeYParticle = f.RequireFloat("defSizeYParticle");
    if (!(c.lenghtLightning > 0)) f.Error("lenghtLightning", "must be above 0");
    if (!(c.defSizeYParticle > 0)) f.Error("defSizeYParticle", "must be above 0");
}

void TeslaGunController::Awake() {
    BaseGunController::Awake();
    // Set before the row is read, so a gun without a data row still has a reach.
    radiusAttack = kFallbackReach;
    if (auto row = ReadDataRow()) radiusAttack = ReadRowPara(row->para3, "para3 (reach)", kFallbackReach);
    if (ry::GameObject* bolt = gameObject().FindRecursive("Lightning"))
        particleLightning = bolt->GetComponent<ry::ParticleEmitter>();
    // Without the emitter the gun still works: the ray, the damage and the sound do not depend on
    // it.
    if (!particleLightning)
        ry::LogError("tesla gun \"" + gameObject().name() + "\": the template has no \"Lightning\" emitter; its bolt is unseen");
}

void TeslaGunController::OnDestroy() {
    tweenHoldActive.Kill();
    BaseGunController::OnDestroy();
}

// A mirrored gun has a negative x scale; the absolute value keeps the ray length positive. A reach
// of 6 at scale -1.5 gives 9 units.
float TeslaGunController::Reach() const { return radiusAttack * std::fabs(gameObject().localScale().x); }

void TeslaGunController::Active() {
    BaseGunController::Active();
    ++boltsFired_;
    const ry::Vec2 from = MuzzlePosition();
    // The spawn point is already turned round on a mirrored gun.
    const ry::Vec2 along = trPointSpawnBullet->right();
    ry::PhysicsWorld* world = ry::PhysicsWorld::Of(scene());
    // With no physics world the shot counts as a miss, and a miss is drawn at full reach.
    std::optional<ry::RaycastHit> hit = world ? world->Raycast(from, along, Reach()) : std::nullopt;
    if (hit && isHumanHolding && hit->gameObject && hit->gameObject->layer() == gameObject().layer()) hit.reset();
    // The floor keeps the division below from blowing up on a gun scaled to zero.
    const float scale = std::max(std::fabs(gameObject().localScale().x), 1e-4f);
    const float drawn = hit ? hit->distance : Reach();
    if (particleLightning) {
        // The bolt is drawn from its middle: put it halfway along the ray.
        particleLightning->gameObject().SetPosition(from + along * (drawn * 0.5f));
        // The multiplier that makes the particle exactly as long as the ray. With lenghtLightning
        // 3 and defSizeYParticle 2, a 6 unit bolt needs 6 * 2 / 3 = 4 at size 1, and only 2 at
        // size 2, because the gun's scale is divided out.
        particleLightning->settings.startSizeYMultiplier = drawn * defSizeYParticle / (lenghtLightning * scale);
    }
    if (hit && hit->gameObject) Strike(*hit->gameObject, hit->point, from);
    PlayMuzzleFlash();
    if (particleLightning) particleLightning->Play();
    // The crackle goes with every bolt, held fire included.
    if (auto* zap = gameObject().GetComponent<ry::AudioSource>()) zap->Play();
}

// Damage grows with the gun's size while the push stays at kPush. Each effect depends on the
// component it needs, so a struck object may take damage without bleeding, or be pushed without
// either.
void TeslaGunController::Strike(ry::GameObject& struck, ry::Vec2 point, ry::Vec2 from) {
    const float scale = std::fabs(gameObject().localScale().x);
    if (auto* hurt = struck.GetComponent<IDamage>()) hurt->TakeDamage(damage * scale, point, SourceTakeDamage::Bullet);
    auto* item = struck.GetComponent<IGeneralObject>();
    // An object that is no general object counts as None: it can still bleed, but it throws no
    // sparks because those need an item.
    const MaterialType material = item ? item->GetMaterialObject() : MaterialType::None;
    // Plastic flesh does not bleed.
    if (auto* flesh = struck.GetComponent<IEffectHuman>(); flesh && material != MaterialType::Plastic)
        flesh->BleedingEffect(point, 4, 0.9f);
    if (item && material != MaterialType::Fabric) BulletImpact::Of(material).Show(point);
    if (auto* body = struck.GetComponent<ry::RigidBody>()) body->AddForceAtPosition((point - from).Normalized() * kPush, point);
}

// Active's formula turned round, so it gives back the drawn length: a multiplier of 2 with lengths
// 3 and 2 at size 2 is 2 * 3 * 2 / 2 = 6 units. It reads 0 when there is no emitter.
float TeslaGunController::BoltLength() const {
    if (!particleLightning) return 0;
    return particleLightning->settings.startSizeYMultiplier * lenghtLightning * std::fabs(gameObject().localScale().x) /
           defSizeYParticle;
}

// The old timer is killed first so that a repeated call cannot leave two of them firing. OnStart
// gives the first bolt without waiting a period, and the delayed call gives the following ones,
// one per loop. A delaySpawnBullet of 0 is raised to 1/120 s.
void TeslaGunController::HoldActive() {
    BaseGunController::HoldActive();
    tweenHoldActive.Kill();
    tweenHoldActive = ry::Tweens::Of(scene())
                          .DelayedCall(std::max(delaySpawnBullet, kShortestHoldPeriod), [this] { Active(); }, this)
                          .SetClock(ry::TweenClock::Real)
                          .SetEase(ry::Ease::Linear)
                          .SetLoops(-1)
                          .OnStart([this] { Active(); });
}

// Dropping the handle as well as killing the tween leaves IsHoldingFire with nothing active to
// report.
void TeslaGunController::StopHoldActive() {
    BaseGunController::StopHoldActive();
    tweenHoldActive.Kill();
    tweenHoldActive = {};
}

ry::Vec2 TeslaGunController::GetOffsetPoint2Connected() { return SecondHandGrip(gameObject()); }

}  // namespace game
