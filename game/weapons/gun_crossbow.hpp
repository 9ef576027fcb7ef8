#pragma once
// The crossbow: a bow a human can hold in both hands, shooting crossbow bolts.
// Holding Active (or a human's attack) shoots every three seconds of game time,
// the first after three seconds.

#include "game/objects/i_two_hand_hold_weapon.hpp"
#include "game/weapons/gun_bow.hpp"

namespace game {

class CrossbowController final : public BowController, public ITwoHandHoldWeapon {
public:
    static constexpr float kAutoFirePeriod = 3.0f;

    CrossbowController() : BowController(PrefabName::CrossbowArrow) {}

    void HoldActive() override;
    void StopHoldActive() override;
    bool IsHumanCanHold() override { return !isHumanHolding; }
    ry::Vec2 GetOffsetPoint2Connected() override;

    bool IsAutoFiring() const { return tweenAutoFire_.IsActive(); }

protected:
    void OnDestroy() override;

private:
    // The crossbow's own timer; the bow's tweenHoldActive is a different one.
    ry::TweenHandle tweenAutoFire_;
};

}  // namespace game
