/*
 * Guards a bomblet with a short immortal spell after it is enabled, during which damage and nose
 * hits are ignored. A delayed call ends the spell by clearing the flag that TakeDamage and
 * OnCollisionEnter test first.
 */
#include "game/explosives/mini_cluster_bomb.hpp"

#include "engine/physics/collider.hpp"
#include "engine/physics/collision.hpp"
#include "engine/resources/component_registry.hpp"
#include "engine/tween/tween_system.hpp"

namespace game {

void MiniClusterBomb::OnEnable() {
    BaseExplosiveObject::OnEnable();
    immortal = true;
    // A timer left from an earlier spell would end the new one too soon.
    tweenMortal_.Kill();
    tweenMortal_ = ry::Tweens::Of(scene()).DelayedCall(immortalSeconds, [this] { immortal = false; }, this);
}

void MiniClusterBomb::OnDisable() {
    tweenMortal_.Kill();
    tweenMortal_ = {};
    BaseExplosiveObject::OnDisable();
}

void MiniClusterBomb::TakeDamage(float _damage, ry::Vec2 _posTrigger, SourceTakeDamage sourceTakeDamage) {
    if (immortal) return;
    BaseExplosiveObject::TakeDamage(_damage, _posTrigger, sourceTakeDamage);
}

void MiniClusterBomb::OnCollisionEnter(const ry::Collision& collision) {
    // Without a headCollider no collision sets it off; hits on its other colliders are ignored as
    // well.
    if (immortal || !headCollider || collision.collider != headCollider.Get()) return;
    if (collision.TotalImpulse().Length() > triggerImpulse) Explosion();
}

void MiniClusterBomb::ReadFields(ry::FieldReader& f, MiniClusterBomb& c) {
    BaseObjectController::ReadFields(f, c);
    f.Ref("headCollider", c.headCollider);
    c.immortalSeconds = f.Float("immortalSeconds", c.immortalSeconds);
    c.triggerImpulse = f.Float("triggerImpulse", c.triggerImpulse);
}

}  // namespace game
