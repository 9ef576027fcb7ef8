// A steady-state frame allocates nothing for idle objects, updating and
// fixed-updating components, and routines waiting on any clock (the test binary
// counts every allocation).

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "tests/support/counting_allocator.hpp"

namespace ry {
namespace {

struct Idle : Component {};

struct Ticking : Component {
    Ticking() : Component(kUpdate | kFixedUpdate) {}
    void Update() override { ++updates; }
    void FixedUpdate() override { ++steps; }
    int updates = 0, steps = 0;
};

// Cycles through every kind of wait, so each one is in flight at some point.
Routine EveryWait(const bool& flag, int& laps) {
    while (true) {
        co_await NextFrame();
        co_await WaitSeconds(0.05f);
        co_await WaitRealSeconds(0.03f);
        co_await WaitUntil([&flag] { return flag; });
        ++laps;
    }
}

TEST(CoreAllocation, SteadyStateFramesAllocateNothing) {
    Time::Reset();
    Scene scene;
    for (int i = 0; i < 200; ++i) scene.CreateObject("idle")->AddComponent<Idle>();
    bool flag = true;
    int laps = 0;
    std::vector<Ticking*> tickers;
    for (int i = 0; i < 50; ++i) {
        auto* t = scene.CreateObject("ticking")->AddComponent<Ticking>();
        t->StartRoutine(EveryWait(flag, laps));
        tickers.push_back(t);
    }
    // Paused frames too: game-time waits stand still, real-time ones go on.
    const float scales[] = {1.0f, 0.0f, 0.2f};
    for (float scale : scales) {
        SCOPED_TRACE(scale);
        Time::SetTimeScale(scale);
        for (int i = 0; i < 30; ++i) scene.Frame(1.0 / 60);  // warm up
        const int lapsBefore = laps;
        const size_t before = counting_allocator::Count();
        for (int i = 0; i < 120; ++i) scene.Frame(1.0 / 60);
        EXPECT_EQ(counting_allocator::Count() - before, 0u);
        if (scale > 0) {
            EXPECT_GT(laps, lapsBefore);  // the routines really were cycling
        }
    }
    EXPECT_GT(tickers[0]->updates, 0);
    EXPECT_GT(tickers[0]->steps, 0);
}

}  // namespace
}  // namespace ry
