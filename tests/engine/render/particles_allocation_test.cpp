// A running emitter must not touch the heap: effects run by the dozen during
// explosions. Counts every operator new while the window is open.

#include <gtest/gtest.h>

#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/render/particles_emitter.hpp"
#include "tests/support/counting_allocator.hpp"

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
        if (to.y > -0.5f || from.y <= -0.5f) return std::nullopt;
        return ParticleRayHit{{to.x, -0.5f}, {0, 1}, ground};
    });
    go->SetActive(true);

    for (int i = 0; i < 120; ++i) e->Simulate(1.0f / 60);  // warm up: buffers reach their size
    const size_t before = counting_allocator::Count();
    for (int i = 0; i < 240; ++i) e->Simulate(1.0f / 60);
    EXPECT_EQ(counting_allocator::Count() - before, 0u);
    EXPECT_GT(receiver->hits, 0) << "the collision path was exercised";
    EXPECT_GT(e->particleCount(), 0);
}

}  // namespace
}  // namespace ry::test
