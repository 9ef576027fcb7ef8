// A running emitter must not touch the heap: effects run by the dozen during
// explosions. Counts every operator new while the window is open.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/render/particles_emitter.hpp"

namespace {
// Gates the counter, so that only allocations made between switching it on and off are counted.
// Both variables are atomic because operator new may be called from any thread.
std::atomic<bool> g_counting{false};
std::atomic<int> g_allocations{0};
}  // namespace

namespace {
void* CountedAlloc(std::size_t size) noexcept {
    if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which CountedAllocOrThrow would take for exhausted memory, so a
    // request for zero bytes asks for one.
    return std::malloc(size ? size : 1);
}
void* CountedAllocOrThrow(std::size_t size) {
    if (void* p = CountedAlloc(size)) return p;
    throw std::bad_alloc();
}
}  // namespace

// Every plain form, so that no allocation bypasses the count and every block
// goes back the way it came.
void* operator new(std::size_t size) { return CountedAllocOrThrow(size); }
void* operator new[](std::size_t size) { return CountedAllocOrThrow(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return CountedAlloc(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return CountedAlloc(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace ry::test {
namespace {

class Receiver : public Component {
public:
    int hits = 0;
    void OnParticleCollision(GameObject&) override { ++hits; }
};

TEST(ParticleAllocation, SteadyStateFramesAllocateNothing) {
    Time::Reset();
    Scene scene;
    GameObject* ground = scene.CreateObject("ground");
    auto* receiver = ground->AddComponent<Receiver>();
    // Created inactive, so the settings and the collision query are in place before the object is
    // activated below.
    GameObject* go = scene.CreateObject("sparks", nullptr, false);
    auto* e = go->AddComponent<ParticleEmitter>();
    e->settings.rateOverTime = 200;
    e->settings.bursts = {{0.0f, 30}};
    e->settings.duration = 0.5f;
    e->settings.startLifetime = {0.2f, 0.6f};
    e->settings.gravityModifier = 1;
    e->settings.simulationSpace = SimulationSpace::World;
    e->settings.collision = true;
    e->settings.maxParticles = 300;
    e->SetCollisionQuery([ground](Vec2 from, Vec2 to, uint32_t) -> std::optional<ParticleRayHit> {
        // Reports a hit only when the step crosses y = -0.5 downwards: from -0.4 to -0.6 hits,
        // while from -0.6 to -0.7 does not. The query itself must not allocate either, since it
        // runs inside the counted window.
        if (to.y > -0.5f || from.y <= -0.5f) return std::nullopt;
        return ParticleRayHit{{to.x, -0.5f}, {0, 1}, ground};
    });
    go->SetActive(true);

    // 120 steps of 1/60 s make 2 s, which covers four 0.5 s durations and more than the longest
    // lifetime of 0.6 s.
    for (int i = 0; i < 120; ++i) e->Simulate(1.0f / 60);  // warm up: buffers reach their size
    g_allocations = 0;
    g_counting = true;
    for (int i = 0; i < 240; ++i) e->Simulate(1.0f / 60);
    // Counting stops before the checks, so that whatever the test framework allocates is left out.
    g_counting = false;
    EXPECT_EQ(g_allocations.load(), 0);
    // Without hits or live particles, a count of zero would say nothing about the busy case.
    EXPECT_GT(receiver->hits, 0) << "the collision path was exercised";
    EXPECT_GT(e->particleCount(), 0);
}

}  // namespace
}  // namespace ry::test
