#pragma once
// What every turret shares: a gun nobody holds that finds the nearest living
// thing on its own, swings its barrel ("containGun") towards it and fires when
// the barrel is on target and the cooldown (para1) has run out. It has health
// (para4) and breaks once: smoke and sparks ("breakEffect") and a burst of
// burning fuel, after which it never fires again. The search radius is para3.
//
// The aiming loop: every 0.3 s of game time a new target and target angle;
// every frame the shot test, then the barrel turns a tenth of the way to the
// target angle. Each kind sets its tolerance, its search radius and what it
// does with no target.

#include <vector>

#include "engine/core/ref.hpp"
#include "engine/tween/tween_handle.hpp"
#include "game/core/enums/prefab_name.hpp"
#include "game/objects/i_damage.hpp"
#include "game/weapons/base_gun_controller.hpp"

namespace ry {
class Animator;
class AudioSource;
}  // namespace ry

namespace game {

class BaseTurretController : public BaseGunController, public IDamage {
public:
    static constexpr float kRetargetSeconds = 0.3f;
    // The share of the way to the target angle the barrel turns each frame.
    static constexpr float kBarrelLerp = 0.1f;

    bool IsHumanCanHold() override { return false; }
    // One shot, whatever the cooldown (the aiming loop tests it).
    void Active() override;
    void TakeDamage(float _damage, ry::Vec2 _posTrigger, SourceTakeDamage sourceTakeDamage) override;
    float Health() const { return currentHealth; }
    void SetHealth(float health);
    // Breaks the turret for good; a second call does nothing.
    virtual void BreakGun();
    void ShowHighLight(ry::Color colorOverlay) override;
    void HideHighLight() override;
    // A pinned turret rests; taking the pin out wakes it.
    void Pin(bool isPin) override;
    // (Re)starts the aiming loop unless broken.
    void StartAutoAttack();

    float radiusAutoAttack = 0;
    float currentHealth = 0;
    float maxHealth = 0;
    bool isBreaked = false;
    float targetAngle = 0;
    float currentAngleGun = 0;

    // --- tests ---------------------------------------------------------------------
    float AimTolerance() const { return aimTolerance_; }
    bool IsAutoAttacking() const { return tweenAutoAttack.IsActive(); }
    ry::GameObject* Target() const { return trTarget.Get(); }
    ry::GameObject* Barrel() const { return trGun.Get(); }
    ry::GameObject* BreakEffect() const { return breakEffect.Get(); }
    size_t HighlightCount() const { return otherHightLights.size(); }
    // One target search, as the loop runs it every 0.3 s.
    void SearchTargetNow() { SearchTarget(); }

protected:
    BaseTurretController(PrefabName bullet, float aimTolerance) : bulletName_(bullet), aimTolerance_(aimTolerance) {}

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void CreateMainHighlightObject() override;

    // How far the turret looks for a target.
    virtual float SearchRadius() const { return radiusAutoAttack; }
    // Called at each search that finds nothing.
    virtual void OnNoTarget() {}
    // Brings a wanted barrel angle into what the mounting allows.
    virtual float LimitAngle(float angle) const { return angle; }
    // Whether the barrel keeps turning while there is no target.
    virtual bool AimsWithoutTarget() const { return false; }

    ry::Ref<ry::GameObject> trGun;
    ry::Ref<ry::GameObject> trTarget;
    ry::Ref<ry::GameObject> breakEffect;
    ry::Ref<ry::AudioSource> soundGunShot;
    ry::Ref<ry::Animator> animatorGun;
    std::vector<ry::Ref<ry::GameObject>> otherHightLights;
    ry::TweenHandle tweenAutoAttack;

private:
    void SearchTarget();
    void AimStep();
    void StopAutoAttack();

    PrefabName bulletName_;
    float aimTolerance_;
    // Kept so that a shot allocates nothing: turrets spare nobody by object.
    std::vector<ry::GameObject*> noExclusions_;
};

}  // namespace game
