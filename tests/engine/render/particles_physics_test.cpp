// Particle collision through the physics module's ray casts: the adapter the
// game installs at start-up.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/render/particles_emitter.hpp"
#include "engine/render/particles_physics_query.hpp"

namespace ry::test {
namespace {

// Stores one emitter name per callback, so the length of `by` shows how often the object was
// notified as well as by whom.
class Scorched : public Component {
public:
    std::vector<std::string> by;
    void OnParticleCollision(GameObject& emitter) override { by.push_back(emitter.name()); }
};

TEST(ParticlePhysics, ParticlesHitCollidersOnMaskedLayers) {
    Time::Reset();
    Scene scene;
    PhysicsWorld world(scene);
    // Sets the global default query, which the emitter below uses because it is given none of its
    // own.
    InstallPhysicsParticleCollision();

    // Ground: a static box whose top is y = 0, on layer 4.
    GameObject* ground = scene.CreateObject("ground");
    ground->SetLayer(4);
    ground->SetPosition({0, -0.5f});
    ground->AddComponent<BoxCollider>()->SetSize({20, 1});
    auto* scorched = ground->AddComponent<Scorched>();

    GameObject* flame = scene.CreateObject("flame", nullptr, false);
    auto* e = flame->AddComponent<ParticleEmitter>();
    e->settings.loop = false;
    e->settings.duration = 0.1f;
    e->settings.rateOverTime = 0;
    e->settings.bursts = {{0, 10}};
    e->settings.angle = 0;
    e->settings.startSpeed = 10;
    e->settings.startLifetime = 3;
    e->settings.simulationSpace = SimulationSpace::World;
    e->settings.collision = true;
    e->settings.collisionMask = ~(1u << 4);  // everything but the ground's layer
    // Aims local x straight down from two units above the ground. Position and settings are
    // complete before activation starts the effect.
    flame->SetPositionAndRotation({0, 2}, -90);
    flame->SetActive(true);

    // 0.6 s at 10 units per second is about 6 units, enough to pass the whole box, and the 3 s
    // lifetime keeps all ten alive.
    for (int i = 0; i < 30; ++i) scene.Frame(0.02);
    EXPECT_TRUE(scorched->by.empty()) << "the ground's layer is masked out";
    EXPECT_EQ(e->particleCount(), 10);

    e->SetCollisionLayerMask(1u << 4);
    // Removes the ten survivors of the first run, so the final count of zero speaks for the second
    // burst alone.
    e->Clear();
    e->Play();
    for (int i = 0; i < 30; ++i) scene.Frame(0.02);
    // Ten particles land together, yet the ground hears once from the emitter.
    EXPECT_EQ(scorched->by, (std::vector<std::string>{"flame"}));
    EXPECT_EQ(e->particleCount(), 0);

    // The default query outlives this test, while the scene and physics world do not, so it is
    // cleared before they go.
    SetDefaultParticleCollisionQuery(nullptr);
}

}  // namespace
}  // namespace ry::test
