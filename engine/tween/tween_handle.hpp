#pragma once
// Handle to one tween. Cheap to copy, safe to keep: once the tween finished or
// was killed (or its system is gone) every call on the handle does nothing and
// the queries answer false. The setters chain, so a tween is configured where it
// is created:
//
//   TweenHandle h = Tweens::Current()
//       .DelayedCall(0.3f, [this] { Aim(); })
//       .SetLoops(-1)                  // Aim() runs every 0.3 s until killed
//       .SetClock(TweenClock::Real);
//
// Configure a tween right after creating it: the delay, speed-based flag and
// relative flag are read when it starts (first tick after its delay).

#include <cstdint>
#include <functional>

#include "engine/core/ref.hpp"
#include "engine/tween/ease.hpp"

namespace ry {

class TweenSystem;

// Which clock advances a tween.
enum class TweenClock : uint8_t {
    Game,       // scaled game time, once per frame; stands still at time scale 0 (default)
    Real,       // unscaled real time, once per frame; runs while the game is paused
    FixedStep,  // once per physics step, by the step length (no steps at time scale 0)
};

enum class LoopType : uint8_t {
    Restart,  // every loop plays from the start value to the end value
    Yoyo,     // odd loops play backwards, end value to start value
};

class TweenHandle {
public:
    TweenHandle() = default;

    // --- configuration (chainable) -------------------------------------------
    // Seconds to wait before the tween starts (and calls OnStart).
    TweenHandle SetDelay(float seconds) const;
    TweenHandle SetEase(Ease ease) const;
    // count loops in all (1 = play once); -1 loops forever. OnStepComplete fires
    // at the end of every loop, OnComplete only after the last one (never for -1).
    TweenHandle SetLoops(int count, LoopType type = LoopType::Restart) const;
    TweenHandle SetClock(TweenClock clock) const;
    // The duration given at creation becomes a speed (units, degrees or colour
    // steps per second); the real duration is the distance at start / speed.
    TweenHandle SetSpeedBased(bool on = true) const;
    // The end value given at creation is an offset from the value at start.
    TweenHandle SetRelative(bool on = true) const;
    // Object the tween belongs to: KillAll(target) reaches it, and the tween
    // dies silently once the target is destroyed.
    TweenHandle SetTarget(Object* target) const;

    // --- callbacks (chainable; each replaces the previous one) -----------------
    // A callback may create, kill or complete any tween, its own included, but
    // must not replace itself while it runs.
    // Once, when the delay is over, before the first update.
    TweenHandle OnStart(std::function<void()> cb) const;
    // Every tick while playing, after the value was applied.
    TweenHandle OnUpdate(std::function<void()> cb) const;
    // At the end of every loop, including the last, and every loop of an infinite tween.
    TweenHandle OnStepComplete(std::function<void()> cb) const;
    // Once, after the last loop. Never for infinite loops, never after Kill.
    TweenHandle OnComplete(std::function<void()> cb) const;

    // --- control ---------------------------------------------------------------
    // Stops the tween where it is; no callback runs, not even OnComplete.
    void Kill() const;
    void Pause() const;
    void Resume() const;
    // Jumps to the end: final value, OnStepComplete, OnComplete. Does nothing for
    // infinite loops. Returns whether the tween was completed.
    bool Complete() const;

    // Alive: not finished, not killed, target (if any) not destroyed.
    bool IsActive() const;
    // Alive and not paused (a tween waiting out its delay is playing).
    bool IsPlaying() const;
    explicit operator bool() const { return IsActive(); }

    uint32_t index() const { return index_; }
    uint32_t generation() const { return generation_; }

private:
    friend class TweenSystem;
    TweenHandle(TweenSystem* system, uint32_t index, uint32_t generation);
    TweenSystem* system() const { return system_.Get(); }
    template <class Edit>
    TweenHandle With(Edit&& edit) const;

    Ref<TweenSystem> system_;
    uint32_t index_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace ry
