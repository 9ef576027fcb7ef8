#pragma once
// The drone bomb: Active lifts it to hover 1.8 to 2.3 units above the ground
// under it; every 1.5 s it looks for the nearest living thing within 5 units
// and flies at it, exploding when it touches it or hits anything hard. A
// bullet sets it off at once; a blast within 2 units a random moment (up to
// half a second) later, so a swarm goes off as a ragged chain. It explodes once.

#include "engine/core/ref.hpp"
#include "game/explosives/base_explosive_object.hpp"

namespace ry {
class Animator;
class AudioSource;
class ConstantForce;
}  // namespace ry

namespace game {

class DroneBombController : public BaseExplosiveObject {
public:
    DroneBombController() : BaseExplosiveObject(PrefabName::TimeBombExplosion, SoundID::TimeBombExplosion) {}

    void Active() override;
    void Deactive() override;
    // Cleared, it also stops flying.
    void Clear() override;
    void TakeDamage(float _damage, ry::Vec2 _posTrigger, SourceTakeDamage sourceTakeDamage) override;

    bool IsFlying() const { return corouAutoBalance.IsActive(); }
    ry::GameObject* Target() const { return trTarget.Get(); }
    float TargetHeightFlying() const { return targetHeightFlying; }

    // Template fields: objectID, wingLeft, wingRight, soundFly, stepSeconds, huntRadius,
    // blastReach, longestChainDelay, crashImpulse, hoverMin, hoverMax.
    static void ReadFields(ry::FieldReader& f, DroneBombController& c);

    ry::Ref<ry::ConstantForce> constantForce2D;  // on the template; the flight does not drive it
    ry::Ref<ry::GameObject> trTarget;
    float targetHeightFlying = 0.0f;
    ry::Ref<ry::Animator> wingLeft;
    ry::Ref<ry::Animator> wingRight;
    ry::TweenHandle corouAutoBalance;
    ry::Ref<ry::AudioSource> soundFly;
    float targetForceX = 0.0f;
    float targetForceY = 0.0f;
    float deltaTimeFindTarget = 1.5f;
    float stepSeconds = 0.06f;
    float huntRadius = 5.0f;
    float blastReach = 2.0f;
    float longestChainDelay = 0.5f;
    float crashImpulse = 80.0f;
    float hoverMin = 1.8f;
    float hoverMax = 2.3f;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnCollisionEnter(const ry::Collision& collision) override;

private:
    void FlightStep();
    ry::Vec2 DesiredVelocity();
    void SetWings(bool on);
    void StopFlight();
    bool IsTarget(const ry::GameObject* touched) const;

    float sinceSearch_ = 0.0f;
    bool firstStep_ = true;
};

}  // namespace game
