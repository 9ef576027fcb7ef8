#pragma once
// The T-90 tank: a vehicle with health (para4 of its row) that, switched on,
// drives and aims its two guns at the nearest living thing on its own. Every
// 0.3 s it picks a target in range of "pointFindTarget" and works out both
// guns' angles within their limits; every frame the gun that has the target in
// front of its muzzle turns towards it and fires once it points within 2°:
// the main gun an exploding shell at most every 2 s, the minigun bullets every
// 0.1 s, each kicking the tank back. Destroyed (health 0) it shows its damage
// and never fires again, though it rolls on if it was driving.

#include <vector>

#include "engine/core/ref.hpp"
#include "engine/tween/tween_handle.hpp"
#include "game/mechanics/base_vehicle_controller.hpp"
#include "game/objects/i_damage.hpp"

namespace ry {
class AudioSource;
class Animator;
class ParticleEmitter;
class Template;
}  // namespace ry

namespace game {

class TankTracks;

class TankT90Controller : public BaseVehicleController, public IDamage {
public:
    static constexpr float kRetargetSeconds = 0.3f;
    static constexpr float kAimToleranceDegrees = 2.0f;
    static constexpr float kLerpMainGun = 0.02f;
    static constexpr float kLerpMiniGun = 0.1f;

    void TakeDamage(float _damage, ry::Vec2 _posTrigger, SourceTakeDamage sourceTakeDamage) override;
    float Health() const { return currentHealth; }
    void SetHealth(float value);
    virtual void BreakTank();

    void Active() override;
    void Deactive() override;
    void Flip() override;
    void Resize(float _scale) override;
    void ShowHighLight(ry::Color colorOverlay) override;
    void HideHighLight() override;

    void StartAutoAttack();
    void StopAutoAttack() { tweenAutoAttack.Kill(); }
    void MaingunAttack();
    void MinigunAttack();

    // --- for tests ----------------------------------------------------------------------
    bool IsAutoAttacking() const { return tweenAutoAttack.IsActive(); }
    bool IsFlipLeft() const { return isFlipLeft; }
    float RadiusAutoAttack() const { return radiusAutoAttack; }
    float MinAngleMainGun() const { return minAngleMainGun; }
    float MaxAngleMainGun() const { return maxAngleMainGun; }
    float CurrentAngleMainGun() const { return currentAngleMainGun; }
    float CurrentAngleMiniGun() const { return currentAngleMiniGun; }
    ry::GameObject* Target() const { return target_.Get(); }
    ry::GameObject* MainGun() const { return trMainGun.Get(); }
    ry::GameObject* MiniGun() const { return trMiniGun.Get(); }
    TankTracks* Tracks() const { return tracks_.Get(); }

    // Template fields: objectID and the four aiming limits (degrees, facing right).
    static void ReadFields(ry::FieldReader& f, TankT90Controller& c);

protected:
    void Awake() override;
    void OnDestroy() override;
    // Every sprite of the tank lights up when selected, but the track treads,
    // which slide along under their band.
    void CreateMainHighlightObject() override;

private:
    struct Gun {
        ry::Ref<ry::GameObject> transform;
        ry::Ref<ry::GameObject> pointSpawnBullet;
        ry::Ref<ry::ParticleEmitter> muzzle;
        ry::Ref<ry::AudioSource> sound;
        ry::Ref<ry::Animator> animator;
    };

    void FindParts();
    Gun FindGun(const char* name);
    void SetUpTracks();
    void Retarget();
    void AimStep();
    // Turns the gun towards its target angle, firing first when it is on target and cooled down.
    void AimGun(Gun& gun, float& current, float target, double& lastShot, float delay, float lerp,
                bool isMainGun);
    void FireGun(Gun& gun, const ry::Template* prefab, float bulletDamage, float recoil, double& lastShot);
    // Signed angle from the way the tank faces to `to` from the gun, within its limits.
    float AngleTo(const Gun& gun, ry::Vec2 point, float minAngle, float maxAngle) const;
    bool InFrontOf(const Gun& gun, ry::Vec2 point) const;
    void FaceGuns();
    float Facing() const { return isFlipLeft ? -1.0f : 1.0f; }

    Gun mainGun_, miniGun_;
    ry::Ref<ry::GameObject> trMainGun;
    ry::Ref<ry::GameObject> trMiniGun;
    ry::Ref<ry::GameObject> pointFindTarget;
    ry::Ref<ry::GameObject> breakEffect;
    ry::Ref<TankTracks> tracks_;
    std::vector<ry::Ref<ry::GameObject>> goHightLightChilds;
    const ry::Template* bulletMainGunPrefab = nullptr;
    const ry::Template* bulletMiniGunPrefab = nullptr;

    float minAngleMainGun = -8, maxAngleMainGun = 16;
    float minAngleMiniGun = -20, maxAngleMiniGun = 40;
    ry::TweenHandle tweenAutoAttack;
    float radiusAutoAttack = 10;
    float findTargetLocalX_ = 10;
    double lastTimeAttackMainGun = -1e9, lastTimeAttackMiniGun = -1e9;
    float delaySpawnBulletMainGun = 2.0f, delaySpawnBulletMiniGun = 0.1f;
    float currentAngleMainGun = 0, currentAngleMiniGun = 0;
    float targetAngleMainGun_ = 0, targetAngleMiniGun_ = 0;
    float forceImpulseMainGun = 10000, forceImpulseMiniGun = 1000;
    bool isFlipLeft = false;
    float currentHealth = 0;
    bool isDestroyed_ = false;
    ry::Ref<ry::GameObject> target_;
    ry::Vec2 targetPoint_;
    std::vector<ry::GameObject*> excludeShooter_;
};

}  // namespace game
