#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/core/event.hpp"
#include "engine/core/random.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"

namespace ry {
namespace {

class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override { Time::Reset(); }
    Scene scene;
};

struct Host : Component {};

Routine Steps(std::vector<std::string>& log) {
    log.push_back("start");
    co_await NextFrame();
    log.push_back("frame");
    co_await WaitSeconds(0.1f);
    log.push_back("game");
    co_await WaitRealSeconds(0.1f);
    log.push_back("real");
}

TEST_F(RoutineTest, RunsSynchronouslyToFirstWaitThenByFrames) {
    Host* h = scene.CreateObject("h")->AddComponent<Host>();
    std::vector<std::string> log;
    RoutineHandle r = h->StartRoutine(Steps(log));
    EXPECT_EQ(log, (std::vector<std::string>{"start"}));
    EXPECT_TRUE(scene.routines().IsRunning(r));
    scene.Frame(0.01);
    EXPECT_EQ(log.back(), "frame");
    for (int i = 0; i < 30; ++i) scene.Frame(0.01);
    EXPECT_EQ(log.back(), "real");
    EXPECT_FALSE(scene.routines().IsRunning(r));
}

// Seconds of real time each clock's wait takes at a given time scale.
TEST_F(RoutineTest, GameAndRealTimeWaitsUnderTimeScales) {
    struct Case {
        float scale;
        bool real;
        double expectSeconds;  // negative: never within the run
    };
    const Case cases[] = {{1, false, 0.5}, {0.2f, false, 2.5}, {0, false, -1},
                          {1, true, 0.5},  {0.2f, true, 0.5},  {0, true, 0.5}};
    for (const Case& c : cases) {
        Time::Reset();
        Time::SetTimeScale(c.scale);
        Host* h = scene.CreateObject("h")->AddComponent<Host>();
        double doneAt = -1;
        auto body = [](bool real, double& out) -> Routine {
            if (real)
                co_await WaitRealSeconds(0.5f);
            else
                co_await WaitSeconds(0.5f);
            out = Time::RealTime();
        };
        h->StartRoutine(body(c.real, doneAt));
        for (int i = 0; i < 400 && doneAt < 0; ++i) scene.Frame(0.01);
        if (c.expectSeconds < 0)
            EXPECT_LT(doneAt, 0) << "scale " << c.scale;
        else
            EXPECT_NEAR(doneAt, c.expectSeconds, 0.011) << "scale " << c.scale << " real " << c.real;
        scene.UnloadNonPersistent();
    }
}

TEST_F(RoutineTest, WaitUntilChecksEachFrame) {
    Host* h = scene.CreateObject("h")->AddComponent<Host>();
    bool flag = false, done = false;
    auto body = [](bool& f, bool& d) -> Routine {
        co_await WaitUntil([&f] { return f; });
        d = true;
    };
    h->StartRoutine(body(flag, done));
    scene.Frame(0.01);
    EXPECT_FALSE(done);
    flag = true;
    scene.Frame(0.01);
    EXPECT_TRUE(done);
}

Routine Forever(int& ticks) {
    while (true) {
        ++ticks;
        co_await NextFrame();
    }
}

TEST_F(RoutineTest, OwnerDeactivationOrDeathStopsRoutinesWithoutTouchingTheOwner) {
    GameObject* o = scene.CreateObject("o");
    Host* h = o->AddComponent<Host>();
    int ticks = 0;
    h->StartRoutine(Forever(ticks));
    scene.Frame(0.01);
    EXPECT_EQ(ticks, 2);
    // Disabling only the component keeps routines (deactivating the object stops them).
    h->SetEnabled(false);
    scene.Frame(0.01);
    EXPECT_EQ(ticks, 3);
    o->SetActive(false);
    scene.Frame(0.01);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(scene.routines().Count(), 0u);

    o->SetActive(true);
    h->StartRoutine(Forever(ticks));
    o->Destroy();  // dies at the end of this frame, mid-wait
    scene.Frame(0.01);  // the routine still gets this frame's turn
    scene.Frame(0.01);
    EXPECT_EQ(ticks, 5);
    EXPECT_EQ(scene.routines().Count(), 0u);
}

// An inactive owner runs nothing, not even the part before the first wait: a
// routine started there would outlive the deactivation meant to stop it.
TEST_F(RoutineTest, RoutinesNeverStartOnInactiveObjects) {
    struct RestartsOnDisable : Component {
        int* ticks = nullptr;
        void OnDisable() override { StartRoutine(Forever(*ticks)); }
    };
    GameObject* parent = scene.CreateObject("parent");
    GameObject* self = scene.CreateObject("self", parent);
    int ticks = 0;
    self->AddComponent<RestartsOnDisable>()->ticks = &ticks;
    Host* h = self->AddComponent<Host>();
    const std::function<void()> deactivations[] = {
        [&] { self->SetActive(false); },
        [&] { parent->SetActive(false); },
    };
    for (const auto& deactivate : deactivations) {
        deactivate();  // OnDisable tries to start one
        EXPECT_FALSE(h->StartRoutine(Forever(ticks)));
        for (int i = 0; i < 3; ++i) scene.Frame(0.01);
        EXPECT_EQ(ticks, 0);
        EXPECT_EQ(scene.routines().Count(), 0u);
        self->SetActive(true);
        parent->SetActive(true);
    }
    // Active again: starting works as before.
    EXPECT_TRUE(h->StartRoutine(Forever(ticks)));
    EXPECT_EQ(ticks, 1);
}

// Destroying only the owning component stops its routines too.
TEST_F(RoutineTest, DestroyedComponentsRoutinesStop) {
    GameObject* o = scene.CreateObject("o");
    Host* h = o->AddComponent<Host>();
    int ticks = 0;
    h->StartRoutine(Forever(ticks));
    Destroy(h);
    for (int i = 0; i < 3; ++i) scene.Frame(0.01);
    EXPECT_EQ(ticks, 2);  // the start and the frame before the end-of-frame destroy
    EXPECT_EQ(scene.routines().Count(), 0u);
}

// A manager that outlives the scene that ran its routines neither crashes nor
// runs anything when it goes, or when it tries to start more.
TEST(RoutineOwnerTest, OwnerMayOutliveItsScene) {
    Time::Reset();
    int ticks = 0;
    auto scene = std::make_unique<Scene>();
    auto owner = std::make_unique<RoutineOwner>(scene->routines());
    owner->StartRoutine(Forever(ticks));
    scene->Frame(0.01);
    EXPECT_EQ(ticks, 2);
    scene.reset();
    EXPECT_FALSE(owner->StartRoutine(Forever(ticks)));
    EXPECT_EQ(ticks, 2);
    owner->StopAllRoutines();
    owner.reset();  // would touch the freed scheduler
}

TEST_F(RoutineTest, StopByHandleAndFromInsideAndPlainOwners) {
    Host* h = scene.CreateObject("h")->AddComponent<Host>();
    int a = 0, b = 0;
    RoutineHandle ra = h->StartRoutine(Forever(a));
    h->StartRoutine(Forever(b));
    h->StopRoutine(ra);
    scene.Frame(0.01);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);

    // A routine that stops every routine of its own owner finishes its step safely.
    auto selfStop = [](Host* host, int& n) -> Routine {
        co_await NextFrame();
        ++n;
        host->StopAllRoutines();
        ++n;
        co_await NextFrame();
        ++n;  // never reached
    };
    int s = 0;
    h->StartRoutine(selfStop(h, s));
    scene.Frame(0.01);
    scene.Frame(0.01);
    EXPECT_EQ(s, 2);

    int p = 0;
    {
        RoutineOwner owner(scene.routines());
        owner.StartRoutine(Forever(p));
        scene.Frame(0.01);
    }
    scene.Frame(0.01);
    EXPECT_EQ(p, 2);
}

TEST_F(RoutineTest, WaitForAnotherRoutine) {
    Host* h = scene.CreateObject("h")->AddComponent<Host>();
    bool innerDone = false, outerDone = false;
    auto inner = [](bool& d) -> Routine {
        co_await WaitSeconds(0.05f);
        d = true;
    };
    auto outer = [](Host* host, bool& i, bool& d, decltype(inner) in) -> Routine {
        co_await WaitForRoutine(host->StartRoutine(in(i)));
        d = true;
    };
    h->StartRoutine(outer(h, innerDone, outerDone, inner));
    for (int i = 0; i < 10; ++i) scene.Frame(0.01);
    EXPECT_TRUE(innerDone);
    EXPECT_TRUE(outerDone);
}

TEST(EventTest, AddRemoveAndRemoveDuringInvoke) {
    Event<int> e;
    std::vector<int> got;
    EventToken t1 = e.Add([&](int v) { got.push_back(v); });
    EventToken t2 = 0;
    t2 = e.Add([&](int v) {
        got.push_back(v * 10);
        e.Remove(t2);  // removes itself mid-call
        e.Add([&](int v2) { got.push_back(v2 * 100); });  // runs next time only
    });
    e.Invoke(1);
    e.Invoke(2);
    e.Remove(t1);
    e.Invoke(3);
    EXPECT_EQ(got, (std::vector<int>{1, 10, 2, 200, 300}));
    e.Clear();
    EXPECT_TRUE(e.Empty());
}

TEST(RandomTest, SameSeedSameSequence) {
    auto draw = [] {
        std::vector<float> v;
        for (int i = 0; i < 8; ++i) v.push_back(Random::Range(-5.0f, 5.0f));
        v.push_back(static_cast<float>(Random::Range(0, 100)));
        return v;
    };
    Random::Seed(42);
    auto a = draw();
    Random::Seed(42);
    EXPECT_EQ(a, draw());
    Random::Seed(43);
    EXPECT_NE(a, draw());
}

}  // namespace
}  // namespace ry
