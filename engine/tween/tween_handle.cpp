/*
 * Passes calls on a small, copyable handle to the system that owns the tween. The handle holds no
 * tween state, just a reference to the system, a slot index and a generation. Setters go through
 * With, which finds the live record and edits it; control calls and queries let the system do the
 * lookup.
 */
#include "engine/tween/tween_handle.hpp"

#include <utility>

#include "engine/tween/tween_system.hpp"

namespace ry {

TweenHandle::TweenHandle(TweenSystem* system, uint32_t index, uint32_t generation)
    : system_(system), index_(index), generation_(generation) {}

// Each setter edits the live record behind the handle and ignores a stale handle.
template <class Edit>
TweenHandle TweenHandle::With(Edit&& edit) const {
    // Two things can be stale: the system may be gone, or the slot may have been retired since. In
    // both cases the edit is skipped and the handle returned, so a chain still works.
    if (TweenSystem* s = system())
        if (TweenRecord* r = s->Find(*this)) edit(*r);
    return *this;
}

TweenHandle TweenHandle::SetDelay(float seconds) const {
    return With([&](TweenRecord& r) { r.delay = seconds > 0 ? seconds : 0; });
}
TweenHandle TweenHandle::SetEase(Ease ease) const {
    return With([&](TweenRecord& r) { r.ease = ease; });
}
TweenHandle TweenHandle::SetLoops(int count, LoopType type) const {
    return With([&](TweenRecord& r) {
        // A count of -5 is stored as -1 and 0 as 1.
        r.loops = count < 0 ? -1 : (count == 0 ? 1 : count);
        r.loopType = type;
    });
}
TweenHandle TweenHandle::SetClock(TweenClock clock) const {
    return With([&](TweenRecord& r) { r.clock = clock; });
}
TweenHandle TweenHandle::SetSpeedBased(bool on) const {
    return With([&](TweenRecord& r) { r.speedBased = on; });
}
TweenHandle TweenHandle::SetRelative(bool on) const {
    return With([&](TweenRecord& r) { r.relative = on; });
}
TweenHandle TweenHandle::SetTarget(Object* target) const {
    return With([&](TweenRecord& r) {
        // The reference reads null both when no target was set and when the target was destroyed;
        // hasTarget lets the system tell the two apart.
        r.target = target;
        r.hasTarget = target != nullptr;
    });
}
TweenHandle TweenHandle::OnStart(std::function<void()> cb) const {
    // The edit runs at most once, so cb can be moved out.
    return With([&](TweenRecord& r) { r.onStart = std::move(cb); });
}
TweenHandle TweenHandle::OnUpdate(std::function<void()> cb) const {
    return With([&](TweenRecord& r) { r.onUpdate = std::move(cb); });
}
TweenHandle TweenHandle::OnStepComplete(std::function<void()> cb) const {
    return With([&](TweenRecord& r) { r.onStepComplete = std::move(cb); });
}
TweenHandle TweenHandle::OnComplete(std::function<void()> cb) const {
    return With([&](TweenRecord& r) { r.onComplete = std::move(cb); });
}

void TweenHandle::Kill() const {
    if (TweenSystem* s = system()) s->Kill(*this);
}
void TweenHandle::Pause() const {
    if (TweenSystem* s = system()) s->Pause(*this);
}
void TweenHandle::Resume() const {
    if (TweenSystem* s = system()) s->Resume(*this);
}
bool TweenHandle::Complete() const {
    TweenSystem* s = system();
    return s && s->Complete(*this);
}
bool TweenHandle::IsActive() const {
    const TweenSystem* s = system();
    return s && s->IsActive(*this);
}
bool TweenHandle::IsPlaying() const {
    const TweenSystem* s = system();
    return s && s->IsPlaying(*this);
}

}  // namespace ry
