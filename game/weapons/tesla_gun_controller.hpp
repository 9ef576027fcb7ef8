#pragma once
// The tesla gun: every shot is an instant bolt from the muzzle along the
// barrel, reaching para3 units at size 1. It stops at the first thing in
// reach (a human holding the gun reaches through his own team) and is drawn
// exactly that long: it hurts and bleeds what it meets, throws sparks of its
// material and knocks it back. Holding fire shoots on a real-time timer of
// para1; the tesla has no cooldown of its own beyond that timer.
//
// Template fields: "lenghtLightning" (the bolt's drawn length, in units at
// size 1, when its particle height multiplier is "defSizeYParticle").

#include "engine/core/ref.hpp"
#include "engine/tween/tween_handle.hpp"
#include "game/objects/i_two_hand_hold_weapon.hpp"
#include "game/weapons/base_gun_controller.hpp"

namespace ry {
class FieldReader;
class ParticleEmitter;
}  // namespace ry

namespace game {

class TeslaGunController final : public BaseGunController, public ITwoHandHoldWeapon {
public:
    // The knock-back at the point the bolt strikes, for one physics step.
    static constexpr float kPush = 300.0f;

    void Active() override;
    void HoldActive() override;
    void StopHoldActive() override;
    ry::Vec2 GetOffsetPoint2Connected() override;

    static void ReadFields(ry::FieldReader& f, TeslaGunController& c);

    float radiusAttack = 0;
    float lenghtLightning = 1;
    float defSizeYParticle = 1;

    // --- tests ---------------------------------------------------------------------
    // The bolt's drawn length in world units, as last fired.
    float BoltLength() const;
    ry::ParticleEmitter* Bolt() const { return particleLightning.Get(); }
    bool IsHoldingFire() const { return tweenHoldActive.IsActive(); }
    int BoltsFired() const { return boltsFired_; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    float Reach() const;
    void Strike(ry::GameObject& struck, ry::Vec2 point, ry::Vec2 from);

    ry::TweenHandle tweenHoldActive;
    ry::Ref<ry::ParticleEmitter> particleLightning;
    int boltsFired_ = 0;
};

}  // namespace game
