/*
 * Replaces the plain bullet's strike with a direct hit followed by a blast, while flight, hit
 * testing and the return to the pool stay with the base class. Two damage values are at work:
 * damageBullet_ comes from the weapon with each shot and goes to the struck thing, and damage is
 * the projectile's own and feeds the splash.
 */
#include "game/weapons/explosion_bullet_controller.hpp"

#include "engine/core/game_object.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/resources/component_registry.hpp"
#include "game/core/simple_pool.hpp"
#include "game/objects/explosion_blast.hpp"
#include "game/objects/i_damage.hpp"
#include "game/objects/i_effect_human.hpp"
#include "game/weapons/bullet_hit_target.hpp"
#include "game/weapons/gun_resources.hpp"

namespace game {

namespace {

constexpr size_t kCaughtRoom = 64;

}  // namespace

void BaseBulletExplosionController::ReadFields(ry::FieldReader& f, BaseBulletExplosionController& c) {
    BaseBulletController::ReadFields(f, c);
    c.radiusEffect = f.RequireFloat("radiusEffect");
    c.maxForceExplosion = f.RequireFloat("maxForceExplosion");
    c.upwardForce = f.Float("upwardForce", 0);
    if (c.radiusEffect <= 0) f.Error("radiusEffect", "must be above 0");
}

void BaseBulletExplosionController::Awake() {
    BaseBulletController::Awake();
    // The constructor only names the effect; its template is looked up here, before any strike can
    // spawn it.
    explosionPrefab = GunResources::Prefab(effect_);
    caught_.reserve(kCaughtRoom);
}

void BaseBulletExplosionController::Strike(const ry::RaycastHit& hit) {
    GunResources::PlaySound(soundExplosionID);
    const BulletHitTarget target(hit);
    // The direct hit takes the weapon's damage as it is; the size tells in the splash.
    if (auto* damage = target.Find<IDamage>()) damage->TakeDamage(damageBullet_, hit.point, SourceTakeDamage::Bullet);
    if (auto* flesh = target.Find<IEffectHuman>()) flesh->BleedingEffect(hit.point, kBleedRadius, kBleedHardness);
    // The blast is centred on the projectile but the effect appears at the hit point, and the two
    // can lie apart because the ray looks ahead.
    Splash();
    // The size is set on every spawn, since a pooled effect may still have that of an earlier
    // blast.
    if (ry::GameObject* effect = SimplePool::Spawn(explosionPrefab, hit.point, 0)) effect->SetLocalScale({scale_, scale_});
}

void BaseBulletExplosionController::Splash() {
    ry::PhysicsWorld* world = ry::PhysicsWorld::Of(scene());
    if (!world) return;
    // Scale stretches the reach and the forces but not the damage: radiusEffect 3 at scale 2
    // reaches 6 units, with the same damage at the centre.
    ApplyBlast(*world,
               {.centre = gameObject().position(),
                .radius = radiusEffect * scale_,
                .damage = damage,
                .force = maxForceExplosion * scale_,
                .upward = upwardForce * scale_,
                .source = &gameObject()},
               caught_);
}

}  // namespace game
