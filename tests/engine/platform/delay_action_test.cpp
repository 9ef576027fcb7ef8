#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/scene.hpp"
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

}  // namespace
}  // namespace ry
