#pragma once
// Plays named states (clips) on an object and its children: moves, turns,
// scales, recolours, swaps sprites and shows/hides them, and calls
// OnAnimationEvent(name) on the animated object's components at the clip's
// event times.
//
//   auto* a = go->AddComponent<Animator>();
//   a->SetClips(AnimationClipLibrary::Get().Load("Weapons/bow"));
//   a->Play("Attack");          // from the start
//   a->Play("Hide", 1.0f);      // straight to the end pose
//
// Playback runs in Update with game time × speed (real time with
// unscaledTime); a disabled animator (or one
// at speed 0) holds its pose. Enabling it starts the default state unless
// something was played while it was off (or keepStateOnDisable is set).
//
// Events: an event fires when playback passes its time, once per pass (a
// looping clip fires it every loop), after that frame's pose is applied. Playing
// from normalised time 0 counts as passing time 0; playing from any other time
// lands there without passing it.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/render/animator_clip.hpp"

namespace ry {

class Animator : public Component {
public:
    Animator() : Component(kUpdate) {}

    // --- states ---------------------------------------------------------------------
    void SetClips(std::shared_ptr<const AnimationClipSet> clips);
    // Adds (or replaces) one state; the set is copied if it is shared.
    void AddClip(AnimationClip clip);
    const AnimationClipSet* clips() const { return clips_.get(); }
    bool HasState(std::string_view state) const;

    // The state played on enable: nullopt = the clip set's choice (its
    // defaultState, else its first clip); "" = none.
    void SetDefaultState(std::optional<std::string> state) { defaultState_ = std::move(state); }
    std::string DefaultState() const;
    // Keep the current state and time across disable/enable instead of restarting.
    bool keepStateOnDisable = false;
    // Play by real time, so that screen animations run while the game is paused.
    bool unscaledTime = false;

    // --- playback -----------------------------------------------------------------
    // Restarts `state` at normalisedTime (0 = start, 1 = end) and applies that pose
    // now. Unknown states log a warning and return false.
    bool Play(std::string_view state, float normalizedTime = 0);
    float speed() const { return speed_; }
    void SetSpeed(float s) { speed_ = s < 0 ? 0 : s; }

    // Empty when nothing plays.
    const std::string& currentState() const;
    // Position in the current pass, 0..1 (a finished one-shot reads 1).
    float normalizedTime() const;
    // Completed passes of a looping state since Play.
    int loopCount() const { return loops_; }
    // A one-shot state has reached its end.
    bool IsFinished() const;

    // Advances by `dt` seconds of game time (before speed), applies the pose and
    // fires the events passed. Update calls it; tools and tests may too.
    void Advance(float dt);
    // Writes the pose of the current state at the current time.
    void ApplyPose();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct Binding {
        Ref<GameObject> target;
        size_t lastStepKey = SIZE_MAX;  // stepped curves write only on change
        bool missingReported = false;
    };

    void Bind();
    GameObject* Target(size_t curveIndex);
    void ApplyCurve(const AnimationCurve& curve, Binding& binding, GameObject& target);
    // Fires the events with time in [from, to] (from excluded unless includeFrom).
    // False when a handler restarted or stopped the animator.
    bool FireEvents(float from, float to, bool includeFrom);

    std::shared_ptr<const AnimationClipSet> clips_;
    std::optional<std::string> defaultState_;
    const AnimationClip* clip_ = nullptr;
    std::vector<Binding> bindings_;
    float time_ = 0;  // seconds into the current pass
    int loops_ = 0;
    bool passesStart_ = false;  // the next advance passes time_ itself
    float speed_ = 1;
    uint32_t playGeneration_ = 0;
    bool playedWhileOff_ = false;
    std::vector<std::string> unhandledReported_;
};

}  // namespace ry
