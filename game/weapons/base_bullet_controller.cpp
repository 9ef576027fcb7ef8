/*
 * Turns the flight's ticks into one strike: each tick casts a ray, an empty result lets the bullet
 * fly on, and a hit is struck and ends the flight. StartMove stores damage and scale before
 * launching, because Strike reads them later from inside a tick. Both ways out, the pool and
 * destruction, stop the tween first. The reset subscription spans Awake to OnDestroy, not a single
 * flight.
 */
#include "game/weapons/base_bullet_controller.hpp"

#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/resources/component_registry.hpp"
#include "game/core/simple_pool.hpp"
#include "game/objects/i_damage.hpp"
#include "game/objects/i_effect_human.hpp"
#include "game/objects/i_general_object.hpp"
#include "game/weapons/bullet_hit_target.hpp"
#include "game/weapons/bullet_impact.hpp"

namespace game {

void BaseBulletController::ReadFields(ry::FieldReader& f, BaseBulletController& c) {
    BaseObjectController::ReadFields(f, c);
    c.speedMove = f.RequireFloat("speedMove");
    c.distanceRaycast = f.RequireFloat("distanceRaycast");
    if (c.speedMove <= 0) f.Error("speedMove", "must be above 0");
    // Zero is allowed: the ray still covers the stretch flown since the last tick.
    if (c.distanceRaycast < 0) f.Error("distanceRaycast", "must not be negative");
}

void BaseBulletController::Awake() {
    BaseObjectController::Awake();
    resetHook_.Subscribe(*this);
}

void BaseBulletController::OnDestroy() {
    resetHook_.Unsubscribe();
    flight_.Stop();
    BaseObjectController::OnDestroy();
}

void BaseBulletController::DestroyThis() {
    flight_.Stop();
    gameObject().Destroy();
}

void BaseBulletController::StartMove(float damageBullet, float scale, int excludeLayer,
                                     const std::vector<ry::GameObject*>& excludeGameobjects) {
    damageBullet_ = damageBullet;
    scale_ = scale;
    // Must come before Fly: the first tick runs as the move starts and already skips by this list.
    flight_.SetExclusions(excludeLayer, excludeGameobjects);
    gameObject().SetLocalScale({scale, scale});
    // A mirrored shooter may pass a negative scale, which must not reverse the flight: speedMove
    // 40 at scale -0.5 flies at 20.
    Fly(speedMove * std::fabs(scale));
}

void BaseBulletController::Fly(float speed) {
    flight_.Launch(gameObject(), kFlightDistance, speed, [this] { HitTest(); }, [this] { ReturnToPool(); });
}

void BaseBulletController::HitTest() {
    const std::optional<ry::RaycastHit> hit = flight_.NextHit(gameObject(), distanceRaycast);
    if (!hit) return;
    // Strike goes before the despawn because it still reads the bullet's right axis for the push.
    Strike(*hit);
    ReturnToPool();
}

void BaseBulletController::Strike(const ry::RaycastHit& hit) {
    const BulletHitTarget target(hit);
    // The three lookups are independent, so one target can be hurt, bleed and spark from the same
    // hit. Damage 20 at scale -0.5 deals 10.
    if (auto* damage = target.Find<IDamage>())
        damage->TakeDamage(damageBullet_ * std::fabs(scale_), hit.point, SourceTakeDamage::Bullet);
    if (auto* flesh = target.Find<IEffectHuman>()) flesh->BleedingEffect(hit.point, kBleedRadius, kBleedHardness);
    if (auto* item = target.Find<IGeneralObject>()) BulletImpact::Of(item->GetMaterialObject()).Show(hit.point);
    if (hit.rigidbody) hit.rigidbody->AddForceAtPosition(gameObject().right() * (speedMove * kPushPerSpeed), hit.point);
}

void BaseBulletController::ReturnToPool() {
    flight_.Stop();
    SimplePool::Despawn(&gameObject());
}

}  // namespace game
