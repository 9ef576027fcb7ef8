#pragma once
// The cruise missile: Active lights its engine, which thrusts along the
// missile's nose until it explodes; a hard enough hit on the nose explodes it,
// engine or not.

#include "engine/core/ref.hpp"
#include "game/explosives/base_explosive_object.hpp"

namespace ry {
class AudioSource;
}

namespace game {

class TomahawkController : public BaseExplosiveObject {
public:
    TomahawkController() : BaseExplosiveObject(PrefabName::TomahawkExplosion, SoundID::TomahawkExplosion) {}

    void Active() override;

    // Template fields: objectID, goTail, headCollider, soundFly, thrust, triggerImpulse.
    static void ReadFields(ry::FieldReader& f, TomahawkController& c);

    ry::Ref<ry::GameObject> goTail;
    ry::Ref<ry::Collider> headCollider;
    ry::Ref<ry::AudioSource> soundFly;
    // Thrust per unit of mass (units/s²) along the missile's up axis.
    float thrust = 8.78f;
    float triggerImpulse = 10.0f;

protected:
    void OnEnable() override;
    void OnCollisionEnter(const ry::Collision& collision) override;

private:
    void Thrust();
};

}  // namespace game
