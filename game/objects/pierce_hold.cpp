/*
 * Keeps a list of pierced objects with their slider joints, plus one friction joint shared by the
 * whole hold. Pierce adds an entry, SlidOff judges from the joint's translation whether an object
 * has come free, and Release drops the entry. Limits and break point are both scaled by the
 * holder's size, so limits must be reapplied after each resize.
 */
#include "game/objects/pierce_hold.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/joints.hpp"
#include "engine/physics/rigid_body.hpp"

namespace game {

namespace {
// The joint's axis is the holder's local y.
constexpr float kAxisDegrees = 90.0f;
}  // namespace

ry::SliderJoint* PierceHold::SliderOf(const ry::GameObject& target) const {
    for (const auto& [object, joint] : entries_)
        if (object.Get() == &target) return joint.Get();
    return nullptr;
}

ry::SliderJoint& PierceHold::Pierce(ry::GameObject& holder, ry::GameObject& target, ry::RigidBody& body,
                                    ry::Vec2 anchorWorld, const SlideRun& run) {
    auto* joint = holder.AddComponent<ry::SliderJoint>();
    joint->SetAutoConfigureConnectedAnchor(false);
    joint->SetAngle(kAxisDegrees);
    joint->SetConnectedBody(&body);
    joint->SetAnchor({0, 0});
    // The anchor is stored in the body's local space, so it stays on the same spot of the body as
    // that moves and turns.
    joint->SetConnectedAnchor(body.gameObject().InverseTransformPoint(anchorWorld));
    joint->SetBreakForce(ry::kInfinity);
    joint->SetBreakTorque(ry::kInfinity);
    joint->SetUseLimits(true);
    ApplyLimits(*joint, holder, run);
    // Nothing here checks for an earlier entry: piercing a target twice leaves two joints, of
    // which SliderOf and Release meet the older first.
    entries_.emplace_back(&target, joint);
    return *joint;
}

void PierceHold::HoldWithFriction(ry::GameObject& holder, ry::RigidBody& body, ry::Vec2 contactWorld,
                                  const PierceFriction& friction) {
    // Later bodies are ignored until the last Release or a Clear empties the slot.
    if (friction_) return;
    auto* joint = holder.AddComponent<ry::FrictionJoint>();
    joint->SetAutoConfigureConnectedAnchor(false);
    joint->SetConnectedBody(&body);
    joint->SetConnectedAnchor(body.gameObject().InverseTransformPoint(contactWorld));
    joint->SetBreakForce(ry::kInfinity);
    joint->SetBreakTorque(ry::kInfinity);
    joint->SetMaxForce(friction.maxForce);
    joint->SetMaxTorque(friction.maxTorque);
    friction_ = joint;
}

void PierceHold::ApplyLimits(const ry::GameObject& holder, const SlideRun& run) {
    for (auto& entry : entries_)
        if (entry.second) ApplyLimits(*entry.second, holder, run);
}

void PierceHold::ApplyLimits(ry::SliderJoint& joint, const ry::GameObject& holder, const SlideRun& run) {
    // With the default run of 0 to 0.5, a y scale of 2 gives limits 0 to 1, and a y scale of -2
    // gives -1 to 0. Negating reverses the order, so the maximum becomes the lower limit.
    const float s = std::fabs(holder.lossyScale().y);
    if (!IsMirroredVertically(holder))
        joint.SetLimits(run.minLimitSlider * s, run.maxLimitSlider * s);
    else
        joint.SetLimits(-run.maxLimitSlider * s, -run.minLimitSlider * s);
}

bool PierceHold::IsMirroredVertically(const ry::GameObject& holder) { return holder.localScale().y < 0; }

void PierceHold::KeepVerticalMirror(ry::GameObject& holder, bool mirrored) {
    const ry::Vec2 s = holder.localScale();
    // Taking the size without its sign first makes the result the same whether or not the resize
    // kept the mirror.
    const float y = std::fabs(s.y);
    holder.SetLocalScale({s.x, mirrored ? -y : y});
}

bool PierceHold::SlidOff(const ry::GameObject& holder, const ry::GameObject* target, const ry::SliderJoint* joint,
                         const SlideRun& run) {
    if (!target || target->IsBeingDestroyed() || !target->activeInHierarchy() || !joint) return true;
    const float y = holder.lossyScale().y;
    // The end keeps the sign of the scale: a break point of 0.45 at scale 2 frees the object past
    // 0.9, at scale -2 below -0.9.
    const float end = run.jointTranslationBreak * y;
    const float t = joint->jointTranslation();
    return y > 0 ? t > end : t < end;
}

const ry::SliderJoint* PierceHold::Release(const ry::GameObject* target) {
    auto it = std::find_if(entries_.begin(), entries_.end(),
                           [&](const Entry& entry) { return entry.first.Get() == target; });
    if (it == entries_.end()) return nullptr;
    // Copied out before the erase, which would leave the iterator's entry unusable.
    ry::Ref<ry::SliderJoint> joint = it->second;
    entries_.erase(it);
    if (entries_.empty() && friction_) {
        ry::Destroy(friction_.Get());
        friction_ = nullptr;
    }
    if (joint) ry::Destroy(joint.Get());
    return joint.Get();
}

void PierceHold::Clear() {
    for (auto& entry : entries_)
        if (entry.second) ry::Destroy(entry.second.Get());
    entries_.clear();
    if (friction_) ry::Destroy(friction_.Get());
    friction_ = nullptr;
}

}  // namespace game
