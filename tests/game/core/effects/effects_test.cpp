/*
 * Steps a scene frame by frame to check a spawner that drops pooled copies around itself and a
 * particle that flies for a set time and then returns to its pool. Neither test subject reports
 * its work, so the pool's counter shows how many copies were made and the objects' positions and
 * active flags show the rest. Frames(n) advances the game by n steps of 0.02 s, and the expected
 * counts and distances follow from that.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/render/particles_emitter.hpp"
#include "game/core/effects/my_particle.hpp"
#include "game/core/effects/my_spawn_particle.hpp"
#include "tests/game/core/scene_fixture.hpp"

namespace game::test {
namespace {

class SpawnParticleTest : public CoreSceneTest {
protected:
    void SetUp() override {
        CoreSceneTest::SetUp();
        drop = Named("Drop");
        emitterObject = scene.CreateObject("bloodSpray");
        emitterObject->SetPosition({10, 0});
        auto* emitter = scene.CreateObject("fx", emitterObject)->AddComponent<ry::ParticleEmitter>();
        emitter->settings.radius = 2;
        emitter->settings.playOnAwake = false;
        ry::GameObject* point = scene.CreateObject("spawnPoint", emitterObject);
        spawner = emitterObject->AddComponent<MySpawnParticle>();
        spawner->particleTemplate = drop;
        spawner->trSpawnPoint = point;
    }
    int Spawned() const {
        Pool* p = SimplePool::FindPool(drop);
        // The counter starts at 1, hence the minus one. No pool exists until the first copy is
        // made, which counts as none.
        return p ? p->nextId - 1 : 0;
    }

    const ry::Template* drop = nullptr;
    ry::GameObject* emitterObject = nullptr;
    MySpawnParticle* spawner = nullptr;
};

TEST_F(SpawnParticleTest, OneShotMakesExactlyTheDrawnCountInsideTheCircle) {
    spawner->minEmision = 3;
    spawner->maxEmision = 4;  // exclusive: always 3
    spawner->Play(0.1f);
    EXPECT_TRUE(spawner->isPlaying);
    EXPECT_EQ(Spawned(), 1);  // the first step runs at once
    Frames(50);
    EXPECT_EQ(Spawned(), 3);
    EXPECT_FALSE(spawner->isPlaying);
    for (int i = 0; i < scene.rootCount(); ++i) {
        ry::GameObject* o = scene.root(i);
        // Copies carry the template's name plus a number, so a prefix match picks them out from
        // the other root objects.
        if (o->name().rfind("Drop", 0) != 0) continue;
        // Measured from the emitter object at (10, 0), so copies placed around the world origin
        // would fail.
        ry::Vec2 d = o->position() - emitterObject->position();
        EXPECT_LE(std::sqrt(d.x * d.x + d.y * d.y), 2.0f + 1e-4f) << o->name();
    }
}

TEST_F(SpawnParticleTest, LoopRunsUntilStoppedAndDeactivationStopsIt) {
    spawner->isLoop = true;
    spawner->minEmision = 2;
    spawner->maxEmision = 3;  // every 0.5 s
    spawner->Play();
    Frames(60);  // 1.2 s: steps at 0, 0.5, 1.0
    EXPECT_EQ(Spawned(), 3);
    emitterObject->SetActive(false);
    EXPECT_FALSE(spawner->isPlaying);
    emitterObject->SetActive(true);
    // Switching the object back on does not resume the loop; it takes a new Play.
    Frames(60);
    EXPECT_EQ(Spawned(), 3);
    spawner->Play();
    spawner->Stop();
    EXPECT_FALSE(spawner->isPlaying);
    // Play makes its first copy before it returns, so even an immediate Stop leaves one more.
    EXPECT_EQ(Spawned(), 4);
}

TEST_F(SpawnParticleTest, MyParticleFliesAlongItsAxisAndReturnsAfterItsLifetime) {
    const ry::Template* spark = Named("Spark");
    ry::GameObject* o = SimplePool::Spawn(spark, {0, 0}, 90);  // x axis points up
    auto* emitter = scene.CreateObject("fx", o)->AddComponent<ry::ParticleEmitter>();
    emitter->settings.startLifetime = 0.5f;
    emitter->settings.playOnAwake = false;
    auto* p = o->AddComponent<MyParticle>();
    p->minSpeed = p->maxSpeed = 4;
    // Restart it the way the pool does, now that it has its parts.
    SimplePool::Despawn(o);
    // The pool must hand back the same object, because the parts were added to that instance and
    // not to the template.
    ASSERT_EQ(SimplePool::Spawn(spark, {0, 0}, 90), o);
    Frames(10);  // 0.2 s at 4 units/s
    EXPECT_NEAR(o->position().x, 0, 1e-3);
    // 4 units/s for 0.2 s is 0.8; the tolerance allows for one frame's move of 0.08.
    EXPECT_NEAR(o->position().y, 0.8f, 0.1f);
    EXPECT_TRUE(o->activeSelf());
    // 30 frames make 0.6 s, past the lifetime of 0.5 s.
    Frames(20);
    EXPECT_FALSE(o->activeSelf());
    ry::Vec2 stopped = o->position();
    Frames(5);
    EXPECT_EQ(o->position(), stopped);  // the move died with the deactivation
}

}  // namespace
}  // namespace game::test
