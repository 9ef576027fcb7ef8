#pragma once
// Sits on a fire particle system (the flame thrower's jet, the fire power):
// whatever its flames touch catches fire. Flesh burns through IEffectHuman
// (with no burning part as the source), items through IGeneralObject.

#include <span>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/render/particles_collision.hpp"

namespace ry {
class ParticleEmitter;
class FieldReader;
}  // namespace ry

namespace game {

class FirePaticleController : public ry::Component, public ry::IParticleHitListener {
public:
    void OnParticleHit(ry::GameObject& other, std::span<const ry::ParticleCollisionEvent> collisionEvents) override;

    // No template fields: the particle system is the one on the same object.
    static void ReadFields(ry::FieldReader&, FirePaticleController&) {}

    ry::ParticleEmitter* particles() const { return part.Get(); }

protected:
    void Start() override;

    ry::Ref<ry::ParticleEmitter> part;
};

}  // namespace game
