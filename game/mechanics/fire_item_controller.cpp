/*
 * Counts once, at Awake, the emitters that both collide and sit on an object with a fire particle
 * component, and reports a template that has none.
 */
#include "game/mechanics/fire_item_controller.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/render/particles_emitter.hpp"
#include "game/objects/fire_particle_controller.hpp"

namespace game {

void FireItemController::Awake() {
    BasePowerItemController::Awake();
    flameEmitters_ = 0;
    for (ry::ParticleEmitter* emitter : gameObject().GetComponentsInChildren<ry::ParticleEmitter>(true))
        if (emitter->settings.collision && emitter->gameObject().GetComponent<FirePaticleController>()) ++flameEmitters_;
    // Only reported: Awake ends normally and the count stays 0.
    if (flameEmitters_ == 0)
        ry::LogError("fire power \"" + gameObject().name() +
                     "\": the template has no colliding flame emitter with a FirePaticleController; its flames set"
                     " nothing alight");
}

}  // namespace game
