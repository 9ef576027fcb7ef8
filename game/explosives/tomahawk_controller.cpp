/*
 * Flies on an engine with no time limit: Active() starts Thrust() as a per-frame callback, and a
 * hard hit on the head collider is what makes this class call Explosion().
 */
#include "game/explosives/tomahawk_controller.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/core/game_object.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/collision.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/resources/component_registry.hpp"

namespace game {

void TomahawkController::OnEnable() {
    BaseExplosiveObject::OnEnable();
    // A missile that flew before comes back with its flame out.
    if (goTail) goTail->SetActive(false);
}

void TomahawkController::Active() {
    if (isActived) return;
    if (soundFly) soundFly->Play();
    if (goTail) goTail->SetActive(true);
    // Unlike a fuse, this sets no moment of explosion; a missile that hits nothing keeps thrusting
    // until it leaves.
    StartEngine([this] { Thrust(); });
    isActived = true;
}

void TomahawkController::Thrust() {
    // Multiplying by mass makes thrust an acceleration, the same for a missile of any mass.
    if (mRigidbody2D) mRigidbody2D->AddForce(gameObject().up() * (mRigidbody2D->mass() * thrust));
}

void TomahawkController::OnCollisionEnter(const ry::Collision& collision) {
    // Hits on the body are ignored, however hard.
    if (!headCollider || collision.collider != headCollider.Get()) return;
    if (collision.TotalImpulse().Length() > triggerImpulse) Explosion();
}

void TomahawkController::ReadFields(ry::FieldReader& f, TomahawkController& c) {
    BaseObjectController::ReadFields(f, c);
    f.Ref("goTail", c.goTail);
    f.Ref("headCollider", c.headCollider);
    f.Ref("soundFly", c.soundFly);
    c.thrust = f.Float("thrust", c.thrust);
    c.triggerImpulse = f.Float("triggerImpulse", c.triggerImpulse);
}

}  // namespace game
