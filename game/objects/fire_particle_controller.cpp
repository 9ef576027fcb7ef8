#include "game/objects/fire_particle_controller.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/render/particles_emitter.hpp"
#include "game/objects/i_effect_human.hpp"
#include "game/objects/i_general_object.hpp"

namespace game {

void FirePaticleController::Start() {
    part = gameObject().GetComponent<ry::ParticleEmitter>();
    if (!part) ry::LogError("fire particles \"" + gameObject().name() + "\": no particle system on the object");
}

void FirePaticleController::OnParticleHit(ry::GameObject& other,
                                          std::span<const ry::ParticleCollisionEvent> collisionEvents) {
    // Catching fire is the same however many flames arrive in one frame.
    // Something already going (a box broken this frame) is not lit again: its
    // burn would start on pieces of it that are leaving.
    if (collisionEvents.empty() || other.IsBeingDestroyed()) return;
    if (auto* flesh = other.GetComponentInParent<IEffectHuman>()) flesh->StartBurn(nullptr);
    if (auto* item = other.GetComponentInParent<IGeneralObject>()) item->StartBurn();
}

}  // namespace game
