// Running tweens must not allocate per frame. This file replaces the global
// allocator of the test binary with a counting one.

#include <atomic>
#include <cstdlib>
#include <new>

#include "tween_fixture.hpp"

namespace {
std::atomic<size_t> g_allocations{0};
}  // namespace

void* operator new(std::size_t n) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
// The standard library's temporary buffers use the nothrow form: it must pair
// with the free() below too.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(n ? n : 1);
}
void* operator new[](std::size_t n, const std::nothrow_t& tag) noexcept { return operator new(n, tag); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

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

    const size_t before = g_allocations.load();
    Frames(300, 1.0 / 60);
    const size_t during = g_allocations.load() - before;

    EXPECT_EQ(during, 0u);
    EXPECT_EQ(tweens.ActiveCount(), 101u);
    // The counter does see allocations (a path copies its waypoints).
    tweens.PathMove(drone, path, 1);
    EXPECT_GT(g_allocations.load(), before);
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
