#pragma once
// The four syringes (acid, poison, zombie liquid, revive): one class told apart
// by objectID. The needle, a child collider tagged "Blade", goes into what
// lets itself be pierced (a tomato body part without metal armour), injects
// the syringe's liquid there once and stays in on a slider joint along the
// syringe's axis, held by a friction joint, until it is pulled out past
// jointTranslationBreak or what it is in goes away. Activated while free, a
// syringe flies at the nearest tomato body part within reach. A human may
// pick it up and hold it while the needle is in nothing.
//
// Lengths are template values in world units at scale 1; the needle's run
// follows the syringe's size and mirroring.

#include "engine/core/ref.hpp"
#include "game/objects/base_object_controller.hpp"
#include "game/objects/pierce_hold.hpp"

namespace ry {
class FrictionJoint;
class SliderJoint;
struct Collision;
}  // namespace ry

namespace game {

class BaseSyringe : public BaseObjectController {
public:
    // --- the item's actions -----------------------------------------------------------
    // Free, it turns its needle at the nearest tomato body part within
    // RadiusSyringeAutoFly and flies there at kFlySpeed; stuck, or with no
    // such part near, nothing.
    void Active() override;
    // Object base resize keeping a vertical mirror, then the needle's run
    // follows the new size, mirrored as the syringe is.
    void Resize(float _scale) override;
    MaterialType GetMaterialObject() override { return MaterialType::Metal; }
    bool IsHumanCanHold() override { return dictSliderJoints.Empty() && !isHumanHolding; }
    // Object base pick-up, then the needle comes out of everything.
    void HumanPickup(int layerHuman, HumanController* humanScript) override;
    void FlipVerticle() override;
    bool IsVerticleObject() override { return true; }

    // Pulls the needle out: stops every watcher, removes every joint.
    void ResetSyringe();

    // --- for the sandbox, snapshots and tests ------------------------------------------
    bool IsPierce() const { return isPierce; }
    int PiercedCount() const { return dictSliderJoints.Count(); }
    ry::SliderJoint* SliderOf(const ry::GameObject& target) const { return dictSliderJoints.SliderOf(target); }
    ry::SliderJoint* LastSlider() const { return sliderJoint2D.Get(); }
    ry::FrictionJoint* FrictionJoint() const { return dictSliderJoints.frictionJoint2D(); }
    // The world direction the needle points (local y, turned round by a mirror).
    ry::Vec2 NeedleDirection() const;

    // Template fields: objectID, minLimitSlider, maxLimitSlider,
    // jointTranslationBreak, maxForce, maxTorque.
    static void ReadFields(ry::FieldReader& f, BaseSyringe& c);

    float minLimitSlider = 0.0f;
    float maxLimitSlider = 0.3f;
    float jointTranslationBreak = 0.25f;
    float maxForce = 3.0f;
    float maxTorque = 1.0f;
    // One body part at a time takes the needle.
    int maxObjectPirce = 1;

    // Units per second of the flight at a target.
    static constexpr float kFlySpeed = 6.0f;
    // Seconds before a watcher first looks: the joint needs a step to exist.
    static constexpr float kWatchDelay = 0.03f;

protected:
    void OnCollisionEnter(const ry::Collision& collision) override;
    void OnDisable() override;

    ry::Ref<ry::SliderJoint> sliderJoint2D;
    bool isPierce = false;
    // What the needle is in, and the friction joint that holds the syringe there.
    PierceHold dictSliderJoints;

private:
    // The liquid of this syringe into `target` at `point`, if it takes injections.
    void Inject(ry::GameObject& target, ry::Vec2 point) const;
    void PierceInto(ry::GameObject& target, ry::RigidBody& body, ry::Vec2 point);
    void KeepGoingIn(const ry::Collision& collision);
    ry::Routine WatchNeedleOut(ry::Ref<ry::GameObject> target);
    void Release(const ry::GameObject* target);
    SlideRun Run() const { return {minLimitSlider, maxLimitSlider, jointTranslationBreak}; }
};

}  // namespace game
