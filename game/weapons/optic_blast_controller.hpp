#pragma once
// The optic blast: worn on a human's head, and while active it fires a laser
// from the eyes. The beam is drawn every frame up to the first thing in its
// way; on a repeating timer whatever it touches first takes the weapon's
// damage, a wound, a spark and a push. Its wearer and the wearer's team (the
// same layer) are never hurt.

#include <optional>
#include <vector>

#include "engine/core/ref.hpp"
#include "engine/physics/physics_queries.hpp"
#include "engine/tween/tween_handle.hpp"
#include "game/weapons/worn_weapon.hpp"

namespace ry {
class AudioSource;
}

namespace game {

class OpticBlastController : public WornWeapon {
public:
    BodyType TargetBodyPartApply() override { return BodyType::Head; }
    void Active() override;
    void Deactive() override;
    void Resize(float _scale) override;

    // One damage tick and one beam drawing, as the timer runs them.
    void TakeDamageTick();
    void DrawBeam();
    // The beam's world direction and origin.
    ry::Vec2 BeamDirection() const;
    bool IsFiring() override { return tweenTakeDamage.IsActive(); }

    // Template fields: objectID, wearOffset, "laser", "particleEnd", "particleHead", "soundLaserLoop".
    static void ReadFields(ry::FieldReader& f, OpticBlastController& c);

    // Push on what the beam damages, along the beam.
    static constexpr float kPushForce = 580.0f;

    ry::Ref<ry::GameObject> trLaser;
    ry::Ref<ry::GameObject> particleEnd;
    ry::Ref<ry::GameObject> particleHead;
    float delayTakeDamage = 0.1f;
    float maxDistance = 6.0f;
    ry::TweenHandle tweenTakeDamage;
    ry::Ref<ry::AudioSource> soundLaserLoop;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // Touching any part of a living human will do: the blast goes on the head.
    bool FitsPart(BodyType) override { return true; }
    ry::GameObject* WearingPart(IArmedHuman& human, ry::GameObject&) override;

private:
    // The first thing along the beam, passing through the wearer's own body
    // (the beam starts inside the head); nullopt when the way is clear.
    std::optional<ry::RaycastHit> FirstInBeam(ry::Vec2 origin, ry::Vec2 dir, uint32_t layerMask);
    void ShowLaser(bool show);
    void StopFiring();
    // The wearer's layer when worn (whose hits are spared), else -1.
    int SparedLayer() const;

    std::vector<ry::RaycastHit> hits_;
};

}  // namespace game
