#pragma once
// The petrol bomb: Active lights its wick, and it bursts into flame 3 s later;
// any knock harder than 18 bursts it at once, lit or not.

#include "engine/core/ref.hpp"
#include "game/explosives/base_explosive_object.hpp"

namespace game {

class PetrolBombController : public BaseExplosiveObject {
public:
    PetrolBombController() : BaseExplosiveObject(PrefabName::PetrolBombExplosion, SoundID::GrenadeExplosion) {}

    void Active() override;
    void Explosion() override;

    // Template fields: objectID, fireParticle, fuseSeconds, triggerImpulse.
    static void ReadFields(ry::FieldReader& f, PetrolBombController& c);

    ry::Ref<ry::GameObject> fireParticle;
    float fuseSeconds = 3.0f;
    float triggerImpulse = 18.0f;

protected:
    void OnEnable() override;
    void OnCollisionEnter(const ry::Collision& collision) override;
};

}  // namespace game
