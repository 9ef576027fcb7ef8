#pragma once
// The robot bomb: switched on it walks the way it faces; every half second it
// turns towards the nearest living thing within 9 units and explodes when it
// touches it. Every hit wears its health down; with none left it explodes.
// Robots side by side set each other off one after the other, never inside
// each other's blast, and each explodes once.

#include "engine/core/ref.hpp"
#include "game/explosives/base_explosive_object.hpp"

namespace ry {
class Animator;
class AudioSource;
class ConstantForce;
}  // namespace ry

namespace game {

class RobotBombController : public BaseExplosiveObject {
public:
    RobotBombController() : BaseExplosiveObject(PrefabName::RobotBombExplosion, SoundID::TimeBombExplosion) {}

    void Active() override;
    void Deactive() override;
    void Flip() override;
    // Cleared, it also stops walking.
    void Clear() override;
    void TakeDamage(float _damage, ry::Vec2 _posTrigger, SourceTakeDamage sourceTakeDamage) override;
    MaterialType GetMaterialObject() override { return MaterialType::Metal; }

    float Health() const { return currentHealth; }
    // At 0 or below it explodes.
    void SetHealth(float health);
    bool IsWalking() const { return corouAttack.IsActive(); }
    ry::GameObject* Target() const { return trTarget.Get(); }
    float WalkingForce() const;

    // Template fields: objectID, ledAnimator, soundWalk, huntRadius, huntSeconds.
    static void ReadFields(ry::FieldReader& f, RobotBombController& c);

    ry::Ref<ry::ConstantForce> constanceForceMove;
    ry::Ref<ry::Animator> mAnimator;
    float forceMove = 0.0f;
    ry::Ref<ry::Animator> ledAnimator;
    float currentHealth = 0.0f;
    ry::Ref<ry::GameObject> trTarget;
    ry::TweenHandle corouAttack;
    ry::Ref<ry::AudioSource> soundWalk;
    float huntRadius = 9.0f;
    float huntSeconds = 0.5f;

protected:
    void Awake() override;
    // Back from the pool it stands idle with its full health.
    void OnEnable() override;
    void OnDisable() override;
    void OnCollisionEnter(const ry::Collision& collision) override;

private:
    void Hunt();
    void Walk(float direction);
    void StopHunting();
    void PlayBody(const char* state);
    void PlayLed(const char* state);
    bool IsTarget(const ry::GameObject* touched) const;
    void ReadRobotTuning();

    bool active_ = false;
    float fullHealth_ = 0.0f;
};

}  // namespace game
