#pragma once
// The firework rocket: Active lights it; it climbs on its flame from the tail
// and bursts after a random moment.

#include "engine/core/ref.hpp"
#include "game/explosives/base_explosive_object.hpp"

namespace ry {
class AudioSource;
}

namespace game {

class FireworkController : public BaseExplosiveObject {
public:
    FireworkController() : BaseExplosiveObject(PrefabName::FireworkExplosion, SoundID::FireworkExplosion) {}

    void Active() override;

    // Template fields: objectID, goTail, soundActive, thrust, minDelaySeconds, maxDelaySeconds.
    static void ReadFields(ry::FieldReader& f, FireworkController& c);

    ry::Ref<ry::GameObject> goTail;
    ry::Ref<ry::AudioSource> soundActive;
    // Thrust per unit of mass (units/s²) along the rocket's up axis, at the tail.
    float thrust = 10.0f;
    float minDelaySeconds = 1.1f;
    float maxDelaySeconds = 1.6f;

protected:
    void OnEnable() override;

private:
    void Thrust();
};

}  // namespace game
