#pragma once
// Anything that loses health from hits: body parts, breakable blocks, turrets,
// drones, the tank, the alien creature.

#include "engine/core/math.hpp"
#include "game/core/enums/source_take_damage.hpp"

namespace game {

class IDamage {
public:
    virtual ~IDamage() = default;
    // `_posTrigger` is the world point of the hit.
    virtual void TakeDamage(float _damage, ry::Vec2 _posTrigger, SourceTakeDamage sourceTakeDamage) = 0;
};

}  // namespace game
