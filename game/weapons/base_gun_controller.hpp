#pragma once
// What every firearm shares: the muzzle ("pointSpawnBullet", whose right axis
// is the firing direction, and the "MuzzleParticle" flash), the cooldown and
// recoil read from the item's data row (para1 seconds between shots, para2 half
// the recoil force), and the spawn point turned round when the gun is mirrored
// so that a flipped gun fires the other way.

#include <string>

#include "engine/core/ref.hpp"
#include "game/objects/base_object_controller.hpp"

namespace ry {
class GameObject;
class ParticleEmitter;
class Template;
}  // namespace ry

namespace game {

class BaseGunController : public BaseObjectController {
public:
    MaterialType GetMaterialObject() override { return MaterialType::Metal; }
    bool IsHumanCanHold() override { return !isHumanHolding; }
    // Guns are fired by the human through Active and HoldActive, not by auto attack.
    void AutoAttack(bool) override {}
    void Flip() override;
    void ForceSetScale(bool pivotXGreaterZero, bool pivotYGreaterZero) override;

    // --- tests ---------------------------------------------------------------------
    float DelaySpawnBullet() const { return delaySpawnBullet; }
    float ForceBack() const { return forceBack; }
    double LastTimeAttack() const { return lastTimeAttack; }
    ry::GameObject* PointSpawnBullet() const { return trPointSpawnBullet.Get(); }

protected:
    void Awake() override;

    // The muzzle's world point and its firing direction's angle (degrees).
    ry::Vec2 MuzzlePosition() const;
    float MuzzleRotation() const;
    void PlayMuzzleFlash();
    // The kick of one shot: -forceBack along the firing direction, at the muzzle,
    // for one physics step.
    void AddRecoil();
    // Seconds of game time since the last shot (or since the gun was made).
    double SinceLastAttack() const;
    void MarkAttack();
    // A tuning cell of the item's data row (para3 and on); a missing, unreadable
    // or negative cell is reported, naming the row and column, and gives `fallback`.
    float ReadRowPara(const std::string& cell, const char* column, float fallback) const;

    ry::Ref<ry::GameObject> trPointSpawnBullet;
    ry::Ref<ry::ParticleEmitter> particleMuzzle;
    float delaySpawnBullet = 0;
    // Game time in seconds; double so that a long session does not blur the cooldown test.
    double lastTimeAttack = 0;
    const ry::Template* bulletPrefab = nullptr;
    float forceBack = 0;
    float defEulerZPointSpawnbullet = 0;

private:
    void ReadFiringRow();
    void FaceMuzzle();
};

}  // namespace game
