#include "game/mechanics/fire_item_controller.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/render/particles_emitter.hpp"

namespace game {

void FireItemController::Awake() {
    BasePowerItemController::Awake();
    for (ry::ParticleEmitter* emitter : gameObject().GetComponentsInChildren<ry::ParticleEmitter>(true)) {
        if (!emitter->settings.collision) continue;
        const ry::EventToken token = emitter->onParticleHit.Add(
            [this](ry::GameObject& other, std::span<const ry::ParticleCollisionEvent> events) {
                OnFlamesHit(other, events);
            });
        emitters_.emplace_back(emitter, token);
    }
    if (emitters_.empty())
        ry::LogError("fire power \"" + gameObject().name() +
                     "\": the template has no colliding flame emitter; its flames set nothing alight");
}

void FireItemController::OnDestroy() {
    for (auto& [emitter, token] : emitters_)
        if (emitter) emitter->onParticleHit.Remove(token);
    emitters_.clear();
}

void FireItemController::OnFlamesHit(ry::GameObject& other, std::span<const ry::ParticleCollisionEvent> events) {
    if (events.empty() || other.IsBeingDestroyed() || !gameObject().activeInHierarchy()) return;
    ++ignitions_;
    SetAlight(other);
}

}  // namespace game
