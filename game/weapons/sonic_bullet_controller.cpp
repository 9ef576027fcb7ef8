#include "game/weapons/sonic_bullet_controller.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/resources/component_registry.hpp"
#include "engine/tween/tween_system.hpp"
#include "game/core/simple_pool.hpp"
#include "game/objects/i_body_part_send_event.hpp"
#include "game/objects/i_damage.hpp"

namespace game {

void SonicBulletController::ReadFields(ry::FieldReader& f, SonicBulletController& c) {
    c.lifeTime = f.RequireFloat("lifeTime");
    c.baseSpeed = f.RequireFloat("baseSpeed");
    if (c.lifeTime <= 0) f.Error("lifeTime", "must be above 0");
}

void SonicBulletController::Awake() { mrigidbody2D = gameObject().GetComponent<ry::RigidBody>(); }

void SonicBulletController::StartMove(ry::GameObject& trGun, int, float damage, float forceImpact,
                                      bool isOffCollider) {
    forceImpactTarget = forceImpact;
    damageTarget = damage;
    // The template's collider is on; a wave that rides behind the first of a
    // burst must not touch anything, and a pooled wave may come back either way.
    if (auto* collider = gameObject().GetComponent<ry::Collider>()) collider->SetEnabled(!isOffCollider);
    const bool mirrored = !(trGun.lossyScale().x > 0);
    gameObject().SetRotation(trGun.rotation() + (mirrored ? 180.0f : 0.0f));
    if (ry::RigidBody* body = mrigidbody2D.Get()) {
        body->SetAngularVelocity(0);
        body->SetRotation(gameObject().rotation());
        body->SetVelocity(gameObject().right() * (baseSpeed * trGun.lossyScale().y));
    }
    tweenDelayKill.Kill();
    tweenDelayKill = ry::Tweens::Of(scene()).DelayedCall(lifeTime, [this] { SimplePool::Despawn(&gameObject()); }, this);
}

void SonicBulletController::OnTriggerEnter(ry::Collider& other) {
    ry::GameObject& part = other.gameObject();
    // Only body parts feel the wave.
    if (!part.GetComponent<IBodyPartSendEvent>()) return;
    // The entry is reported after the step that found it, when the wave has
    // moved on (often past the part's centre): push away from where it stood.
    ry::Vec2 from = gameObject().position();
    // At 10 units per second and a 0.02 second step, the origin moves back 0.2, so a part now 0.1
    // behind the wave is still pushed forward.
    if (ry::RigidBody* body = mrigidbody2D.Get()) from = from - body->velocity() * ry::Time::FixedDeltaTime();
    const ry::Vec2 away = (part.position() - from).Normalized();
    if (ry::RigidBody* body = other.attachedRigidbody()) body->AddForce(away * forceImpactTarget);
    if (auto* damage = part.GetComponent<IDamage>())
        damage->TakeDamage(damageTarget, part.position(), SourceTakeDamage::Explosion);
}

}  // namespace game
