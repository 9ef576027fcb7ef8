/*
 * Runs one flight per activation: OnEnable starts a despawn timer and a straight move side by
 * side, and OnDisable cancels both so a pooled object starts afresh.
 */
#include "game/core/effects/my_particle.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/random.hpp"
#include "engine/core/scene.hpp"
#include "engine/render/particles_emitter.hpp"
#include "engine/tween/tween_system.hpp"
#include "game/core/simple_pool.hpp"

namespace game {

void MyParticle::OnEnable() {
    if (!m_particle) m_particle = gameObject().GetComponentInChildren<ry::ParticleEmitter>(true);
    // A lifetime range reads its lower end (effects use a constant).
    float lifetime = m_particle ? m_particle->settings.startLifetime.min : 0.0f;
    wait_ = StartRoutine(DespawnAfter(lifetime));

    float speed = ry::Random::Range(minSpeed, maxSpeed);
    ry::GameObject& self = gameObject();
    // The tween takes a speed, not a duration: at speed 2 the 10 units need 5 seconds, unless the
    // despawn comes first.
    ry::Vec2 to = self.position() + self.right() * kTravel;
    move_ = ry::Tweens::Of(scene()).Move(&self, to, speed).SetSpeedBased().SetEase(ry::Ease::Linear);
}

void MyParticle::OnDisable() {
    StopRoutine(wait_);
    wait_ = {};
    move_.Kill();
}

ry::Routine MyParticle::DespawnAfter(float seconds) {
    co_await ry::WaitSeconds(seconds);
    // Cleared first, so an OnDisable during Despawn does not stop this running routine.
    wait_ = {};
    SimplePool::Despawn(&gameObject());
}

}  // namespace game
