#include "game/weapons/explosion_bullet_controller.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/resources/component_registry.hpp"
#include "game/core/config/layermask_config.hpp"
#include "game/core/extensions/rigid_body_extension.hpp"
#include "game/core/simple_pool.hpp"
#include "game/objects/i_damage.hpp"
#include "game/objects/i_effect_human.hpp"
#include "game/weapons/bullet_hit_target.hpp"
#include "game/weapons/gun_resources.hpp"

namespace game {

namespace {

constexpr size_t kCaughtRoom = 64;

// The push, shortened so that the body (with what else pushes it this step)
// ends no faster than the limit.
ry::Vec2 CappedPush(const ry::RigidBody& body, ry::Vec2 push, float maxSpeed) {
    const float strength = push.Length();
    if (strength <= 0 || body.mass() <= 0) return push;
    const float dt = ry::Time::FixedDeltaTime();
    const ry::Vec2 coming = body.velocity() + body.pendingForce() * (dt / body.mass());
    const float room = std::max(0.0f, maxSpeed - coming.Length());
    const float most = room * body.mass() / dt;
    return strength > most ? push * (most / strength) : push;
}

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
    explosionPrefab = GunResources::Prefab(effect_);
    caught_.reserve(kCaughtRoom);
}

void BaseBulletExplosionController::Strike(const ry::RaycastHit& hit) {
    GunResources::PlaySound(soundExplosionID);
    const BulletHitTarget target(hit);
    // The direct hit takes the weapon's damage as it is; the size tells in the splash.
    if (auto* damage = target.Find<IDamage>()) damage->TakeDamage(damageBullet_, hit.point, SourceTakeDamage::Bullet);
    if (auto* flesh = target.Find<IEffectHuman>()) flesh->BleedingEffect(hit.point, kBleedRadius, kBleedHardness);
    Splash();
    if (ry::GameObject* effect = SimplePool::Spawn(explosionPrefab, hit.point, 0)) effect->SetLocalScale({scale_, scale_});
}

void BaseBulletExplosionController::Splash() {
    ry::PhysicsWorld* world = ry::PhysicsWorld::Of(scene());
    const float radius = radiusEffect * scale_;
    if (!world || !(radius > 0)) return;
    const ry::Vec2 centre = gameObject().position();
    world->OverlapCircle(centre, radius, caught_, {.layerMask = LayermaskConfig::maskCanSelect()});
    for (ry::Collider* collider : caught_) SplashOne(*collider, centre, radius, scale_);
}

void BaseBulletExplosionController::SplashOne(ry::Collider& collider, ry::Vec2 centre, float radius, float scale) {
    ry::RigidBody* body = collider.attachedRigidbody();
    if (!body || &collider.gameObject() == &gameObject()) return;
    if (auto* target = collider.gameObject().GetComponent<IDamage>()) {
        const float t = std::clamp(ry::Distance(centre, collider.gameObject().position()) / radius, 0.0f, 1.0f);
        target->TakeDamage(damage * (1.0f - t), centre, SourceTakeDamage::Explosion);
    }
    const ry::Vec2 push = RigiBody2DExtension::ExplosionForceAt(body->position(), maxForceExplosion * scale, radius,
                                                               centre, {0, upwardForce * scale});
    body->AddForce(CappedPush(*body, push, kMaxThrowSpeed));
}

}  // namespace game
