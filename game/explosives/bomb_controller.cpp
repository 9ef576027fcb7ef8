/*
 * Ties the falling sound to the object's enabling and its contacts, and hands only hard hits on
 * the head collider to the base's Explosion().
 */
#include "game/explosives/bomb_controller.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/collision.hpp"
#include "engine/resources/component_registry.hpp"

namespace game {

void BombController::OnEnable() {
    BaseExplosiveObject::OnEnable();
    if (soundFalling) soundFalling->Play();
}

void BombController::OnCollisionEnter(const ry::Collision& collision) {
    // Comes before the collider test, so a touch by any other part of the bomb silences it too.
    if (soundFalling) soundFalling->Stop();
    if (!headCollider || collision.collider != headCollider.Get()) return;
    // Strictly greater: at the default 150, an impulse of exactly 150 does nothing.
    if (collision.TotalImpulse().Length() > triggerImpulse) Explosion();
}

void BombController::Active() {
    if (isActived) return;
    Explosion();
    isActived = true;
}

void BombController::ReadFields(ry::FieldReader& f, BombController& c) {
    BaseObjectController::ReadFields(f, c);
    f.Ref("headCollider", c.headCollider);
    f.Ref("soundFalling", c.soundFalling);
    c.triggerImpulse = f.Float("triggerImpulse", c.triggerImpulse);
}

}  // namespace game
