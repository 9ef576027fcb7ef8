// Running tweens must not allocate per frame (the test binary counts every allocation).

#include "tests/support/counting_allocator.hpp"
#include "tween_fixture.hpp"

namespace ry::test {
namespace {

using TweenAllocation = TweenTest;

TEST_F(TweenAllocation, RunningTweensDoNotAllocatePerFrame) {
    int loopCalls = 0, updates = 0;
    float sink = 0;
    std::vector<GameObject*> objects;
    for (int i = 0; i < 20; ++i) objects.push_back(scene.CreateObject("o"));
    const Vec2 path[] = {{1, 1}, {2, 0}, {3, 1}};
    for (GameObject* o : objects) {
        tweens.Move(o, {100, 0}, 30).SetEase(Ease::Linear);
        tweens.LocalRotate(o, 170, 30).SetLoops(-1, LoopType::Yoyo);
        tweens.ScaleAxis(o, TweenAxis::Y, 2, 0.5f).SetLoops(-1).SetClock(TweenClock::FixedStep);
        tweens.DelayedCall(0.05f, [&] { ++loopCalls; }).SetLoops(-1).SetClock(TweenClock::Real);
        tweens.TweenFloat(
                  o, [] { return 0.0f; }, [&](float v) { sink = v; }, 1, 0.3f)
            .SetLoops(-1, LoopType::Yoyo)
            .OnUpdate([&] { ++updates; });
    }
    GameObject* drone = scene.CreateObject("drone");
    tweens.PathMove(drone, path, 50, true).SetLoops(-1, LoopType::Yoyo);
    Frames(5, 1.0 / 60);  // warm up: every tween has started

    const size_t before = counting_allocator::Count();
    Frames(300, 1.0 / 60);
    const size_t during = counting_allocator::Count() - before;

    EXPECT_EQ(during, 0u);
    EXPECT_EQ(tweens.ActiveCount(), 101u);
    // The counter does see allocations (a path copies its waypoints).
    tweens.PathMove(drone, path, 1);
    EXPECT_GT(counting_allocator::Count(), before);
    EXPECT_GT(loopCalls, 0);
    EXPECT_GT(updates, 0);
    (void)sink;
}

TEST_F(TweenAllocation, ReusedRecordsDoNotGrowThePool) {
    // A fuse re-armed every frame after its previous call: one record, reused.
    int calls = 0;
    std::function<void()> rearm = [&] {
        ++calls;
        tweens.DelayedCall(0.01f, [&] { rearm(); });
    };
    tweens.DelayedCall(0.01f, [&] { rearm(); });
    Frames(50, 0.02);
    EXPECT_GE(calls, 40);
    EXPECT_LE(tweens.Capacity(), 2u);
}

}  // namespace
}  // namespace ry::test
