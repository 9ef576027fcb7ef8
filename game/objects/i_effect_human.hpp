#pragma once
// Effects that act on flesh: wounds, fire, ice and the four syringes.

#include "engine/core/math.hpp"

namespace game {

class BaseBodyPartController;

class IEffectHuman {
public:
    virtual ~IEffectHuman() = default;
    // Paints a wound of `radiusEffect` pixels at a world point.
    virtual void BleedingEffect(ry::Vec2 _posTrigger, int radiusEffect, float hardness) = 0;
    // `source` is the burning or frozen part that spread it (null: a fire source).
    virtual void StartBurn(BaseBodyPartController* source) = 0;
    virtual void Freeze(BaseBodyPartController* source) = 0;
    virtual void InjectAcid(ry::Vec2 posInject) = 0;
    virtual void InjectDead(ry::Vec2 posInject) = 0;
    virtual void InjectZombie(ry::Vec2 posInject) = 0;
    virtual void InjectRevive(ry::Vec2 posInject) = 0;
};

}  // namespace game
