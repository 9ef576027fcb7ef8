#pragma once
// A drifting particle effect (blood, sparks): on each activation it flies 10
// world units along its x axis at a random speed and returns itself to the pool
// when its particle system's start lifetime has passed (game time).

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/tween/tween_handle.hpp"

namespace ry {
class ParticleEmitter;
}

namespace game {

class MyParticle final : public ry::Component {
public:
    static constexpr float kTravel = 10.0f;  // world units per flight

    float minSpeed = 1.0f;  // world units per second
    float maxSpeed = 2.0f;
    ry::Ref<ry::ParticleEmitter> m_particle;  // in the children

    void OnEnable() override;
    void OnDisable() override;

private:
    ry::Routine DespawnAfter(float seconds);
    ry::RoutineHandle wait_;
    ry::TweenHandle move_;
};

}  // namespace game
