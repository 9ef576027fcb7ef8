#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/platform/delay_action.hpp"
#include "engine/platform/main_thread_queue.hpp"

namespace ry {
namespace {

// Waits (without asserting any duration) until the timer thread has queued `n` items.
bool WaitForPending(size_t n) {
    for (int i = 0; i < 5000; ++i) {
        if (MainThreadQueue::Get().Pending() >= n) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

TEST(DelayAction, CallbackRunsOnTheMainThreadOnlyWhenDrained) {
    MainThreadQueue::Get().Drain();
    const auto mainThread = std::this_thread::get_id();
    int calls = 0;
    bool onMain = false;
    DelayAction(0.001, [&] {
        ++calls;
        onMain = std::this_thread::get_id() == mainThread;
    });
    ASSERT_TRUE(WaitForPending(1));
    EXPECT_EQ(calls, 0);  // fired, but waits for the frame loop
    EXPECT_EQ(MainThreadQueue::Get().Drain(), 1u);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(onMain);
    EXPECT_EQ(MainThreadQueue::Get().Drain(), 0u);
    EXPECT_EQ(calls, 1);
}

TEST(DelayAction, CancelledCallbacksNeverRunEvenWhenAlreadyQueued) {
    MainThreadQueue::Get().Drain();
    int calls = 0;
    DelayedActionHandle early = DelayAction(0, [&] { calls += 1; });
    DelayedActionHandle kept = DelayAction(0, [&] { calls += 10; });
    ASSERT_TRUE(WaitForPending(2));
    CancelDelayedAction(early);
    DelayedActionHandle later = DelayAction(3600, [&] { calls += 100; });
    CancelDelayedAction(later);
    MainThreadQueue::Get().Drain();
    EXPECT_EQ(calls, 10);
    (void)kept;
}

TEST(DelayAction, TheSceneSystemDrainsAtTheStartOfAFrame) {
    MainThreadQueue::Get().Drain();
    Scene scene;
    MainThreadQueueSystem drain;
    scene.AddSystem(&drain);
    int calls = 0;
    MainThreadQueue::Get().Post([&] { ++calls; });
    scene.Frame(1.0 / 90);
    EXPECT_EQ(calls, 1);
    scene.RemoveSystem(&drain);
}

// A scene stepping fixed frames with the frames' clock for delays, as the host
// sets it up without a window.
class FrameClockDelay : public ::testing::Test {
protected:
    void SetUp() override {
        MainThreadQueue::Get().Drain();
        Time::Reset();
        SetDelayClock(DelayClock::Frames);
        scene.AddSystem(&drain);
        scene.AddSystem(&due);
    }
    void TearDown() override {
        scene.RemoveSystem(&due);
        scene.RemoveSystem(&drain);
        SetDelayClock(DelayClock::Wall);
        Time::Reset();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.Frame(0.1);
    }

    Scene scene;
    MainThreadQueueSystem drain;
    DelayedActionSystem due;
};

TEST_F(FrameClockDelay, CallsComeAtTheFrameTheirTimeIsReachedHoweverLongTheRealWait) {
    std::string order;
    DelayAction(0.3, [&] { order += "b"; });
    DelayAction(0.05, [&] { order += "a"; });
    DelayAction(0.3, [&] { order += "c"; });  // same time: in the order asked
    std::this_thread::sleep_for(std::chrono::milliseconds(100));  // far past 0.05 s of real time
    EXPECT_EQ(MainThreadQueue::Get().Pending(), 0u);
    EXPECT_EQ(order, "");
    Frames(1);  // 0.1 s
    EXPECT_EQ(order, "a");
    Frames(1);
    EXPECT_EQ(order, "a");
    Time::SetTimeScale(0);  // a paused game still counts down
    Frames(1);              // 0.3 s
    EXPECT_EQ(order, "abc");
    Time::SetTimeScale(1);
}

TEST_F(FrameClockDelay, CancelledCallsAndCallsOfAnEarlierRunNeverCome) {
    int calls = 0;
    DelayedActionHandle cancelled = DelayAction(0.1, [&] { calls += 1; });
    DelayAction(0.1, [&] { calls += 10; });
    CancelDelayedAction(cancelled);
    Frames(1);
    EXPECT_EQ(calls, 10);
    DelayAction(0.5, [&] { calls += 100; });
    // A new run starts its clock again: what the old one waited for is dropped.
    SetDelayClock(DelayClock::Frames);
    Frames(10);
    EXPECT_EQ(calls, 10);
    EXPECT_EQ(CurrentDelayClock(), DelayClock::Frames);
}

}  // namespace
}  // namespace ry
