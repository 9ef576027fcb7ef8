#pragma once
// The thunder hammer: a melee hammer whose hard blows (a blade contact faster
// than kMinBlastSpeed) release an electric blast around the point of impact,
// no more often than every delayExplosion seconds. What the blast reaches
// takes damage falling off to nothing at its edge, is pushed away and set
// burning. A mirrored or resized hammer blasts by its size alone.

#include <vector>

#include "engine/core/ref.hpp"
#include "game/weapons/melee_weapon.hpp"

namespace ry {
class AudioSource;
class Collider;
}  // namespace ry

namespace game {

class ThorHammerController : public MeleeWeapon {
public:
    // Template fields: objectID, soundHit, sparksHit, "delayExplosion", "soundHitExplosion".
    static void ReadFields(ry::FieldReader& f, ThorHammerController& c);

    // Relative speed a blow must pass to blast.
    static constexpr float kMinBlastSpeed = 9.0f;
    // Upward lift of the blast per unit of hammer size.
    static constexpr float kUpwardLift = 1500.0f;

    float delayExplosion = 1.0f;
    double lastTimeExplosion = 0;
    float radiusEffect = 0;
    float forceExplosionScale = 0;
    ry::Ref<ry::AudioSource> soundHitExplosion;

protected:
    void Awake() override;
    void OnCollisionEnter(const ry::Collision& collision) override;

private:
    void Blast(ry::Vec2 c);

    std::vector<ry::Collider*> caught_;
};

}  // namespace game
