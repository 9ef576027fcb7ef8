/*
 * Holds stabbed objects on the blade with one slider joint each and lets them go once they slide
 * past its end. Skewer records the target and its joint in dictSliderJoints and starts a
 * WatchSlideOff routine, which polls SlidOff every frame and ends in Release. At most one friction
 * joint is kept beside them, and it goes when the list empties. Resizing and flipping recompute
 * the limits of the joints in the list, while pick-up and disabling clear everything through
 * ResetConnectJoint.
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

namespace {
// The joint's axis is the blade's local y.
constexpr float kBladeAxisDegrees = 90.0f;
}  // namespace

// --- skewering ---------------------------------------------------------------------

bool SkeweringBlade::CanSkewer(const ry::GameObject& target) const {
    // A target that died still takes up a place until its watcher releases the entry.
    return SkeweredCount() < maxObjectPirce && !SliderOf(target);
}

ry::SliderJoint* SkeweringBlade::SliderOf(const ry::GameObject& target) const {
    for (const auto& [object, joint] : dictSliderJoints)
        if (object.Get() == &target) return joint.Get();
    return nullptr;
}

ry::Vec2 SkeweringBlade::ClampedBladePoint(ry::Vec2 contactWorld, bool onAxis) const {
    const ry::Vec2 p = gameObject().InverseTransformPoint(contactWorld);
    // std::clamp needs its lower bound not to exceed the upper, hence the inner min. With the
    // defaults 0 and 0.45, a contact at y 0.6 moves to 0.45 and one at -0.1 moves to 0.
    const float y = std::clamp(p.y, std::min(minLimitSlider, jointTranslationBreak), jointTranslationBreak);
    return gameObject().TransformPoint({onAxis ? 0.0f : p.x, y});
}

// Callers must ask CanSkewer first: nothing in here refuses a second joint for the same target or
// a full blade.
void SkeweringBlade::Skewer(ry::GameObject& target, ry::RigidBody& body, ry::Vec2 anchorWorld) {
    auto* joint = gameObject().AddComponent<ry::SliderJoint>();
    joint->SetAutoConfigureConnectedAnchor(false);
    joint->SetAngle(kBladeAxisDegrees);
    joint->SetConnectedBody(&body);
    joint->SetAnchor({0, 0});
    joint->SetConnectedAnchor(body.gameObject().InverseTransformPoint(anchorWorld));
    // Infinite break limits mean that strain does not snap the joint; it is removed by Release or
    // ResetConnectJoint.
    joint->SetBreakForce(ry::kInfinity);
    joint->SetBreakTorque(ry::kInfinity);
    joint->SetUseLimits(true);
    ApplyLimits(*joint);
    sliderJoint2D = joint;
    isPierce = true;
    dictSliderJoints.emplace_back(&target, joint);
    StartRoutine(WatchSlideOff(&target, joint));
}

void SkeweringBlade::HoldWithFriction(ry::RigidBody& body, ry::Vec2 contactWorld) {
    // The first body keeps the joint; later ones are ignored while it exists.
    if (frictionJoint2D) return;
    auto* joint = gameObject().AddComponent<ry::FrictionJoint>();
    joint->SetAutoConfigureConnectedAnchor(false);
    joint->SetConnectedBody(&body);
    joint->SetConnectedAnchor(body.gameObject().InverseTransformPoint(contactWorld));
    joint->SetBreakForce(ry::kInfinity);
    joint->SetBreakTorque(ry::kInfinity);
    joint->SetMaxForce(maxForce);
    joint->SetMaxTorque(maxTorque);
    frictionJoint2D = joint;
}

void SkeweringBlade::ApplyLimits(ry::SliderJoint& joint) const {
    // The joint's axis ignores the sign of the scale, so a mirrored blade,
    // whose tip points the other way along it, gets the limits mirrored.
    const float y = gameObject().lossyScale().y;
    // Size comes from the world scale and direction from the sign of the local one. The default
    // limits 0 and 0.5 at a world scale of 2 become 0 to 1, or -1 to 0 when mirrored.
    const float s = std::fabs(y);
    if (gameObject().localScale().y > 0)
        joint.SetLimits(minLimitSlider * s, maxLimitSlider * s);
    else
        joint.SetLimits(-maxLimitSlider * s, -minLimitSlider * s);
}

// --- sliding off -----------------------------------------------------------------

ry::Routine SkeweringBlade::WatchSlideOff(ry::Ref<ry::GameObject> target, ry::Ref<ry::SliderJoint> joint) {
    co_await ry::WaitSeconds(kWatchDelay);
    while (!(isPierce && SlidOff(target.Get(), joint.Get()))) co_await ry::NextFrame();
    Release(target.Get());
}

bool SkeweringBlade::SlidOff(const ry::GameObject* target, const ry::SliderJoint* joint) const {
    // A target that is gone, going or inactive, or a missing joint, counts as slid off, so the
    // watcher ends and its entry is removed.
    if (!target || target->IsBeingDestroyed() || !target->activeInHierarchy() || !joint) return true;
    const float y = gameObject().lossyScale().y;
    // The end keeps the sign of the scale: with a break of 0.45, a scale of 2 releases above 0.9
    // and a scale of -2 releases below -0.9.
    const float end = jointTranslationBreak * y;
    const float t = joint->jointTranslation();
    return y > 0 ? t > end : t < end;
}

void SkeweringBlade::Release(const ry::GameObject* target) {
    auto it = std::find_if(dictSliderJoints.begin(), dictSliderJoints.end(),
                           [&](const auto& entry) { return entry.first.Get() == target; });
    // A target that died is matched by its now empty reference.
    if (it == dictSliderJoints.end()) return;
    // Copied out first, because erasing the entry invalidates the iterator.
    ry::Ref<ry::SliderJoint> joint = it->second;
    dictSliderJoints.erase(it);
    if (dictSliderJoints.empty() && frictionJoint2D) {
        ry::Destroy(frictionJoint2D.Get());
        frictionJoint2D = nullptr;
    }
    if (joint) ry::Destroy(joint.Get());
    // sliderJoint2D refers to the newest joint, so releasing an older one leaves it alone.
    if (sliderJoint2D == joint) sliderJoint2D = nullptr;
}

void SkeweringBlade::ResetConnectJoint() {
    // The watchers stop before the list is cleared, so none of them goes on polling a joint
    // destroyed here.
    StopAllRoutines();
    for (auto& [object, joint] : dictSliderJoints)
        if (joint) ry::Destroy(joint.Get());
    dictSliderJoints.clear();
    sliderJoint2D = nullptr;
    if (frictionJoint2D) ry::Destroy(frictionJoint2D.Get());
    frictionJoint2D = nullptr;
}

// --- the item's actions ----------------------------------------------------------------

void SkeweringBlade::Resize(float _scale) {
    // The base call comes first because ApplyLimits reads the scale as it then stands.
    BaseObjectController::Resize(_scale);
    for (auto& entry : dictSliderJoints)
        if (entry.second) ApplyLimits(*entry.second);
}

void SkeweringBlade::FlipVerticle() {
    // The scale has to change sign before ApplyLimits picks the normal or the mirrored range from
    // it.
    MeleeWeapon::FlipVerticle();
    for (auto& entry : dictSliderJoints)
        if (entry.second) ApplyLimits(*entry.second);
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
    // The negated comparison also reports equal limits and a NaN, which a plain "less than" test
    // would let through.
    if (!(c.maxLimitSlider > c.minLimitSlider))
        f.Error("maxLimitSlider", "must be more than minLimitSlider (the blade needs room to slide)");
}

}  // namespace game
