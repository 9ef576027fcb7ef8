#pragma once
// The smoke grenade: the first Active pours out smoke of one colour, picked at
// random from its template's colours, for a few seconds (para1); it never
// explodes and never smokes again.

#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "game/explosives/base_explosive_object.hpp"

namespace ry {
class AudioSource;
class ParticleEmitter;
}  // namespace ry

namespace game {

class SmokeGrenadeController : public BaseExplosiveObject {
public:
    SmokeGrenadeController() : BaseExplosiveObject(PrefabName::GrenadeExplosion, SoundID::GrenadeExplosion) {}

    void Active() override;
    // Smoke only: no blast, and it stays on the map.
    void Explosion() override {}
    void TakeDamage(float, ry::Vec2, SourceTakeDamage) override {}

    bool IsUsed() const { return isUsed; }
    bool IsSmoking() const;

    // Template fields: objectID, particleSmoke, soundSmoke, colorsSmoke (a flat
    // list of r, g, b, a in 0..1).
    static void ReadFields(ry::FieldReader& f, SmokeGrenadeController& c);

    bool isUsed = false;
    ry::Ref<ry::ParticleEmitter> particleSmoke;
    ry::Ref<ry::AudioSource> soundSmoke;
    std::vector<ry::Color> colorsSmoke;
    float timeActive = 0.0f;

protected:
    void Awake() override;
    void OnDisable() override;

private:
    ry::TweenHandle tweenStop_;
};

}  // namespace game
