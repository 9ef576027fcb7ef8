#pragma once
// The baseball bat: a wooden club that only hits. A blow counts when the
// contact's total impulse is large enough; a bat resting on a body does nothing.
// It stands upright but keeps the object base's (empty) vertical mirroring.

#include "game/weapons/melee_weapon.hpp"

namespace game {

class BaseballBatController : public MeleeWeapon {
public:
    MaterialType GetMaterialObject() override { return MaterialType::Wood; }
    void FlipVerticle() override { BaseObjectController::FlipVerticle(); }

    // Template fields: objectID, soundHit, minHitImpulse.
    static void ReadFields(ry::FieldReader& f, BaseballBatController& c);

    float minHitImpulse = 5.0f;

protected:
    void OnCollisionEnter(const ry::Collision& collision) override;
};

}  // namespace game
