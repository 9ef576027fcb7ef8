/*
 * Plays keyframed clips on a game object and its children and tells the object's components about
 * the clips' events. Play picks a clip from the shared set, binds its curves and applies the first
 * pose; after that each Update goes through Advance, which moves the time, applies the pose and
 * then fires the events the time has passed. The clip pointer points into the held set and the
 * bindings run parallel to its curves, so whoever changes the clip must bind again before a pose
 * is applied. Event handlers may start another state in the middle of this, which a generation
 * counter reveals to the code firing the events.
 */
#include "engine/render/animator.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/render/animator_targets.hpp"

namespace ry {
namespace {
// A long hitch on a very short loop fires each event at most this many times.
constexpr int kMaxEventPassesPerAdvance = 64;
// currentState returns a reference, so the empty name needs storage that outlives the call.
const std::string kNoState;
}  // namespace

// --- states -------------------------------------------------------------------------------

void Animator::SetClips(std::shared_ptr<const AnimationClipSet> clips) {
    clips_ = std::move(clips);
    // The old clip belonged to the set just released, so the pointer and bindings go with it.
    // Raising the generation ends an event walk that may be under way in a handler's caller.
    clip_ = nullptr;
    bindings_.clear();
    ++playGeneration_;
    if (IsActiveAndEnabled()) {
        const std::string state = DefaultState();
        if (!state.empty()) Play(state);
    }
}

void Animator::AddClip(AnimationClip clip) {
    // Copied, because replacing the set below may destroy the clip that holds the name.
    const std::string playing = clip_ ? clip_->name : std::string();
    // The set may be shared with other animators, so a copy is changed and swapped in; other
    // holders keep theirs.
    auto copy = clips_ ? std::make_shared<AnimationClipSet>(*clips_) : std::make_shared<AnimationClipSet>();
    auto it = std::find_if(copy->clips.begin(), copy->clips.end(),
                           [&](const AnimationClip& c) { return c.name == clip.name; });
    // A clip of the same name is replaced in its place, which keeps the order and so the first
    // clip that DefaultState may fall back on.
    if (it != copy->clips.end()) *it = std::move(clip);
    else copy->clips.push_back(std::move(clip));
    clips_ = std::move(copy);
    // The set was rebuilt: point at the playing state's new copy.
    clip_ = playing.empty() ? nullptr : clips_->Find(playing);
    if (clip_) Bind();
}

bool Animator::HasState(std::string_view state) const { return clips_ && clips_->Find(state); }

std::string Animator::DefaultState() const {
    // The animator's own choice wins over the set's, and that over the first clip. A chosen name
    // is not checked here: OnEnable asks HasState first, while Play warns about an unknown state.
    if (defaultState_) return *defaultState_;
    if (!clips_) return {};
    if (clips_->defaultState) return *clips_->defaultState;
    return clips_->clips.empty() ? std::string() : clips_->clips.front().name;
}

// --- playback ----------------------------------------------------------------------------

bool Animator::Play(std::string_view state, float normalizedTime) {
    // An unknown state leaves whatever is playing untouched.
    const AnimationClip* clip = clips_ ? clips_->Find(state) : nullptr;
    if (!clip) {
        LogWarning("Animator on '" + gameObject().name() + "': no state '" + std::string(state) + "'");
        return false;
    }
    clip_ = clip;
    // NaN and infinity count as the start; other values are held to 0..1, so 0.5 of a 2 s clip
    // starts at 1 s.
    const float t = Clamp01(std::isfinite(normalizedTime) ? normalizedTime : 0.0f);
    time_ = t * clip_->length;
    loops_ = 0;
    // An event at time 0 is due on the next Advance only when playback begins exactly at the
    // start.
    passesStart_ = t == 0;
    ++playGeneration_;
    // Remembered so that OnEnable keeps this state and does not go back to the default.
    if (!IsActiveAndEnabled()) playedWhileOff_ = true;
    Bind();
    ApplyPose();
    return true;
}

const std::string& Animator::currentState() const { return clip_ ? clip_->name : kNoState; }

float Animator::normalizedTime() const {
    if (!clip_) return 0;
    // A clip without length counts as being at its end, which also avoids dividing by zero.
    return clip_->length > 0 ? time_ / clip_->length : 1.0f;
}

bool Animator::IsFinished() const { return clip_ && !clip_->loop && time_ >= clip_->length; }

void Animator::OnEnable() {
    const bool keep = playedWhileOff_ || (keepStateOnDisable && clip_);
    playedWhileOff_ = false;
    if (keep) return;
    clip_ = nullptr;
    const std::string state = DefaultState();
    if (!state.empty() && HasState(state)) Play(state);
}

void Animator::OnDisable() { playedWhileOff_ = false; }

void Animator::Update() { Advance(unscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime()); }

void Animator::Advance(float dt) {
    if (!clip_) return;
    // Hold the set: an event handler may swap it out while we walk its events.
    const std::shared_ptr<const AnimationClipSet> hold = clips_;
    const float length = clip_->length;
    // Negative steps become 0, so a negative speed holds the clip still and does not run it
    // backwards.
    const float delta = std::max(0.0f, dt * speed_);
    const bool includeFrom = passesStart_;
    passesStart_ = false;
    const float from = time_;

    if (!clip_->loop) {
        // The time stops at the end. From then on it equals `from`, so no event fires again,
        // though the pose is still written on each call.
        time_ = std::min(length, time_ + delta);
        ApplyPose();
        if (time_ > from || includeFrom) FireEvents(from, time_, includeFrom);
        return;
    }

    const float total = from + delta;
    // With a length of 2, a start at 1.5 and a delta of 5, the total is 6.5: 3 wraps and a new
    // time of 0.5. Events then fire for 1.5 to 2, for two full passes, and for 0 to 0.5.
    const int wraps = total >= length ? static_cast<int>(std::floor(total / length)) : 0;
    time_ = wraps > 0 ? std::fmod(total, length) : total;
    loops_ += wraps;
    ApplyPose();
    if (wraps == 0) {
        if (delta > 0 || includeFrom) FireEvents(from, time_, includeFrom);
        return;
    }
    // The rest of this pass, the full passes in between, then the start of the
    // pass we are in now (each wrap passes time 0 again).
    if (!FireEvents(from, length, includeFrom)) return;
    // The first wrap merely ends the pass under way, hence one less. The cap limits these middle
    // passes alone; the final partial pass still fires.
    const int middle = std::min(wraps - 1, kMaxEventPassesPerAdvance);
    for (int i = 0; i < middle; ++i)
        if (!FireEvents(0, length, true)) return;
    FireEvents(0, time_, true);
}

// Fires events after `from` up to and including `to`; `from` itself counts only with includeFrom,
// so back-to-back steps do not fire an event twice. Returns false when a handler changed what is
// playing, and the caller must then stop.
bool Animator::FireEvents(float from, float to, bool includeFrom) {
    const uint32_t generation = playGeneration_;
    // A handler calling AddClip repoints clip_ without raising the generation; this walk then
    // finishes on the old clip, which Advance keeps alive.
    const AnimationClip* clip = clip_;
    for (const AnimationEvent& e : clip->events) {
        // Stopping here relies on the events being sorted by time.
        if (e.time > to) break;
        if (e.time < from || (e.time == from && !includeFrom)) continue;
        bool handled = false;
        GameObject& go = gameObject();
        // Every active component is offered the event, even after one has handled it. The count is
        // read each turn, as a handler may add or remove components.
        for (int i = 0; i < go.componentCount(); ++i) {
            Component* c = go.componentAt(i);
            if (c->IsActiveAndEnabled() && c->OnAnimationEvent(e.name)) handled = true;
        }
        if (!handled && std::find(unhandledReported_.begin(), unhandledReported_.end(), e.name) ==
                            unhandledReported_.end()) {
            // Reported once per event name for this animator, whichever state it comes from.
            unhandledReported_.push_back(e.name);
            LogWarning("Animator on '" + go.name() + "': event '" + e.name + "' of state '" + clip->name +
                       "' has no handler");
        }
        // A handler played another state (or replaced the clips): this pass is over.
        if (playGeneration_ != generation) return false;
    }
    return true;
}

// --- pose ----------------------------------------------------------------------------------

void Animator::Bind() { bindings_.assign(clip_ ? clip_->curves.size() : 0, Binding{}); }

GameObject* Animator::Target(size_t curveIndex) {
    // A target that is gone or was not found is looked up again at each pose, so a child added
    // later is picked up. The warning comes once per Bind, which resets the flag.
    Binding& b = bindings_[curveIndex];
    if (GameObject* t = b.target.Get()) return t;
    const std::string& path = clip_->curves[curveIndex].path;
    GameObject* found = path.empty() ? &gameObject() : gameObject().FindPath(path);
    if (!found && !b.missingReported) {
        b.missingReported = true;
        LogWarning("Animator on '" + gameObject().name() + "': state '" + clip_->name + "' animates '" + path +
                   "', which is not a child");
    }
    b.target = found;
    return found;
}

void Animator::ApplyPose() {
    if (!clip_) return;
    for (size_t i = 0; i < clip_->curves.size(); ++i)
        if (GameObject* target = Target(i)) ApplyCurve(clip_->curves[i], bindings_[i], *target);
}

void Animator::ApplyCurve(const AnimationCurve& curve, Binding& binding, GameObject& target) {
    if (IsSteppedProperty(curve.property)) {
        // Stepped values are written only when the key changes, so a sprite or active flag set by
        // other code in between stays until the next key. Bind clears the remembered key.
        const size_t k = curve.StepKeyAt(time_);
        if (k == binding.lastStepKey) return;
        binding.lastStepKey = k;
        if (curve.property == AnimatedProperty::Sprite) AnimationTargets::SetSprite(target, curve.keys[k].sprite);
        else target.SetActive(curve.keys[k].value[0] != 0);
        return;
    }
    const std::array<float, 4> v = curve.ValueAt(time_);
    switch (curve.property) {
        case AnimatedProperty::LocalPosition: target.SetLocalPosition({v[0], v[1]}); break;
        // Single-axis curves read the other axis back from the target, so two of them can drive x
        // and y separately.
        case AnimatedProperty::LocalPositionX: target.SetLocalPosition({v[0], target.localPosition().y}); break;
        case AnimatedProperty::LocalPositionY: target.SetLocalPosition({target.localPosition().x, v[0]}); break;
        case AnimatedProperty::LocalRotation: target.SetLocalRotation(v[0]); break;
        case AnimatedProperty::LocalScale: target.SetLocalScale({v[0], v[1]}); break;
        case AnimatedProperty::LocalScaleX: target.SetLocalScale({v[0], target.localScale().y}); break;
        case AnimatedProperty::LocalScaleY: target.SetLocalScale({target.localScale().x, v[0]}); break;
        case AnimatedProperty::Color: AnimationTargets::SetColor(target, {v[0], v[1], v[2], v[3]}); break;
        case AnimatedProperty::ColorAlpha: {
            Color c;
            // The other channels are kept as they are now; a target that yields no colour is left
            // alone.
            if (AnimationTargets::GetColor(target, c)) {
                c.a = v[0];
                AnimationTargets::SetColor(target, c);
            }
            break;
        }
        case AnimatedProperty::Sprite:
        case AnimatedProperty::Active: break;  // stepped, handled above
    }
}

}  // namespace ry
