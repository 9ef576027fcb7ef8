#pragma once
// How a blade or a needle holds what it has gone into: one slider joint per
// pierced object along the holder's local y, and one friction joint made at
// the first touch that keeps the holder from sliding freely. The holder (an
// item component) owns one of these and runs a watcher per object that asks
// SlidOff every frame and calls Release when it answers yes.
//
// Lengths are template values in world units at scale 1. The joint's axis
// ignores the sign of the holder's scale, so a mirrored holder, whose point
// runs the other way along the axis, has its limits mirrored; every size
// change must keep that form (ApplyLimits does).

#include <utility>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"

namespace ry {
class FrictionJoint;
class GameObject;
class RigidBody;
class SliderJoint;
}  // namespace ry

namespace game {

// The run along the holder's axis a pierced object may slide on, and where it comes off.
struct SlideRun {
    float minLimitSlider = 0.0f;
    float maxLimitSlider = 0.5f;
    float jointTranslationBreak = 0.45f;
};

// The friction that holds a stuck holder.
struct PierceFriction {
    float maxForce = 10.0f;
    float maxTorque = 10.0f;
};

class PierceHold {
public:
    using Entry = std::pair<ry::Ref<ry::GameObject>, ry::Ref<ry::SliderJoint>>;

    int Count() const { return static_cast<int>(entries_.size()); }
    bool Empty() const { return entries_.empty(); }
    const std::vector<Entry>& entries() const { return entries_; }
    // The slider into `target`, or null when it is not pierced.
    ry::SliderJoint* SliderOf(const ry::GameObject& target) const;
    ry::FrictionJoint* frictionJoint2D() const { return friction_.Get(); }

    // A slider joint on `holder` (anchored at its origin, axis its local y)
    // to `anchorWorld` on `body`, unbreakable, limits on and mirrored as the
    // holder is; `target` is recorded with it.
    ry::SliderJoint& Pierce(ry::GameObject& holder, ry::GameObject& target, ry::RigidBody& body, ry::Vec2 anchorWorld,
                            const SlideRun& run);
    // The friction joint to `body` at `contactWorld`, once: a holder already
    // held keeps the one it has.
    void HoldWithFriction(ry::GameObject& holder, ry::RigidBody& body, ry::Vec2 contactWorld,
                          const PierceFriction& friction);

    // The holder resized by `resize` (the object base's uniform resize, which
    // knows nothing of a vertical mirror) with its vertical mirror kept, then
    // every joint's limits for the new size: a needle pointing down stays
    // pointing down, and what is on it stays where it was on the run.
    template <class Resize>
    void ResizeHolder(ry::GameObject& holder, const SlideRun& run, Resize&& resize);
    // Every joint's limits for the holder's present size and mirroring.
    void ApplyLimits(const ry::GameObject& holder, const SlideRun& run);
    static void ApplyLimits(ry::SliderJoint& joint, const ry::GameObject& holder, const SlideRun& run);

    // The pierced object is free: gone, inactive, its joint gone, or slid past
    // the run's break point (beyond it in the direction the holder's world y
    // scale points).
    static bool IsMirroredVertically(const ry::GameObject& holder);
    static bool SlidOff(const ry::GameObject& holder, const ry::GameObject* target, const ry::SliderJoint* joint,
                        const SlideRun& run);
    // Forgets `target` (matched by handle, so a destroyed target is matched by
    // its empty one) and removes its joint; the friction joint goes with the
    // last. The joint removed, for comparing only; null when none was.
    const ry::SliderJoint* Release(const ry::GameObject* target);
    // Removes every joint and forgets everything.
    void Clear();

private:
    static void KeepVerticalMirror(ry::GameObject& holder, bool mirrored);

    std::vector<Entry> entries_;
    ry::Ref<ry::FrictionJoint> friction_;
};

template <class Resize>
void PierceHold::ResizeHolder(ry::GameObject& holder, const SlideRun& run, Resize&& resize) {
    const bool mirrored = IsMirroredVertically(holder);
    resize();
    KeepVerticalMirror(holder, mirrored);
    ApplyLimits(holder, run);
}

}  // namespace game
