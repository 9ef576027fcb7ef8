/*
 * Holds stabbed bodies on the blade through dictSliderJoints, with one coroutine per body. Skewer
 * makes the joint and starts the watcher, which looks once a frame and calls Release when the body
 * has slid off. Pick-up and disabling end all holds through ResetConnectJoint, while resizing and
 * flipping keep them and refit their limits.
 */
#include "game/weapons/skewering_blade.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/joints.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/resources/component_registry.hpp"

namespace game {

// --- skewering ---------------------------------------------------------------------

bool SkeweringBlade::CanSkewer(const ry::GameObject& target) const {
    return SkeweredCount() < maxObjectPirce && !SliderOf(target);
}

ry::Vec2 SkeweringBlade::ClampedBladePoint(ry::Vec2 contactWorld, bool onAxis) const {
    const ry::Vec2 p = gameObject().InverseTransformPoint(contactWorld);
    // The inner min keeps the lower bound from passing the upper, which std::clamp requires. With
    // the default limits a contact at local y 0.6 moves to 0.45 and one at -0.1 to 0.
    const float y = std::clamp(p.y, std::min(minLimitSlider, jointTranslationBreak), jointTranslationBreak);
    return gameObject().TransformPoint({onAxis ? 0.0f : p.x, y});
}

void SkeweringBlade::Skewer(ry::GameObject& target, ry::RigidBody& body, ry::Vec2 anchorWorld) {
    ry::SliderJoint& joint = dictSliderJoints.Pierce(gameObject(), target, body, anchorWorld, Run());
    sliderJoint2D = &joint;
    // Set before the watcher starts, whose loop cannot end while this is false.
    isPierce = true;
    StartRoutine(WatchSlideOff(&target, &joint));
}

void SkeweringBlade::HoldWithFriction(ry::RigidBody& body, ry::Vec2 contactWorld) {
    dictSliderJoints.HoldWithFriction(gameObject(), body, contactWorld, {maxForce, maxTorque});
}

// --- sliding off -----------------------------------------------------------------

ry::Routine SkeweringBlade::WatchSlideOff(ry::Ref<ry::GameObject> target, ry::Ref<ry::SliderJoint> joint) {
    // The Refs are held by value in the coroutine, so they last across the waits, and Get() is
    // asked afresh on each look.
    co_await ry::WaitSeconds(kWatchDelay);
    while (!(isPierce && PierceHold::SlidOff(gameObject(), target.Get(), joint.Get(), Run()))) co_await ry::NextFrame();
    Release(target.Get());
}

void SkeweringBlade::Release(const ry::GameObject* target) {
    // sliderJoint2D tracks the newest joint, so releasing an older one leaves it alone.
    if (dictSliderJoints.Release(target) == sliderJoint2D.Get()) sliderJoint2D = nullptr;
}

void SkeweringBlade::ResetConnectJoint() {
    // Watchers stop first, so none wakes up to a joint that has been cleared.
    StopAllRoutines();
    dictSliderJoints.Clear();
    sliderJoint2D = nullptr;
}

// --- the item's actions ----------------------------------------------------------------

void SkeweringBlade::Resize(float _scale) {
    dictSliderJoints.ResizeHolder(gameObject(), Run(), [&] { BaseObjectController::Resize(_scale); });
}

void SkeweringBlade::FlipVerticle() {
    // The mirror comes first because the limits are worked out from the blade's current scale.
    MeleeWeapon::FlipVerticle();
    dictSliderJoints.ApplyLimits(gameObject(), Run());
}

void SkeweringBlade::HumanPickup(int layerHuman, HumanController* humanScript) {
    BaseObjectController::HumanPickup(layerHuman, humanScript);
    ResetConnectJoint();
}

void SkeweringBlade::OnDisable() { ResetConnectJoint(); }

void SkeweringBlade::ReadFields(ry::FieldReader& f, SkeweringBlade& c) {
    MeleeWeapon::ReadFields(f, c);
    c.minLimitSlider = f.Float("minLimitSlider", c.minLimitSlider);
    c.maxLimitSlider = f.Float("maxLimitSlider", c.maxLimitSlider);
    c.jointTranslationBreak = f.Float("jointTranslationBreak", c.jointTranslationBreak);
    c.maxForce = f.Float("maxForce", c.maxForce);
    c.maxTorque = f.Float("maxTorque", c.maxTorque);
    // The negated test also rejects NaN, along with equal limits.
    if (!(c.maxLimitSlider > c.minLimitSlider))
        f.Error("maxLimitSlider", "must be more than minLimitSlider (the blade needs room to slide)");
}

}  // namespace game
