#pragma once
// The axe: a hard enough blow hurts, and any blow on something pierceable
// sticks the axe in with one fixed joint, which comes loose under too much
// pull (or when a human picks the axe up) so that it can stick again.

#include "engine/core/ref.hpp"
#include "game/weapons/melee_weapon.hpp"

namespace ry {
class FixedJoint;
}

namespace game {

class AxeController : public MeleeWeapon {
public:
    void HumanPickup(int layerHuman, HumanController* humanScript) override;
    bool IsPierce() const { return isPierce; }
    ry::FixedJoint* StuckJoint() const { return fixedJoint2D.Get(); }

    // Template fields: objectID, soundHit, minHitSpeed, stickAnchor, stickBreakForce.
    static void ReadFields(ry::FieldReader& f, AxeController& c);

    // Relative speed of the contact above which a blow deals damage.
    float minHitSpeed = 3.5f;
    ry::Vec2 stickAnchor{0.05f, 0.09f};
    // Force and torque that pull a stuck axe loose.
    float stickBreakForce = 130.0f;

protected:
    void OnCollisionEnter(const ry::Collision& collision) override;
    void OnJointBreak(ry::Joint& joint) override;

    ry::Ref<ry::FixedJoint> fixedJoint2D;
    bool isPierce = false;
};

}  // namespace game
