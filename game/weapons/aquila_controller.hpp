#pragma once
// The Aquila: a throwing axe. A human's auto attack throws it spinning in the
// thrower's facing and a little upward; whatever it strikes hard enough takes
// its damage and a wound, and in anything pierceable it sticks with a fixed
// joint until pulled loose (then it may stick again) or picked up.

#include "engine/core/ref.hpp"
#include "game/objects/i_thrown_weapon.hpp"
#include "game/weapons/melee_weapon.hpp"

namespace ry {
class FixedJoint;
}

namespace game {

class AquilaController : public MeleeWeapon, public IThrownWeapon {
public:
    void Throw(float parentControllScale) override;
    void HumanPickup(int layerHuman, HumanController* humanScript) override;
    ry::FixedJoint* StuckJoint() const { return fixedJoint2D.Get(); }

    static void ReadFields(ry::FieldReader& f, AquilaController& c);

    // Spin of a throw (degrees per second) and its upward share of the speed.
    static constexpr float kThrowSpin = 5000.0f;
    static constexpr float kThrowLift = 0.2f;
    // Total contact impulse a strike must pass to hurt.
    static constexpr float kMinHitImpulse = 1.0f;
    // Force and torque that pull a stuck Aquila loose.
    static constexpr float kStickBreak = 250.0f;
    static constexpr ry::Vec2 kStickAnchor{0.05f, 0.09f};

    ry::Ref<ry::FixedJoint> fixedJoint2D;
    float forceThrow = 12.0f;

protected:
    void Awake() override;
    void OnCollisionEnter(const ry::Collision& collision) override;
    void OnJointBreak(ry::Joint& joint) override;
};

}  // namespace game
