#pragma once
// The game's clocks: game time (scaled by the time scale, still at scale 0),
// real time, and the physics step length.

#include <cstdint>

namespace ry {

namespace detail {
struct TimeState {
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    double time = 0;
    double unscaledTime = 0;
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;
    int maxStepsPerFrame = 16;
    uint64_t frameCount = 0;
    bool inFixedStep = false;
    int targetFrameRate = 90;
};
}  // namespace detail

class Time {
public:
    // Game-time frame length; during fixed updates, the physics step length.
    static float DeltaTime() { return s_.inFixedStep ? s_.fixedDeltaTime : s_.deltaTime; }
    static float UnscaledDeltaTime() { return s_.unscaledDeltaTime; }
    static double GameTime() { return s_.time; }
    static double RealTime() { return s_.unscaledTime; }
    static float TimeScale() { return s_.timeScale; }
    static void SetTimeScale(float scale) { s_.timeScale = scale < 0 ? 0 : scale; }
    static float FixedDeltaTime() { return s_.fixedDeltaTime; }
    static void SetFixedDeltaTime(float dt) { s_.fixedDeltaTime = dt > 0 ? dt : 0.02f; }
    // Largest game-time step one frame may advance; a long stall does not explode the physics.
    static float MaximumDeltaTime() { return s_.maximumDeltaTime; }
    static void SetMaximumDeltaTime(float dt) { s_.maximumDeltaTime = dt; }
    static int MaxStepsPerFrame() { return s_.maxStepsPerFrame; }
    static void SetMaxStepsPerFrame(int n) { s_.maxStepsPerFrame = n < 1 ? 1 : n; }
    static uint64_t FrameCount() { return s_.frameCount; }
    static bool InFixedStep() { return s_.inFixedStep; }
    static int TargetFrameRate() { return s_.targetFrameRate; }
    static void SetTargetFrameRate(int fps) { s_.targetFrameRate = fps; }

    // Driven by the scene's frame loop.
    static void BeginFrame(double realSeconds);
    static void SetInFixedStep(bool v) { s_.inFixedStep = v; }
    static void Reset();

private:
    static inline detail::TimeState s_{};
};

inline void Time::BeginFrame(double realSeconds) {
    float real = static_cast<float>(realSeconds);
    if (real < 0) real = 0;
    // A huge gap (a debugger stop, a suspended app) counts as one capped frame.
    float capped = real > s_.maximumDeltaTime ? s_.maximumDeltaTime : real;
    s_.unscaledDeltaTime = capped;
    s_.unscaledTime += capped;
    s_.deltaTime = capped * s_.timeScale;
    s_.time += s_.deltaTime;
    ++s_.frameCount;
}

inline void Time::Reset() { s_ = detail::TimeState{}; }

}  // namespace ry
