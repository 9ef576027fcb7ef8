/*
 * Runs particle emitters through whole scene frames, or steps them by hand with Simulate, and
 * checks how many particles live, where they move, what they draw and what they hit. Emitters are
 * configured while their object is inactive and start on activation unless play-on-awake is off.
 * The collision tests swap the global collision query for a flat ground computed in the fixture,
 * so they need no physics world. Expected counts follow from rate, burst times, lifetime and frame
 * length, which is why most tests fix all four.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/random.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/render/particles_emitter.hpp"

namespace ry::test {
namespace {

// Holds one scene per test and the helpers that build emitters and advance time. The clock, the
// random generator and the default collision query are global, so they are reset around each test.
class ParticleTest : public ::testing::Test {
protected:
    // With the clock at zero and a fixed seed, random lifetimes and spawn positions come out the
    // same on every run.
    void SetUp() override {
        Time::Reset();
        Random::Seed(7);
    }
    // The collision fixture installs a query that captures its own `this`; left in place, it would
    // point at a destroyed fixture when the next test runs.
    void TearDown() override { SetDefaultParticleCollisionQuery(nullptr); }

    // Builds the emitter on an inactive object, lets `setup` configure it, then
    // activates it (so play-on-awake sees the final settings).
    ParticleEmitter* MakeEmitter(const std::function<void(ParticleSettings&)>& setup, GameObject* parent = nullptr) {
        GameObject* go = scene.CreateObject("emitter", parent, false);
        auto* e = go->AddComponent<ParticleEmitter>();
        // These defaults go in before `setup`, so a test can override them. Ten seconds outlasts
        // the runs of the tests that keep it, and a zero rate means particles come from bursts or
        // Emit unless a test asks for more.
        e->settings.startLifetime = 10;
        e->settings.rateOverTime = 0;
        setup(e->settings);
        go->SetActive(true);
        return e;
    }
    void Run(float seconds, float dt) {
        // Adding 0.5 before the cast rounds to the nearest frame count. A quotient such as 0.3 /
        // 0.1 can land just under 3 in floating point, and plain truncation would then lose a
        // frame.
        const int frames = static_cast<int>(seconds / dt + 0.5f);
        for (int i = 0; i < frames; ++i) scene.Frame(dt);
    }

    Scene scene;
};

TEST_F(ParticleTest, BurstsAndRateSpawnTheExpectedCounts) {
    struct Case {
        const char* name;
        std::function<void(ParticleSettings&)> setup;
        float seconds;
        float dt;
        int expected;
    };
    // No particle dies here, as each keeps the ten second lifetime, so the live count equals the
    // number spawned unless the cap cuts it. The looping burst runs 2.0 / 0.5 = 4 cycles of 3
    // particles, which makes 12. The single 0.3 s frame covers three 0.1 s cycles with 2 particles
    // each, which makes 6.
    const std::vector<Case> cases = {
        {"one burst at the start", [](ParticleSettings& s) { s.loop = false; s.bursts = {{0, 20}}; }, 0.1f, 0.1f, 20},
        {"second burst not reached yet",
         [](ParticleSettings& s) { s.loop = false; s.bursts = {{0, 5}, {0.5f, 7}}; }, 0.3f, 0.1f, 5},
        {"both bursts passed, listed out of order",
         [](ParticleSettings& s) { s.loop = false; s.bursts = {{0.5f, 7}, {0, 5}}; }, 0.6f, 0.1f, 12},
        {"rate over one second of 60 fps frames",
         [](ParticleSettings& s) { s.duration = 5; s.rateOverTime = 10; }, 1.0f, 1.0f / 60, 10},
        {"rate keeps going across loops", [](ParticleSettings& s) { s.duration = 0.5f; s.rateOverTime = 10; },
         3.0f, 0.05f, 30},
        {"a looping burst fires every cycle",
         [](ParticleSettings& s) { s.duration = 0.5f; s.bursts = {{0, 3}}; }, 2.0f, 0.1f, 12},
        {"a one-shot burst fires once", [](ParticleSettings& s) { s.loop = false; s.duration = 0.5f; s.bursts = {{0, 3}}; },
         2.0f, 0.1f, 3},
        {"one long frame crosses several loops",
         [](ParticleSettings& s) { s.duration = 0.1f; s.bursts = {{0.05f, 2}}; }, 0.3f, 0.3f, 6},
        {"max particles caps everything",
         [](ParticleSettings& s) { s.maxParticles = 8; s.bursts = {{0, 20}}; s.rateOverTime = 100; }, 1.0f, 0.1f, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one scene, so each starts again from a zeroed clock.
        Time::Reset();
        ParticleEmitter* e = MakeEmitter(c.setup);
        Run(c.seconds, c.dt);
        EXPECT_EQ(e->particleCount(), c.expected);
        // Destruction is deferred until the flush; without it the old emitter could still be in
        // the scene when the next case runs.
        e->gameObject().Destroy();
        scene.FlushDestroys();
    }
}

TEST_F(ParticleTest, ParticlesDieAtTheEndOfTheirLifetime) {
    ParticleEmitter* fixed = MakeEmitter([](ParticleSettings& s) {
        s.loop = false;
        s.duration = 0.1f;
        s.bursts = {{0, 10}};
        s.startLifetime = 0.5f;
    });
    // Each particle draws its own lifetime between 0.2 and 0.4 s. So all 50 are alive at 0.1 s,
    // part of them at 0.3 s and none at 0.45 s, while the fixed 0.5 s group is still complete.
    ParticleEmitter* ranged = MakeEmitter([](ParticleSettings& s) {
        s.loop = false;
        s.duration = 0.1f;
        s.bursts = {{0, 50}};
        s.startLifetime = {0.2f, 0.4f};
    });
    Run(0.15f, 0.05f);  // born at the end of the first frame: 0.1 s old now
    EXPECT_EQ(fixed->particleCount(), 10);
    EXPECT_EQ(ranged->particleCount(), 50);
    Run(0.2f, 0.05f);  // 0.3 s old: some of the random ones have gone
    EXPECT_EQ(fixed->particleCount(), 10);
    EXPECT_GT(ranged->particleCount(), 0);
    EXPECT_LT(ranged->particleCount(), 50);
    Run(0.15f, 0.05f);  // 0.45 s
    EXPECT_EQ(ranged->particleCount(), 0);
    EXPECT_TRUE(fixed->IsPlaying()) << "a one-shot plays until its last particle dies";
    Run(0.1f, 0.05f);  // 0.55 s
    EXPECT_EQ(fixed->particleCount(), 0);
    EXPECT_FALSE(fixed->IsPlaying());
}

TEST_F(ParticleTest, GravityModifierScalesWorldGravity) {
    for (float modifier : {0.0f, 1.0f, 2.0f}) {
        SCOPED_TRACE(modifier);
        ParticleEmitter* e = MakeEmitter([&](ParticleSettings& s) {
            s.playOnAwake = false;
            s.startSpeed = 0;
            s.gravityModifier = modifier;
            s.simulationSpace = SimulationSpace::World;
        });
        e->Emit(1);
        const float dt = 0.02f;
        // Fifty steps of 0.02 s make one second, so the final speed equals the scaled gravity and
        // the fall is about half of it. Adding velocity before position would give 0.51 g where
        // the exact value is 0.5 g, well inside the 0.03 g tolerance.
        for (int i = 0; i < 50; ++i) e->Simulate(dt);
        const Particle& p = e->particles()[0];
        EXPECT_NEAR(p.velocity.y, -kWorldGravity * modifier, 1e-3f);
        // Half g t², within what 50 explicit steps add.
        EXPECT_NEAR(p.position.y, -0.5f * kWorldGravity * modifier, 0.03f * kWorldGravity * modifier + 1e-6f);
        EXPECT_FLOAT_EQ(p.position.x, 0);
    }
}

TEST_F(ParticleTest, LocalSpaceParticlesFollowTheEmitterWorldOnesStay) {
    ParticleEmitter* local = MakeEmitter([](ParticleSettings& s) {
        s.playOnAwake = false;
        s.startSpeed = 0;
    });
    ParticleEmitter* world = MakeEmitter([](ParticleSettings& s) {
        s.playOnAwake = false;
        s.startSpeed = 0;
        s.simulationSpace = SimulationSpace::World;
    });
    // Both particles are born with their emitters at the origin and have no speed, so a difference
    // after the move comes from the simulation space alone.
    local->Emit(1);
    world->Emit(1);
    local->gameObject().SetPosition({3, 0});
    world->gameObject().SetPosition({3, 0});
    EXPECT_EQ(local->WorldPositionOf(local->particles()[0]), (Vec2{3, 0}));
    EXPECT_EQ(world->WorldPositionOf(world->particles()[0]), (Vec2{0, 0}));
}

TEST_F(ParticleTest, EmitsAlongLocalXAndMirrorsWithNegativeScale) {
    GameObject* gun = scene.CreateObject("gun");
    // A negative x scale on the parent flips the child's local x axis, so the same emitter should
    // fire at -2 under the gun and +2 without a parent.
    gun->SetLocalScale({-1, 1});
    for (bool mirrored : {false, true}) {
        ParticleEmitter* e = MakeEmitter(
            [](ParticleSettings& s) {
                s.playOnAwake = false;
                // A zero angle removes the spread, which lets the velocity be compared exactly
                // along one axis.
                s.angle = 0;
                s.startSpeed = 2;
                s.simulationSpace = SimulationSpace::World;
            },
            mirrored ? gun : nullptr);
        e->Emit(1);
        EXPECT_NEAR(e->particles()[0].velocity.x, mirrored ? -2.0f : 2.0f, 1e-5f);
        EXPECT_NEAR(e->particles()[0].velocity.y, 0, 1e-5f);
    }
}

TEST_F(ParticleTest, OneShotStopsEmittingLoopKeepsGoing) {
    auto setup = [](bool loop) {
        return [loop](ParticleSettings& s) {
            s.loop = loop;
            s.duration = 0.5f;
            s.rateOverTime = 10;
            s.startLifetime = 0.97f;  // clear of the 0.05 s frame grid
        };
    };
    ParticleEmitter* once = MakeEmitter(setup(false));
    ParticleEmitter* looping = MakeEmitter(setup(true));
    Run(0.8f, 0.05f);
    // Emitting and playing are separate states: the one-shot passed its 0.5 s duration and spawns
    // no more, but its 10 * 0.5 = 5 particles are still alive.
    EXPECT_FALSE(once->IsEmitting());
    EXPECT_TRUE(once->IsPlaying());
    EXPECT_EQ(once->particleCount(), 5);
    EXPECT_TRUE(looping->IsEmitting());
    EXPECT_EQ(looping->particleCount(), 8);
    // Now at 1.8 s. The one-shot's last particle was born at about 0.5 s and expired near 1.47 s,
    // which ends playback. The looping emitter has reached a steady state in which births balance
    // deaths.
    Run(1.0f, 0.05f);
    EXPECT_FALSE(once->IsPlaying());
    EXPECT_EQ(once->particleCount(), 0);
    EXPECT_TRUE(looping->IsPlaying());
    EXPECT_EQ(looping->particleCount(), 10);  // lifetime 1 s at 10 per second
}

TEST_F(ParticleTest, StopKeepsLiveParticlesUntilTheyExpire) {
    ParticleEmitter* e = MakeEmitter([](ParticleSettings& s) {
        s.rateOverTime = 100;
        s.startLifetime = 0.5f;
    });
    // At 100 per second this gives about 20 particles. The check below asks just for more than 10,
    // so it does not depend on the exact spawn count.
    Run(0.2f, 0.05f);
    const int alive = e->particleCount();
    ASSERT_GT(alive, 10);
    e->Stop();
    // An explicit Stop ends playback at once even with particles alive, unlike a one-shot that
    // runs out and counts as playing until its last particle dies.
    EXPECT_FALSE(e->IsPlaying());
    EXPECT_FALSE(e->IsEmitting());
    // The oldest particle is now at most 0.3 s old, below its 0.5 s lifetime, so a changed count
    // could come only from spawning or from Stop killing particles.
    Run(0.1f, 0.05f);
    EXPECT_EQ(e->particleCount(), alive) << "stopping spawns nothing and kills nothing";
    Run(0.5f, 0.05f);
    EXPECT_EQ(e->particleCount(), 0);

    e->Play();
    Run(0.1f, 0.05f);
    EXPECT_GT(e->particleCount(), 0);
    e->Clear();
    EXPECT_EQ(e->particleCount(), 0);
    EXPECT_TRUE(e->IsEmitting()) << "clearing leaves emission alone";
}

TEST_F(ParticleTest, PausedGameFreezesParticles) {
    ParticleEmitter* e = MakeEmitter([](ParticleSettings& s) {
        s.rateOverTime = 20;
        s.startLifetime = 0.3f;
    });
    Run(0.2f, 0.05f);
    const int alive = e->particleCount();
    Time::SetTimeScale(0);
    // One second is far longer than the 0.3 s lifetime, so the particles would have been replaced
    // and the emitter's clock moved on if time were not frozen.
    Run(1.0f, 0.05f);
    EXPECT_EQ(e->particleCount(), alive);
    EXPECT_NEAR(e->time(), 0.2f, 1e-4f);
}

TEST_F(ParticleTest, ReEnabledPooledEffectRestartsClean) {
    ParticleEmitter* e = MakeEmitter([](ParticleSettings& s) {
        s.loop = false;
        s.duration = 1;
        s.bursts = {{0, 10}, {0.5f, 4}};
    });
    GameObject& go = e->gameObject();
    // At 0.3 s the burst at 0 has fired and the one at 0.5 s has not, so the effect is interrupted
    // half way through its schedule.
    Run(0.3f, 0.1f);
    ASSERT_EQ(e->particleCount(), 10);

    // Deactivation drops the live particles and stops playback, and activation starts again from
    // time zero. A pooled object can therefore be reused by toggling it.
    go.SetActive(false);
    EXPECT_EQ(e->particleCount(), 0);
    EXPECT_FALSE(e->IsPlaying());
    go.SetActive(true);
    EXPECT_TRUE(e->IsPlaying());
    EXPECT_FLOAT_EQ(e->time(), 0);
    Run(0.1f, 0.1f);
    EXPECT_EQ(e->particleCount(), 10) << "the first burst again, nothing left from before";
    // The restarted clock reaches 0.6 s and passes the second burst: 10 + 4 = 14.
    Run(0.5f, 0.1f);
    EXPECT_EQ(e->particleCount(), 14);

    // Without play-on-awake, re-enabling leaves it idle.
    e->settings.playOnAwake = false;
    // The flag takes effect on activation, so the object has to go off and on again for the change
    // to show.
    go.SetActive(false);
    go.SetActive(true);
    Run(0.2f, 0.1f);
    EXPECT_FALSE(e->IsPlaying());
    EXPECT_EQ(e->particleCount(), 0);
}

TEST_F(ParticleTest, DrawsOneStretchedFadingQuadPerParticle) {
    ParticleEmitter* e = MakeEmitter([](ParticleSettings& s) {
        s.playOnAwake = false;
        s.startSpeed = 0;
        s.startSize = 0.5f;
        s.startSizeYMultiplier = 4;  // a bolt: 0.5 wide, 2 long
        s.startColor = Color(1, 0, 0, 1);
        s.colorOverLifetime = true;
        s.startLifetime = 1;
    });
    EXPECT_EQ(e->sortingLayer(), 0) << "an emitter nobody placed sits on the backmost layer";
    e->SetSortingLayer(3);
    e->SetSortingOrder(7);
    e->gameObject().SetPosition({1, 1});
    e->Emit(3);
    // Half of the one second lifetime, so the fade is at its midpoint: 255 * 0.5 rounds to 128 for
    // both red and alpha.
    e->Simulate(0.5f);

    GameObject* camObject = scene.CreateObject("camera");
    const Camera& camera = *camObject->AddComponent<Camera>();
    DrawList list;
    e->Submit(list, camera);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list.items()[0].sortKey().layer, 3);
    EXPECT_EQ(list.items()[0].sortKey().order, 7);
    // Four corners for each of the three quads. The first four belong to one particle, and their
    // bounds give its drawn size: 0.5 wide and 0.5 * 4 = 2 high.
    ASSERT_EQ(list.vertices().size(), 12u);
    Bounds b;
    for (int i = 0; i < 4; ++i) b.Encapsulate(list.vertices()[i].pos);
    EXPECT_NEAR(b.Size().x, 0.5f, 1e-4f);
    EXPECT_NEAR(b.Size().y, 2.0f, 1e-4f);
    EXPECT_NEAR(b.Center().x, 1.0f, 1e-4f);
    EXPECT_EQ(list.vertices()[0].color, (Color32{128, 0, 0, 128})) << "half way from white to clear";
}

// --- world collision ------------------------------------------------------------------

class HitRecorder : public Component {
public:
    // Keeps a pointer to the caller's log, so recorders on several objects append to one list and
    // the test can see who was told and how often.
    explicit HitRecorder(std::vector<std::string>& log) : log_(&log) {}
    void OnParticleCollision(GameObject& emitter) override { log_->push_back(gameObject().name() + "<-" + emitter.name()); }

private:
    std::vector<std::string>* log_;
};

// Sits on the emitter's own object and receives the other side of a hit: which object was touched,
// with all its events in one call.
class EmitterHitListener : public Component, public IParticleHitListener {
public:
    struct Call {
        std::string other;
        std::vector<ParticleCollisionEvent> events;
    };
    std::vector<Call> calls;
    void OnParticleHit(GameObject& other, std::span<const ParticleCollisionEvent> events) override {
        // A span does not own its elements, so the events are copied out to be examined after the
        // callback has returned.
        calls.push_back({other.name(), {events.begin(), events.end()}});
    }
};

class ParticleCollisionTest : public ParticleTest {
protected:
    void SetUp() override {
        ParticleTest::SetUp();
        left = scene.CreateObject("left");
        left->SetLayer(3);
        left->AddComponent<HitRecorder>(log);
        right = scene.CreateObject("right");
        right->SetLayer(5);
        right->AddComponent<HitRecorder>(log);
        // Ground along y = 0: "left" for x < 0, "right" for x >= 0.
        SetDefaultParticleCollisionQuery([this](Vec2 from, Vec2 to, uint32_t mask) -> std::optional<ParticleRayHit> {
            // Counted before any early return, so a count of zero proves that the emitter did not
            // ask at all, not merely that nothing was hit.
            ++queries;
            // Reports downward crossings only. It also keeps the division below valid, as from.y -
            // to.y is then above zero.
            if (!(from.y > 0 && to.y <= 0)) return std::nullopt;
            // The fraction of the step at which y reaches 0: from y = 0.25 to y = -0.25 it is 0.25
            // / 0.5 = 0.5, the middle of the step.
            const Vec2 point = Lerp(from, to, from.y / (from.y - to.y));
            GameObject* o = point.x < 0 ? left : right;
            // Bit n of the mask stands for layer n, so the left half on layer 3 needs the bit 1 <<
            // 3.
            if (!(mask & (1u << o->layer()))) return std::nullopt;
            return ParticleRayHit{point, {0, 1}, o};
        });
    }
    // 20 particles fired straight down from y = 1, spread across x in [-1, 1].
    ParticleEmitter* MakeShower(uint32_t mask, ParticleCollisionMode mode) {
        ParticleEmitter* e = MakeEmitter([&](ParticleSettings& s) {
            s.loop = false;
            s.bursts = {{0, 20}};
            s.angle = 0;
            s.radius = 1;
            s.startSpeed = 10;
            s.simulationSpace = SimulationSpace::World;
            s.collision = true;
            s.collisionMask = mask;
            s.collisionMode = mode;
            s.bounciness = 0.5f;
        });
        // Turning by -90 degrees points local x, the firing direction, straight down, and the
        // radius of 1 then spreads along world x. The object is already active here, which works
        // because the burst is spawned in the first frame and not on activation.
        e->gameObject().SetPositionAndRotation({0, 1}, -90);
        listener = e->gameObject().AddComponent<EmitterHitListener>();
        return e;
    }

    GameObject* left = nullptr;
    GameObject* right = nullptr;
    EmitterHitListener* listener = nullptr;
    std::vector<std::string> log;
    int queries = 0;
};

TEST_F(ParticleCollisionTest, HitsReachBothSidesGroupedByObject) {
    ParticleEmitter* e = MakeShower(0xFFFFFFFFu, ParticleCollisionMode::Kill);
    int eventSides = 0;
    e->onParticleHit.Add([&](GameObject&, std::span<const ParticleCollisionEvent> ev) { eventSides += int(ev.size()); });
    // All particles start at y = 1 with the same speed, so they land in the same frame. That is
    // why one report per object is expected for the whole run.
    Run(0.5f, 0.05f);

    EXPECT_EQ(e->particleCount(), 0) << "every particle hit the ground and died";
    std::sort(log.begin(), log.end());  // objects are reported in the order they were first hit
    EXPECT_EQ(log, (std::vector<std::string>{"left<-emitter", "right<-emitter"}))
        << "each touched object hears once for the frame, whatever the particle count";
    ASSERT_EQ(listener->calls.size(), 2u);
    size_t total = 0;
    for (const auto& call : listener->calls) {
        total += call.events.size();
        for (const auto& ev : call.events) {
            EXPECT_EQ(ev.other.Get()->name(), call.other);
            EXPECT_NEAR(ev.point.y, 0, 1e-5f);
            EXPECT_EQ(ev.point.x < 0, call.other == "left");
            // The event carries the velocity from before the impact, so it still points down.
            EXPECT_LT(ev.velocity.y, 0);
        }
    }
    EXPECT_EQ(total, 20u);
    EXPECT_EQ(eventSides, 20);
}

TEST_F(ParticleCollisionTest, LayerMaskDecidesWhatParticlesHit) {
    ParticleEmitter* e = MakeShower(1u << 3, ParticleCollisionMode::Kill);
    Run(0.5f, 0.05f);
    EXPECT_EQ(log, (std::vector<std::string>{"left<-emitter"}));
    ASSERT_EQ(listener->calls.size(), 1u);
    // Particles above the right half find no hit and stay alive, so survivors and left-side hits
    // must add up to 20.
    EXPECT_EQ(static_cast<size_t>(e->particleCount()), 20 - listener->calls[0].events.size())
        << "particles over the masked-out side fall through";
    for (const Particle& p : e->particles()) EXPECT_LT(p.position.y, 0);

    // Entries from the first run have to go, or the empty check below would fail on them.
    log.clear();
    e->SetCollisionLayerMask(0);
    e->Play();
    Run(0.5f, 0.05f);
    EXPECT_TRUE(log.empty());
}

TEST_F(ParticleCollisionTest, BouncingParticlesSurviveAndTurnUp) {
    ParticleEmitter* e = MakeShower(0xFFFFFFFFu, ParticleCollisionMode::Bounce);
    Run(0.2f, 0.05f);  // falling 10 units/s from y = 1: the hit lands in the third or fourth frame
    EXPECT_EQ(e->particleCount(), 20);
    for (const Particle& p : e->particles()) {
        // The bounce reverses the fall and keeps the `bounciness` share of it: 10 * 0.5 = 5
        // upwards.
        EXPECT_NEAR(p.velocity.y, 5.0f, 1e-3f);
        EXPECT_GE(p.position.y, 0);
    }
}

TEST_F(ParticleCollisionTest, NoQueriesWhenCollisionIsOff) {
    ParticleEmitter* e = MakeShower(0xFFFFFFFFu, ParticleCollisionMode::Kill);
    // Changed after activation but before the first frame, so the emitter has to read the setting
    // while it simulates.
    e->settings.collision = false;
    Run(0.5f, 0.05f);
    EXPECT_EQ(queries, 0);
    EXPECT_EQ(e->particleCount(), 20);
}

}  // namespace
}  // namespace ry::test
