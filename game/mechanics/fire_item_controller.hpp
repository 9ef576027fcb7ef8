#pragma once
// The fire power: a stream of flames from the finger, aimed by dragging. What
// its flames touch starts burning: each flame emitter of the template that
// collides reports the objects its particles touched, and this sets them
// alight (flesh and items burn in their own ways). The flames themselves are
// the template's.

#include <span>
#include <utility>
#include <vector>

#include "engine/core/event.hpp"
#include "engine/core/ref.hpp"
#include "engine/render/particles_collision.hpp"
#include "game/mechanics/base_power_item_controller.hpp"

namespace ry {
class ParticleEmitter;
}

namespace game {

class FireItemController : public BasePowerItemController {
public:
    // Sets alight what the flames touched.
    void OnFlamesHit(ry::GameObject& other, std::span<const ry::ParticleCollisionEvent> events);

    // Objects set alight so far (each touched object once per report).
    int ignitions() const { return ignitions_; }
    // Emitters whose touches set things alight.
    size_t flameEmitters() const { return emitters_.size(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::vector<std::pair<ry::Ref<ry::ParticleEmitter>, ry::EventToken>> emitters_;
    int ignitions_ = 0;
};

}  // namespace game
