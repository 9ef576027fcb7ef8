/*
 * Lights the rocket once per use: Active() starts a fuse of random length whose per-frame callback
 * is Thrust(), so the push ends with the fuse.
 */
#include "game/explosives/firework_controller.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/random.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/resources/component_registry.hpp"

namespace game {

void FireworkController::OnEnable() {
    BaseExplosiveObject::OnEnable();
    // Puts the flame out again when a rocket that was lit before is enabled anew.
    if (goTail) goTail->SetActive(false);
}

void FireworkController::Active() {
    if (isActived) return;
    if (soundActive) soundActive->Play();
    if (goTail) goTail->SetActive(true);
    StartFuse(ry::Random::Range(minDelaySeconds, maxDelaySeconds), [this] { Thrust(); });
    isActived = true;
}

void FireworkController::Thrust() {
    if (!mRigidbody2D) return;
    // Pushing at the tail rather than the centre can also turn the rocket; without a tail the
    // object's own position is used.
    const ry::Vec2 at = goTail ? goTail->position() : gameObject().position();
    // Scaled by mass so that heavy and light rockets accelerate alike: mass 2 at thrust 10 gives a
    // force of 20.
    mRigidbody2D->AddForceAtPosition(gameObject().up() * (mRigidbody2D->mass() * thrust), at);
}

void FireworkController::ReadFields(ry::FieldReader& f, FireworkController& c) {
    BaseObjectController::ReadFields(f, c);
    f.Ref("goTail", c.goTail);
    f.Ref("soundActive", c.soundActive);
    c.thrust = f.Float("thrust", c.thrust);
    c.minDelaySeconds = f.Float("minDelaySeconds", c.minDelaySeconds);
    c.maxDelaySeconds = f.Float("maxDelaySeconds", c.maxDelaySeconds);
    // Equal bounds pass and give a fixed delay; the negation also refuses NaN.
    if (!(c.minDelaySeconds >= 0 && c.maxDelaySeconds >= c.minDelaySeconds))
        f.Error("maxDelaySeconds", "the delay range must run from 0 or more upwards");
}

}  // namespace game
