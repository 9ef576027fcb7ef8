#pragma once
// One pooled tween inside a TweenSystem: its timing state, what it animates
// (a track) and its callbacks. Game code never sees this; it holds TweenHandles.

#include <cstdint>
#include <functional>
#include <variant>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "engine/tween/catmull_rom_path.hpp"
#include "engine/tween/ease.hpp"
#include "engine/tween/tween_handle.hpp"

namespace ry {

// A value read through a getter when the tween starts and written through a
// setter on every tick.
template <class T>
struct ValueTrack {
    std::function<T()> get;
    std::function<void(T)> set;
    T from{};
    T to{};
    // Rotations take the shortest way round (at most 180 degrees).
    bool angle = false;
};

// A point travelling a smooth path that starts where the target is at start.
struct PathTrack {
    std::function<Vec2()> getStart;  // empty: the path starts at its first waypoint
    std::function<void(Vec2)> setPosition;
    std::function<void(float)> setRotation;  // empty: no orientation along the path
    std::vector<Vec2> waypoints;
    CatmullRomPath path;
};

using TweenTrack = std::variant<std::monostate, ValueTrack<float>, ValueTrack<int>, ValueTrack<Vec2>,
                                ValueTrack<Color>, PathTrack>;

struct TweenRecord {
    enum class State : uint8_t {
        Free,     // on the free list
        Alive,    // waiting out its delay or playing
        Retired,  // finished or killed; freed once no callback is running
    };

    // Identity inside the pool (kept across reuse).
    uint32_t index = 0;
    uint32_t generation = 1;
    State state = State::Free;

    // Configuration.
    TweenClock clock = TweenClock::Game;
    Ease ease = kDefaultEase;
    LoopType loopType = LoopType::Restart;
    int loops = 1;  // -1 = forever
    float delay = 0;
    float duration = 0;  // a speed until start when speedBased
    bool speedBased = false;
    bool relative = false;
    bool hasTarget = false;
    Ref<Object> target;

    // Progress.
    bool started = false;
    bool paused = false;
    float delayElapsed = 0;
    float elapsed = 0;  // within the current loop
    int completedLoops = 0;
    // The first frame and the first physics step this tween may advance in:
    // nothing advances by time that passed before it was created.
    uint64_t firstFrame = 0;
    uint64_t firstStep = 0;

    TweenTrack track;
    std::function<void()> onStart;
    std::function<void()> onUpdate;
    std::function<void()> onStepComplete;
    std::function<void()> onComplete;
};

}  // namespace ry
