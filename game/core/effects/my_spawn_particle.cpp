/*
 * Spawns pooled objects at a steady pace from a routine. Play cancels the running emission and
 * starts Emit, which calls SpawnOne and then waits, over and over; Stop and OnDisable both end it
 * and reset the same state.
 */
#include "game/core/effects/my_spawn_particle.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/random.hpp"
#include "engine/render/particles_emitter.hpp"
#include "engine/resources/template_library.hpp"
#include "game/core/simple_pool.hpp"

namespace game {

void MySpawnParticle::Awake() { m_particle = gameObject().GetComponentInChildren<ry::ParticleEmitter>(true); }

void MySpawnParticle::OnDisable() {
    StopRoutine(corouSpawn);
    corouSpawn = {};
    isPlaying = false;
}

void MySpawnParticle::Play(float delaySpawn) {
    Stop();
    corouSpawn = StartRoutine(Emit(delaySpawn));
}

void MySpawnParticle::Stop() {
    StopRoutine(corouSpawn);
    corouSpawn = {};
    isPlaying = false;
}

void MySpawnParticle::SpawnOne() {
    ry::GameObject* point = trSpawnPoint ? trSpawnPoint.Get() : &gameObject();
    // The own object is never moved; without a separate spawn point, everything appears at its
    // position.
    if (point != &gameObject()) {
        float radius = m_particle ? m_particle->settings.radius : 0.0f;
        // Uniform over the unit disc.
        float angle = ry::Random::Range(0.0f, 2.0f * ry::kPi);
        // The square root offsets the area growing with the radius squared: a draw of 0.25 lands
        // at half the radius, so a quarter of the points fall inside it.
        float r = std::sqrt(ry::Random::Value()) * radius;
        point->SetLocalPosition({std::cos(angle) * r, std::sin(angle) * r});
    }
    if (!particleTemplate && !particlePrefab.empty()) particleTemplate = ry::LoadTemplate(particlePrefab);
    SimplePool::Spawn(particleTemplate, point->position(), point->rotation());
}

ry::Routine MySpawnParticle::Emit(float delaySpawn) {
    isPlaying = true;
    emission_ = ry::Random::Range(minEmision, maxEmision);
    // An emission below 1 (an empty range) would mean an endless wait between
    // spawns; it emits at one per second instead.
    float interval = delaySpawn > 0.0f ? delaySpawn : 1.0f / static_cast<float>(std::max(emission_, 1));
    // The wait also follows the last spawn: 5 objects at 0.2 seconds keep isPlaying true for about
    // 1 second.
    for (int step = 0; isLoop || step < emission_; ++step) {
        SpawnOne();
        co_await ry::WaitSeconds(interval);
    }
    isPlaying = false;
    corouSpawn = {};
}

}  // namespace game
