#pragma once
// The bomblet a cluster bomb scatters: it falls upright (UprightKeeper) and
// explodes when its nose touches anything, but not during its first second,
// so twenty of them leave the burst before any goes off. Caught in another
// blast after that second it goes off as every explosive does, a moment later.

#include "engine/core/ref.hpp"
#include "game/explosives/base_explosive_object.hpp"

namespace ry {
class Collider;
}

namespace game {

class MiniClusterBomb : public BaseExplosiveObject {
public:
    MiniClusterBomb() : BaseExplosiveObject(PrefabName::GrenadeExplosion, SoundID::GrenadeExplosion) {}

    // Ignored while immortal.
    void TakeDamage(float _damage, ry::Vec2 _posTrigger, SourceTakeDamage sourceTakeDamage) override;

    bool IsImmortal() const { return immortal; }

    // Template fields: objectID, headCollider, immortalSeconds, triggerImpulse.
    static void ReadFields(ry::FieldReader& f, MiniClusterBomb& c);

    ry::Ref<ry::Collider> headCollider;
    float immortalSeconds = 1.0f;
    float triggerImpulse = 0.5f;

protected:
    // Each time it enters the map it is immortal for its first second; the timer
    // is the bomblet's own and goes with it.
    void OnEnable() override;
    void OnDisable() override;
    void OnCollisionEnter(const ry::Collision& collision) override;

private:
    bool immortal = true;
    ry::TweenHandle tweenMortal_;
};

}  // namespace game
