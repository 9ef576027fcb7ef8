// Delays, start callbacks, loops and the three clocks.

#include "tween_fixture.hpp"

namespace ry::test {
namespace {

using TweenTiming = TweenTest;

TEST_F(TweenTiming, DelayedCallFiresOnceAfterItsDelay) {
    int calls = 0;
    TweenHandle h = tweens.DelayedCall(1.0f, [&] { ++calls; });
    Frames(9);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(h.IsActive());
    Frames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(h.IsActive());
    Frames(20);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenTiming, StartDelayStartsOnceAndReadsTheValueWhenItStarts) {
    CallbackCounts counts;
    value = 0;
    counts.Watch(tweens.TweenFloat(nullptr, Get(), Set(), 10, 1.0f).SetDelay(0.5f).SetEase(Ease::Linear));
    Frames(2);
    value = 4;  // changed during the delay: the tween starts from here
    Frames(2);
    EXPECT_EQ(counts.start, 0);
    EXPECT_EQ(counts.update, 0);
    EXPECT_FLOAT_EQ(value, 4);

    Frames(1);  // 0.5 s: delay over, no time left over in this tick
    EXPECT_EQ(counts.start, 1);
    EXPECT_EQ(counts.update, 1);
    EXPECT_NEAR(value, 4, 1e-4f);

    Frames(5);
    EXPECT_NEAR(value, 7, 1e-4f);
    Frames(5);
    EXPECT_FLOAT_EQ(value, 10);
    EXPECT_EQ(counts.start, 1);
    EXPECT_EQ(counts.step, 1);
    EXPECT_EQ(counts.complete, 1);
}

TEST_F(TweenTiming, LeftoverDelayTimePlaysInTheSameTick) {
    value = 0;
    tweens.TweenFloat(nullptr, Get(), Set(), 10, 1.0f).SetDelay(0.25f).SetEase(Ease::Linear);
    Frames(3);  // 0.3 s: 0.05 s past the delay
    EXPECT_NEAR(value, 0.5f, 1e-4f);
}

TEST_F(TweenTiming, RestartLoopsReportEveryLoopAndCompleteOnce) {
    CallbackCounts counts;
    value = 0;
    std::vector<int> stepsAtComplete;
    counts.Watch(tweens.TweenFloat(nullptr, Get(), Set(), 1, 1.0f).SetLoops(3).SetEase(Ease::Linear))
        .OnComplete([&] {
            ++counts.complete;
            stepsAtComplete.push_back(counts.step);
        });
    Frames(15);  // 1.5 s: second loop, halfway
    EXPECT_EQ(counts.step, 1);
    EXPECT_NEAR(value, 0.5f, 1e-4f);  // restarted from the start value
    Frames(15);
    EXPECT_EQ(counts.step, 3);
    EXPECT_EQ(counts.complete, 1);
    EXPECT_EQ(stepsAtComplete, std::vector<int>{3});  // the last loop reports before completion
    EXPECT_EQ(counts.start, 1);
    EXPECT_FLOAT_EQ(value, 1);
}

TEST_F(TweenTiming, YoyoPlaysBackwardsOnOddLoops) {
    value = 0;
    int steps = 0;
    tweens.TweenFloat(nullptr, Get(), Set(), 8, 1.0f)
        .SetLoops(2, LoopType::Yoyo)
        .SetEase(Ease::InQuad)
        .OnStepComplete([&] { ++steps; });
    Frames(5);
    EXPECT_NEAR(value, 2, 1e-4f);  // forward: 8 * 0.5^2
    Frames(5);
    EXPECT_NEAR(value, 8, 1e-4f);
    Frames(5);
    EXPECT_NEAR(value, 2, 1e-4f);  // backward, the same curve mirrored in time
    Frames(5);
    EXPECT_FLOAT_EQ(value, 0);  // an even number of yoyo loops ends where it began
    EXPECT_EQ(steps, 2);
}

TEST_F(TweenTiming, InfiniteLoopsCallThePerLoopCallbackForeverAndNeverComplete) {
    for (LoopType type : {LoopType::Restart, LoopType::Yoyo}) {
        CallbackCounts counts;
        TweenHandle h = counts.Watch(tweens.DelayedCall(0.3f, {}).SetLoops(-1, type));
        Frames(30);  // 3 s
        EXPECT_EQ(counts.step, 10);
        EXPECT_EQ(counts.complete, 0);
        EXPECT_EQ(counts.start, 1);
        EXPECT_TRUE(h.IsActive());
        EXPECT_FALSE(h.Complete());  // an endless tween has no end to jump to
        EXPECT_TRUE(h.IsActive());
        h.Kill();
    }
}

TEST_F(TweenTiming, DelayedCallCallbackRunsEveryLoop) {
    int calls = 0;
    tweens.DelayedCall(0.3f, [&] { ++calls; }).SetLoops(-1);
    Frames(30);
    EXPECT_EQ(calls, 10);
}

TEST_F(TweenTiming, LoopsShorterThanAFrameEachReport) {
    int calls = 0;
    tweens.DelayedCall(0.02f, [&] { ++calls; }).SetLoops(-1);
    Frames(3);  // 0.3 s of 0.02 s loops
    EXPECT_EQ(calls, 15);
}

TEST_F(TweenTiming, ZeroLengthTweensFinishAtTheirFirstTick) {
    CallbackCounts counts;
    value = 3;
    counts.Watch(tweens.TweenFloat(nullptr, Get(), Set(), 9, 0));
    Frames(1);
    EXPECT_FLOAT_EQ(value, 9);
    EXPECT_EQ(counts.start, 1);
    EXPECT_EQ(counts.step, 1);
    EXPECT_EQ(counts.complete, 1);

    int loops = 0;
    tweens.DelayedCall(0, [&] { ++loops; }).SetLoops(-1);
    Frames(4);
    EXPECT_EQ(loops, 4);  // an endless zero-length loop repeats once per tick, not forever
}

// Progress of a 10 s linear tween after 1 s of real frames, per clock and time scale.
TEST_F(TweenTiming, ClocksUnderTimeScale) {
    struct Case {
        float scale;
        TweenClock clock;
        float expected;
    };
    const Case cases[] = {
        {1.0f, TweenClock::Game, 1.0f},  {0.2f, TweenClock::Game, 0.2f},  {0.0f, TweenClock::Game, 0.0f},
        {1.0f, TweenClock::Real, 1.0f},  {0.2f, TweenClock::Real, 1.0f},  {0.0f, TweenClock::Real, 1.0f},
        {1.0f, TweenClock::FixedStep, 1.0f}, {0.2f, TweenClock::FixedStep, 0.2f},
        {0.0f, TweenClock::FixedStep, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "scale " << c.scale << " clock " << static_cast<int>(c.clock));
        Time::Reset();
        Time::SetTimeScale(c.scale);
        float v = 0;
        TweenHandle h = tweens.TweenFloat(
                                  nullptr, [] { return 0.0f; }, [&](float x) { v = x; }, 10, 10)
                            .SetClock(c.clock)
                            .SetEase(Ease::Linear);
        Frames(10);
        EXPECT_NEAR(v, c.expected, 1e-3f);
        h.Kill();
    }
}

TEST_F(TweenTiming, FixedStepTweensAdvanceOncePerPhysicsStep) {
    GameObject* ladder = scene.CreateObject("ladderTop");
    int updates = 0;
    tweens.LocalMoveAxis(ladder, TweenAxis::Y, 100, 0.4f)
        .SetSpeedBased()
        .SetEase(Ease::Linear)
        .SetClock(TweenClock::FixedStep)
        .OnUpdate([&] { ++updates; });
    // 0.05 s frames: 2 steps, then 3 (the remainder carries), then 2...
    const int stepsAfter[] = {2, 5, 7, 10};
    for (int expectedSteps : stepsAfter) {
        scene.Frame(0.05);
        EXPECT_EQ(updates, expectedSteps);
        EXPECT_NEAR(ladder->localPosition().y, 0.4f * 0.02f * expectedSteps, 1e-5f);
    }
    EXPECT_FLOAT_EQ(ladder->localPosition().x, 0);
}

TEST_F(TweenTiming, TweensCreatedDuringAFrameFirstMoveInTheNextOne) {
    int calls = 0;
    GameObject* o = scene.CreateObject("fuse");
    bool armed = false;
    o->AddComponent<UpdateHook>([&] {
        if (armed) return;
        armed = true;
        tweens.DelayedCall(0.2f, [&] { ++calls; });
    });
    Frames(2);  // made in frame 1: 0.1 s has passed since
    EXPECT_EQ(calls, 0);
    Frames(1);
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenTiming, TweensCreatedInsideCallbacksRun) {
    int inner = 0;
    tweens.DelayedCall(0.1f, [&] {
        // Made during the tween pass of frame 1: runs from frame 2.
        tweens.DelayedCall(0.2f, [&] { ++inner; }).SetLoops(2);
    });
    Frames(2);
    EXPECT_EQ(inner, 0);
    Frames(1);
    EXPECT_EQ(inner, 1);
    Frames(2);
    EXPECT_EQ(inner, 2);
    Frames(5);
    EXPECT_EQ(inner, 2);
}

}  // namespace
}  // namespace ry::test
