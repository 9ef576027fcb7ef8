/*
 * Runs tweens from a pool of records. Create takes a slot and returns a handle; on later ticks
 * Advance waits out the delay, has Begin read the start values, then has Apply write eased values
 * until Finish ends the tween. callbackDepth_ counts the passes and callbacks in progress: while
 * it is above zero a retired record keeps its slot and its callbacks, and Tick or Complete frees
 * them once the count is back at zero. Find compares state and generation, which keeps an old
 * handle away from the slot's next tween.
 */
#include "engine/tween/tween_system.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/rigid_body.hpp"

namespace ry {

namespace {

// Frame times are float sums: ten 0.1 s frames must finish a 1 s tween.
constexpr float kTimeEpsilon = 1e-5f;
// A loop far shorter than a frame cannot run thousands of callbacks in one tick.
constexpr int kMaxLoopsPerTick = 1000;

// --- the arithmetic each value type needs ------------------------------------------

float Interpolate(float a, float b, float t) { return Lerp(a, b, t); }
// Rounds to the nearest integer instead of cutting off: halfway from 0 to 3 is 1.5, which gives 2.
int Interpolate(int a, int b, float t) {
    return static_cast<int>(std::lround(static_cast<float>(a) + static_cast<float>(b - a) * t));
}
Vec2 Interpolate(Vec2 a, Vec2 b, float t) { return Lerp(a, b, t); }
Color Interpolate(const Color& a, const Color& b, float t) { return Lerp(a, b, t); }

// The Offset overloads turn a relative end value into an absolute one when the tween starts.
float Offset(float a, float b) { return a + b; }
int Offset(int a, int b) { return a + b; }
Vec2 Offset(Vec2 a, Vec2 b) { return a + b; }
Color Offset(const Color& a, const Color& b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }

// The Span overloads measure how far a value has to go, which a speed-based tween divides by its
// speed.
float Span(float a, float b) { return std::fabs(b - a); }
float Span(int a, int b) { return static_cast<float>(std::abs(b - a)); }
float Span(Vec2 a, Vec2 b) { return Distance(a, b); }
// Alpha counts as a fourth dimension, so a pure fade has a length too.
float Span(const Color& a, const Color& b) {
    float dr = b.r - a.r, dg = b.g - a.g, db = b.b - a.b, da = b.a - a.a;
    return std::sqrt(dr * dr + dg * dg + db * db + da * da);
}

// Lets the visitors in Begin and Apply handle every ValueTrack in one compile-time branch,
// whatever its value type.
template <class T>
struct IsValueTrack : std::false_type {};
template <class T>
struct IsValueTrack<ValueTrack<T>> : std::true_type {};

}  // namespace

// --- lifetime ---------------------------------------------------------------------------

TweenSystem::TweenSystem(Scene& scene) : scene_(&scene) {
    freeList_.reserve(64);
    retired_.reserve(64);
    scene.AddSystem(this);
}

TweenSystem::~TweenSystem() {
    // Null once the scene has closed, since OnSceneClosed has already removed the system.
    if (scene_) scene_->RemoveSystem(this);
}

void TweenSystem::OnSceneClosed() {
    KillAll();
    if (scene_) scene_->RemoveSystem(this);
    // The null scene also marks this system as finished: Tweens::Of deletes the ones it owns when
    // it sees that.
    scene_ = nullptr;
}

void TweenSystem::Reserve(size_t records) {
    // Only ever grows the pool. A record's index equals its position in records_, which Create and
    // Find depend on.
    while (records_.size() < records) {
        auto index = static_cast<uint32_t>(records_.size());
        records_.emplace_back().index = index;
        freeList_.push_back(index);
    }
    // Hand out the lowest indices first, in creation order.
    std::sort(freeList_.begin(), freeList_.end(), std::greater<>());
    retired_.reserve(records);
}

// --- creation -------------------------------------------------------------------------------

TweenHandle TweenSystem::Create(Object* target, float duration, TweenTrack track) {
    uint32_t index;
    if (!freeList_.empty()) {
        // Taken from the back, where the descending sort in Reserve leaves the lowest index.
        index = freeList_.back();
        freeList_.pop_back();
    } else {
        index = static_cast<uint32_t>(records_.size());
        records_.emplace_back().index = index;
    }
    TweenRecord& r = records_[index];
    // A reused slot was reset to defaults by FreeRecord, so only the fields that differ are set
    // here.
    r.state = TweenRecord::State::Alive;
    r.target = target;
    r.hasTarget = target != nullptr;
    // A negative duration becomes 0, and such a tween ends its loop on the first tick it plays.
    r.duration = duration > 0 ? duration : 0;
    r.track = std::move(track);
    // Time that passed before the tween existed does not move it: one created
    // during a frame (or a physics step) first advances in the next one.
    r.firstFrame = Time::FrameCount() + 1;
    // stepsSeen_ goes up as this system's pass begins. If it stands at 7, a tween made elsewhere
    // in a physics step waits for pass 9, because pass 8 can still belong to that same step; one
    // made inside pass 7 may advance in pass 8.
    r.firstStep = stepsSeen_ + ((Time::InFixedStep() && !inFixedPass_) ? 2 : 1);
    ++active_;
    return HandleOf(r);
}

TweenHandle TweenSystem::DelayedCall(float seconds, std::function<void()> callback, Object* target) {
    // The track moves nothing: the wait is the length of a loop and the callback its step event,
    // so SetLoops repeats the call. Setting OnStepComplete on the returned handle replaces the
    // callback.
    TweenHandle h = Create(target, seconds, std::monostate{});
    records_[h.index()].onStepComplete = std::move(callback);
    return h;
}

TweenHandle TweenSystem::TweenFloat(Object* target, std::function<float()> get, std::function<void(float)> set,
                                    float to, float duration) {
    // The 0 only fills the start value, which Begin reads through the getter.
    return Create(target, duration, ValueTrack<float>{std::move(get), std::move(set), 0, to});
}

TweenHandle TweenSystem::TweenInt(Object* target, std::function<int()> get, std::function<void(int)> set, int to,
                                  float duration) {
    return Create(target, duration, ValueTrack<int>{std::move(get), std::move(set), 0, to});
}

TweenHandle TweenSystem::TweenVec2(Object* target, std::function<Vec2()> get, std::function<void(Vec2)> set,
                                   Vec2 to, float duration) {
    return Create(target, duration, ValueTrack<Vec2>{std::move(get), std::move(set), {}, to});
}

TweenHandle TweenSystem::TweenColor(Object* target, std::function<Color()> get, std::function<void(Color)> set,
                                    Color to, float duration) {
    return Create(target, duration, ValueTrack<Color>{std::move(get), std::move(set), {}, to});
}

TweenHandle TweenSystem::TweenAngle(Object* target, std::function<float()> get, std::function<void(float)> set,
                                    float toDegrees, float duration) {
    // The final true marks an angle, which makes Begin choose the shortest way round.
    return Create(target, duration, ValueTrack<float>{std::move(get), std::move(set), 0, toDegrees, true});
}

// Transform tweens capture the raw object: the tween targets it, so it never
// ticks once the object is gone.
TweenHandle TweenSystem::Move(GameObject* o, Vec2 to, float duration) {
    // The empty handle belongs to no system, so calls chained onto it do nothing.
    if (!o) return {};
    return TweenVec2(
        o, [o] { return o->position(); }, [o](Vec2 p) { o->SetPosition(p); }, to, duration);
}

TweenHandle TweenSystem::LocalMove(GameObject* o, Vec2 to, float duration) {
    if (!o) return {};
    return TweenVec2(
        o, [o] { return o->localPosition(); }, [o](Vec2 p) { o->SetLocalPosition(p); }, to, duration);
}

TweenHandle TweenSystem::LocalMoveAxis(GameObject* o, TweenAxis axis, float to, float duration) {
    if (!o) return {};
    const bool x = axis == TweenAxis::X;
    return TweenFloat(
        o, [o, x] { return x ? o->localPosition().x : o->localPosition().y; },
        [o, x](float v) {
            // Read again on every tick so the other axis keeps whatever other code or a second
            // tween has written to it.
            Vec2 p = o->localPosition();
            (x ? p.x : p.y) = v;
            o->SetLocalPosition(p);
        },
        to, duration);
}

TweenHandle TweenSystem::Rotate(GameObject* o, float toDegrees, float duration) {
    if (!o) return {};
    return TweenAngle(
        o, [o] { return o->rotation(); }, [o](float a) { o->SetRotation(a); }, toDegrees, duration);
}

TweenHandle TweenSystem::LocalRotate(GameObject* o, float toDegrees, float duration) {
    if (!o) return {};
    return TweenAngle(
        o, [o] { return o->localRotation(); }, [o](float a) { o->SetLocalRotation(a); }, toDegrees, duration);
}

TweenHandle TweenSystem::Scale(GameObject* o, Vec2 to, float duration) {
    if (!o) return {};
    return TweenVec2(
        o, [o] { return o->localScale(); }, [o](Vec2 s) { o->SetLocalScale(s); }, to, duration);
}

TweenHandle TweenSystem::ScaleAxis(GameObject* o, TweenAxis axis, float to, float duration) {
    if (!o) return {};
    const bool x = axis == TweenAxis::X;
    return TweenFloat(
        o, [o, x] { return x ? o->localScale().x : o->localScale().y; },
        [o, x](float v) {
            // Read afresh for the same reason as in LocalMoveAxis.
            Vec2 s = o->localScale();
            (x ? s.x : s.y) = v;
            o->SetLocalScale(s);
        },
        to, duration);
}

TweenHandle TweenSystem::PathMove(Object* target, std::function<Vec2()> getStart,
                                  std::function<void(Vec2)> setPosition, std::span<const Vec2> waypoints,
                                  float duration, std::function<void(float)> setRotation) {
    PathTrack track;
    track.getStart = std::move(getStart);
    track.setPosition = std::move(setPosition);
    track.setRotation = std::move(setRotation);
    // Room for the start point, put in front when the tween starts.
    track.waypoints.reserve(waypoints.size() + 1);
    // The waypoints are copied, so the caller's span need not outlive this call.
    track.waypoints.assign(waypoints.begin(), waypoints.end());
    return Create(target, duration, std::move(track));
}

TweenHandle TweenSystem::PathMove(GameObject* o, std::span<const Vec2> waypoints, float duration,
                                  bool orientToPath) {
    if (!o) return {};
    // Stays empty without orientToPath, and Apply then leaves the rotation alone.
    std::function<void(float)> setRotation;
    if (orientToPath) {
        setRotation = [o](float a) {
            if (RigidBody* rb = o->GetComponent<RigidBody>())
                rb->MoveRotation(a);
            else
                o->SetRotation(a);
        };
    }
    auto setPosition = [o](Vec2 p) {
        // The body is looked up on each call, so one added or removed while the tween plays is
        // taken into account.
        if (RigidBody* rb = o->GetComponent<RigidBody>())
            rb->MovePosition(p);
        else
            o->SetPosition(p);
    };
    return PathMove(
        o, [o] { return o->position(); }, std::move(setPosition), waypoints, duration, std::move(setRotation));
}

// --- control ---------------------------------------------------------------------------------

TweenRecord* TweenSystem::Find(const TweenHandle& h) {
    // An index means something only within its own system, so a handle from another system is
    // refused before the index is used.
    if (h.system() != this || h.index() >= records_.size()) return nullptr;
    TweenRecord& r = records_[h.index()];
    // Retire raises the generation, so handles to an earlier tween in this slot fail here.
    if (r.state != TweenRecord::State::Alive || r.generation != h.generation()) return nullptr;
    if (r.hasTarget && !r.target) return nullptr;  // dies silently at its next tick
    return &r;
}

const TweenRecord* TweenSystem::Find(const TweenHandle& h) const {
    return const_cast<TweenSystem*>(this)->Find(h);
}

void TweenSystem::Kill(const TweenHandle& h) {
    if (TweenRecord* r = Find(h)) Retire(*r);
}

int TweenSystem::KillAll(const Object* target) {
    // A null target must not reach the loop: it would match tweens whose target has been
    // destroyed, as their reference reads null too.
    if (!target) return 0;
    int killed = 0;
    for (TweenRecord& r : records_) {
        if (r.state == TweenRecord::State::Alive && r.hasTarget && r.target.Get() == target) {
            Retire(r);
            ++killed;
        }
    }
    return killed;
}

int TweenSystem::KillAll() {
    int killed = 0;
    // Goes by state alone, so tweens whose target is already destroyed are retired and counted as
    // well.
    for (TweenRecord& r : records_) {
        if (r.state == TweenRecord::State::Alive) {
            Retire(r);
            ++killed;
        }
    }
    return killed;
}

void TweenSystem::Pause(const TweenHandle& h) {
    // Advance returns before touching any time, so a pause also stops the delay.
    if (TweenRecord* r = Find(h)) r->paused = true;
}

void TweenSystem::Resume(const TweenHandle& h) {
    if (TweenRecord* r = Find(h)) r->paused = false;
}

bool TweenSystem::IsActive(const TweenHandle& h) const { return Find(h) != nullptr; }

bool TweenSystem::IsPlaying(const TweenHandle& h) const {
    const TweenRecord* r = Find(h);
    return r && !r->paused;
}

bool TweenSystem::Complete(const TweenHandle& h) {
    TweenRecord* r = Find(h);
    // An infinite tween has no last loop to jump to.
    if (!r || r->loops < 0) return false;
    const uint32_t generation = r->generation;
    // Held up for the whole call so that the record is not freed if onStart kills the tween.
    ++callbackDepth_;
    bool alive = true;
    // Completing during the delay skips the rest of it, but the start value is still read and
    // onStart still runs first.
    if (!r->started) {
        Begin(*r);
        alive = Invoke(*r, generation, r->onStart);
    }
    if (alive) {
        // Loops count from 0, so the last one is loops - 1. With two Yoyo loops that is loop 1,
        // which runs backwards and leaves the start value.
        Apply(*r, 1, r->loops - 1);
        Finish(*r);
    }
    --callbackDepth_;
    // When called from a callback during Tick the depth is still above zero, and freeing is left
    // to Tick.
    if (callbackDepth_ == 0) FlushRetired();
    return true;
}

// --- retiring and freeing ------------------------------------------------------------------------

void TweenSystem::Retire(TweenRecord& r) {
    r.state = TweenRecord::State::Retired;
    // From here on every existing handle to this tween is stale, even while the slot still waits
    // to be freed.
    if (++r.generation == 0) r.generation = 1;  // 0 is the empty handle's
    --active_;
    // A callback of this very tween may be running: free it once none is.
    if (callbackDepth_ > 0)
        retired_.push_back(r.index);
    else
        FreeRecord(r);
}

void TweenSystem::FreeRecord(TweenRecord& r) {
    // Drop the captures now (they may hold game objects' handles alive in spirit).
    r.track = std::monostate{};
    r.onStart = nullptr;
    r.onUpdate = nullptr;
    r.onStepComplete = nullptr;
    r.onComplete = nullptr;
    r.target.Reset();
    // These two outlive the reset. If the generation started over, an old handle could match the
    // slot's next tween.
    const uint32_t index = r.index, generation = r.generation;
    r = TweenRecord{};
    r.index = index;
    r.generation = generation;
    freeList_.push_back(index);
}

void TweenSystem::FlushRetired() {
    // Callers first check that callbackDepth_ is zero; freeing sooner could destroy a function
    // object that is still executing.
    for (uint32_t index : retired_) FreeRecord(records_[index]);
    retired_.clear();
}

// Runs one callback, if set, and reports whether the tween outlived it. Callers go on using r
// afterwards, and cb may create tweens, so records_ has to keep its elements in place as it grows.
bool TweenSystem::Invoke(TweenRecord& r, uint32_t generation, const std::function<void()>& cb) {
    if (cb) {
        ++callbackDepth_;
        cb();
        --callbackDepth_;
    }
    // A callback may kill or complete its own tween. On false the caller must stop working on the
    // record.
    return r.state == TweenRecord::State::Alive && r.generation == generation;
}

// --- ticking ----------------------------------------------------------------------------------------

void TweenSystem::OnLateUpdate() { Tick(false, 0); }

void TweenSystem::OnFixedStep(float dt) {
    // Counted before Tick, which compares this number with each tween's firstStep.
    ++stepsSeen_;
    // Tells Create that the current step is already counted.
    inFixedPass_ = true;
    Tick(true, dt);
    inFixedPass_ = false;
}

void TweenSystem::Tick(bool fixedPass, float stepDt) {
    if (active_ == 0) return;
    const uint64_t frame = Time::FrameCount();
    const float gameDt = Time::DeltaTime();
    const float realDt = Time::UnscaledDeltaTime();
    // Keeps the slots of tweens that retire during the pass off the free list until it ends.
    ++callbackDepth_;
    // Tweens created during the pass land beyond `count` or in slots freed
    // earlier; either way their first tick is a later one.
    const size_t count = records_.size();
    for (size_t i = 0; i < count; ++i) {
        TweenRecord& r = records_[i];
        if (r.state != TweenRecord::State::Alive) continue;
        // FixedStep tweens move only in the physics pass and the others only in the late update,
        // so no tween is advanced by both.
        if (fixedPass != (r.clock == TweenClock::FixedStep)) continue;
        if (fixedPass ? stepsSeen_ < r.firstStep : frame < r.firstFrame) continue;
        float dt = fixedPass ? stepDt : (r.clock == TweenClock::Real ? realDt : gameDt);
        Advance(r, dt);
    }
    --callbackDepth_;
    if (callbackDepth_ == 0) FlushRetired();
}

void TweenSystem::Advance(TweenRecord& r, float dt) {
    if (r.paused) return;
    if (r.hasTarget && !r.target) {
        Retire(r);  // the target was destroyed: die without a word
        return;
    }
    // Remembered because Retire changes it; Invoke compares against this copy.
    const uint32_t generation = r.generation;
    if (!r.started) {
        r.delayElapsed += dt;
        if (r.delayElapsed + kTimeEpsilon < r.delay) return;
        // With a delay of 0.25 and ticks of 0.1 the tween starts on the third tick and plays the
        // remaining 0.05 at once.
        dt = std::max(0.0f, r.delayElapsed - r.delay);  // the rest of this tick plays
        // Start values are read before onStart runs, so what that callback does to the object does
        // not change them.
        Begin(r);
        if (!Invoke(r, generation, r.onStart)) return;
    }
    r.elapsed += dt;
    // Every loop that ended during this tick shows its end value, then reports.
    for (int n = 0; r.elapsed + kTimeEpsilon >= r.duration; ++n) {
        const int loop = r.completedLoops;
        Apply(r, 1, loop);
        // The last loop drops any time left over. onUpdate runs after the end value is applied,
        // and Finish follows only if that callback left the tween alive.
        if (r.loops >= 0 && loop + 1 >= r.loops) {
            if (Invoke(r, generation, r.onUpdate)) Finish(r);
            return;
        }
        ++r.completedLoops;
        // Time past the end carries over: with a duration of 0.3 and 0.7 elapsed, two loops end
        // and 0.1 remains. The max removes the tiny negative rest that the epsilon can leave.
        r.elapsed = std::max(0.0f, r.elapsed - r.duration);
        // Loop count and elapsed time are already those of the next loop when the callback runs.
        if (!Invoke(r, generation, r.onStepComplete)) return;
        // A zero-length loop repeats once per tick; a tiny one at most so often.
        if (r.duration <= kTimeEpsilon) break;
        if (n + 1 >= kMaxLoopsPerTick) {
            // Drops the surplus loops without counting them but keeps the position within the
            // loop. The duration cannot be zero here, as the check above has left the loop by
            // then.
            r.elapsed = std::fmod(r.elapsed, r.duration);
            break;
        }
    }
    // A zero-length loop shows its start value, which also avoids dividing by zero.
    Apply(r, r.duration > 0 ? r.elapsed / r.duration : 0, r.completedLoops);
    // The result can be ignored because nothing touches the record after this.
    Invoke(r, generation, r.onUpdate);
}

void TweenSystem::Begin(TweenRecord& r) {
    r.started = true;
    // Stays 0 for a delayed call. For a speed-based tween the distance becomes the duration below:
    // 12 units at speed 4 take 3 seconds.
    float distance = 0;
    std::visit(
        [&](auto& track) {
            using Track = std::decay_t<decltype(track)>;
            if constexpr (IsValueTrack<Track>::value) {
                if (track.get) track.from = track.get();
                // A value at 20 with a relative end of 5 goes to 25. Paths ignore the flag.
                if (r.relative) track.to = Offset(track.from, track.to);
                if constexpr (std::is_same_v<Track, ValueTrack<float>>) {
                    // From 350 to 10 the end becomes 370, a turn of 20 degrees instead of 340
                    // back.
                    if (track.angle) track.to = track.from + DeltaAngle(track.from, track.to);
                }
                // Measured after both adjustments, so it is the way the value will really go.
                distance = Span(track.from, track.to);
            } else if constexpr (std::is_same_v<Track, PathTrack>) {
                // Begin runs once per tween, so the start point is put in front only once.
                if (track.getStart) track.waypoints.insert(track.waypoints.begin(), track.getStart());
                track.path.Build(track.waypoints);
                distance = track.path.Length();
            }
        },
        r.track);
    // Until now the duration was a speed.
    if (r.speedBased) r.duration = r.duration > 0 ? distance / r.duration : 0;
}

void TweenSystem::Apply(TweenRecord& r, float loopProgress, int loopIndex) {
    const bool forward = r.loopType == LoopType::Restart || loopIndex % 2 == 0;
    // A backward loop mirrors the progress before easing, so it retraces the same curve: with
    // OutQuad, 0.25 into it eases 0.75 and gives 0.9375.
    const float eased = ApplyEase(r.ease, forward ? loopProgress : 1 - loopProgress);
    std::visit(
        [&](auto& track) {
            using Track = std::decay_t<decltype(track)>;
            if constexpr (IsValueTrack<Track>::value) {
                if (track.set) track.set(Interpolate(track.from, track.to, eased));
            } else if constexpr (std::is_same_v<Track, PathTrack>) {
                // Evaluate clamps its argument, so a back curve stops at the path's ends instead
                // of overshooting them.
                CatmullRomPath::Point p = track.path.Evaluate(eased);
                if (track.setPosition) track.setPosition(p.position);
                // Without a direction, as on a path of one point, the last rotation stays.
                if (track.setRotation && p.direction != Vec2{}) {
                    // Samples point along the forward path, so a backward loop turns them round to
                    // face the way of travel.
                    Vec2 d = forward ? p.direction : -p.direction;
                    track.setRotation(std::atan2(d.y, d.x) * kRad2Deg);
                }
            }
        },
        r.track);
}

void TweenSystem::Finish(TweenRecord& r) {
    // Retired first: a handle asked from inside these callbacks reads as finished.
    ++callbackDepth_;
    // The raised depth makes Retire queue the record instead of freeing it, which would clear the
    // two callbacks before they are called.
    Retire(r);
    if (r.onStepComplete) r.onStepComplete();
    if (r.onComplete) r.onComplete();
    --callbackDepth_;
}

// --- finding a scene's system --------------------------------------------------------------------

TweenSystem& Tweens::Of(Scene& scene) {
    // Systems made here live until their scene closes; the list is never
    // destroyed so nothing depends on static destruction order.
    static auto* owned = new std::vector<std::unique_ptr<TweenSystem>>();
    // Systems whose scene has closed are deleted here, on the next lookup, not at the moment of
    // closing.
    std::erase_if(*owned, [](const std::unique_ptr<TweenSystem>& s) { return s->scene() == nullptr; });
    if (auto* s = scene.FindSystem<TweenSystem>()) return *s;
    // The constructor registers the system with the scene, so the next call finds it above.
    owned->push_back(std::make_unique<TweenSystem>(scene));
    return *owned->back();
}

TweenSystem& Tweens::Current() {
    Scene* scene = Scene::Current();
    if (!scene) {
        // The function returns a reference and has no way to report a missing scene to the caller.
        LogError("Tweens::Current(): no scene is running, so there is no tween system to use");
        std::abort();
    }
    return Of(*scene);
}

}  // namespace ry
