#pragma once
// Emits pooled particle objects one after another from random points of its
// particle system's emission circle: emission = random minEmision..maxEmision-1
// objects, one every 1/emission seconds (or every delaySpawn seconds when
// Play is given one), once or - with isLoop - until stopped.

#include <string>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"

namespace ry {
class GameObject;
class ParticleEmitter;
class Template;
}  // namespace ry

namespace game {

class MySpawnParticle final : public ry::Component {
public:
    std::string particlePrefab;  // template path of the emitted objects
    // The emitted template; loaded from particlePrefab at the first spawn when not set.
    const ry::Template* particleTemplate = nullptr;
    int minEmision = 5;
    int maxEmision = 10;
    bool isLoop = false;
    ry::Ref<ry::GameObject> trSpawnPoint;  // moved to each spawn point; own object when empty
    ry::Ref<ry::ParticleEmitter> m_particle;
    ry::RoutineHandle corouSpawn;
    bool isPlaying = false;

    void Awake() override;
    void OnDisable() override;

    // Starts (or restarts) the emission.
    void Play(float delaySpawn = 0.0f);
    void Stop();

    // How many objects the current (or last) run makes; 0 before the first Play.
    int emission() const { return emission_; }

private:
    ry::Routine Emit(float delaySpawn);
    void SpawnOne();
    int emission_ = 0;
};

}  // namespace game
