#pragma once
// A blade that skewers: each pierceable object it stabs is held by a slider
// joint along the blade's axis (its local y), free to slide between the limits
// until it passes the blade's end and falls off. Up to maxObjectPirce objects
// at once, each watched by its own routine. The sword family and the ice sword
// also hold what they touch with one friction joint.
//
// Lengths are template values in world units at scale 1; the limits follow the
// blade's size and mirroring (a mirrored blade's run from -max to -min).

#include "engine/core/ref.hpp"
#include "game/objects/pierce_hold.hpp"
#include "game/weapons/melee_weapon.hpp"

namespace game {

class SkeweringBlade : public MeleeWeapon {
public:
    // Object base resize keeping a vertical mirror, then every skewered
    // object's limits follow the new size.
    void Resize(float _scale) override;
    void FlipVerticle() override;
    // Object base pick-up, then everything skewered is let go.
    void HumanPickup(int layerHuman, HumanController* humanScript) override;

    // Lets go of everything: stops every watcher, removes every joint.
    void ResetConnectJoint();

    int SkeweredCount() const { return dictSliderJoints.Count(); }
    ry::SliderJoint* SliderOf(const ry::GameObject& target) const { return dictSliderJoints.SliderOf(target); }
    ry::FrictionJoint* FrictionJoint() const { return dictSliderJoints.frictionJoint2D(); }
    bool IsPierce() const { return isPierce; }

    // Template fields shared by the skewering blades: objectID, soundHit,
    // minLimitSlider, maxLimitSlider, jointTranslationBreak, maxForce, maxTorque.
    static void ReadFields(ry::FieldReader& f, SkeweringBlade& c);

    float minLimitSlider = 0.0f;
    float maxLimitSlider = 0.5f;
    float jointTranslationBreak = 0.45f;
    float maxForce = 10.0f;
    float maxTorque = 10.0f;
    int maxObjectPirce = 15;

    // Seconds before a watcher first looks: the joint needs a step to exist.
    static constexpr float kWatchDelay = 0.03f;

protected:
    void OnDisable() override;

    // A new object fits on the blade: fewer than the most, and not on it yet.
    bool CanSkewer(const ry::GameObject& target) const;
    // A slider joint from the blade's origin to `anchorWorld` on the target's
    // body, with the limits of the blade's size, and its watcher.
    void Skewer(ry::GameObject& target, ry::RigidBody& body, ry::Vec2 anchorWorld);
    // The friction joint, once, to the first thing touched.
    void HoldWithFriction(ry::RigidBody& body, ry::Vec2 contactWorld);
    // The contact point moved onto the blade's run: local y clamped to
    // [minLimitSlider, jointTranslationBreak], local x kept or, on the axis, 0.
    ry::Vec2 ClampedBladePoint(ry::Vec2 contactWorld, bool onAxis) const;

    ry::Ref<ry::SliderJoint> sliderJoint2D;
    bool isPierce = false;
    int cntObjectPierce = 0;
    // What is on the blade and the friction joint that holds it.
    PierceHold dictSliderJoints;

private:
    ry::Routine WatchSlideOff(ry::Ref<ry::GameObject> target, ry::Ref<ry::SliderJoint> joint);
    void Release(const ry::GameObject* target);
    SlideRun Run() const { return {minLimitSlider, maxLimitSlider, jointTranslationBreak}; }
};

}  // namespace game
