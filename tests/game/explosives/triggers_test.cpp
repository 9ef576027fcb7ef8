// How each explosive is set off: the time bomb's blinking countdown, the land
// mine's button, the bomb's nose and whistle, the missile's nose and engine,
// the firework's random fuse, and every timer stopping when the explosive
// leaves the map.

#include <gtest/gtest.h>

#include "engine/audio/audio_source.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/explosives/bomb_controller.hpp"
#include "game/explosives/firework_controller.hpp"
#include "game/explosives/grenade_controller.hpp"
#include "game/explosives/land_mine_controller.hpp"
#include "game/explosives/time_bomb_controller.hpp"
#include "game/explosives/tomahawk_controller.hpp"
#include "explosive_fixture.hpp"

namespace game {
namespace {

using testing::DamageLog;
using testing::ExplosiveTest;

// Spawns explosives from their templates, sets them off by a press, a fall or a weight, and times
// the blast by a witness's damage log or by the explosive leaving the map. Waiting goes through
// Run, so delays are in game time and exact only to about a frame, which the tolerances allow for.
// Explosives that may vanish are watched through a Ref and not through their controller. Tests of
// timers and thrust turn gravity off; those that need a fall keep it.
class TriggersTest : public ExplosiveTest {
protected:
    // Seconds of game time until the witness is hit, in 1/60 s frames (at most `limit`).
    double SecondsUntilHit(DamageLog& witness, double limit) {
        // Counts from zero on each call, so time already run has to be added by the caller. If no
        // hit comes, the result is the limit or up to a frame more, and the caller's own check has
        // to notice that.
        double t = 0;
        while (witness.damage.empty() && t < limit) {
            Run(1.0 / 60);
            t += 1.0 / 60;
        }
        return t;
    }

    // A box dropped from `height` above `at`.
    ry::GameObject* Drop(ry::Vec2 at, float mass, float height) {
        ry::GameObject* box = world.scene().CreateObject("weight");
        box->SetLayer(LayermaskConfig::LayerOf(LayermaskConfig::Layer_Weapon));
        box->SetPosition(at + ry::Vec2{0, height});
        box->AddComponent<ry::RigidBody>()->SetMass(mass);
        // Narrow, so that a box dropped over the mine's button lands on the button.
        box->AddComponent<ry::BoxCollider>()->SetSize({0.12f, 0.12f});
        return box;
    }
};

TEST_F(TriggersTest, TheTimeBombBlinks35TimesWhiteFirstThenExplodesAfterTwoAndAHalfSeconds) {
    NoGravity();
    auto* bomb = Explosive<TimeBombController>("Items/TimeBomb");
    ASSERT_NE(bomb, nullptr);
    DamageLog* witness = Target({1, 0});
    ASSERT_NE(bomb->spriteLedWarning, nullptr);
    EXPECT_FALSE(bomb->spriteLedWarning->gameObject().activeSelf()) << "the LED is dark until set off";
    bomb->Active();
    EXPECT_TRUE(bomb->spriteLedWarning->gameObject().activeSelf());
    // A blink lasts 2.5 / 35 = 0.071 s, so two frames (0.033 s) are still inside the first one.
    Run(2.0 / 60);
    EXPECT_EQ(bomb->LedChanges(), 1);
    EXPECT_EQ(bomb->spriteLedWarning->color(), ry::Color::White());
    // One blink further, at 0.105 s, falls between 0.071 and 0.143 s and so inside the second
    // blink.
    Run(2.5 / 35);
    EXPECT_NE(bomb->spriteLedWarning->color(), ry::Color::White()) << "then red";
    bomb->Active();  // pressed again mid-count: nothing restarts
    const double start = 2.0 / 60 + 2.5 / 35;
    // Brings the total to 2.46 s. The last blink begins at 34 x 0.0714 = 2.43 s, so all 35 changes
    // are done and the blast at 2.5 s is still to come.
    Run(2.46 - start);
    EXPECT_EQ(bomb->LedChanges(), 35) << "every blink done just before the end";
    EXPECT_TRUE(witness->damage.empty());
    const double t = start + (2.46 - start) + SecondsUntilHit(*witness, 1);
    EXPECT_NEAR(t, 2.5, 0.06);
}

TEST_F(TriggersTest, TheLandMineStaysArmedUnderASoftStepAndGoesOffShortlyAfterAHardOne) {
    struct Case {
        float mass, height;
        bool setsOff;
    };
    for (Case c : {Case{0.5f, 0.05f, false}, Case{60, 1.0f, true}}) {
        SCOPED_TRACE(c.mass);
        world.Ground(0);
        auto* mine = Explosive<LandMineController>("Items/LandMine", {0, 0.06f});
        ASSERT_NE(mine, nullptr);
        // Read before any weight lands, to show later that a soft step left the button where it
        // was.
        const float restY = mine->buttonActive->localPosition().y;
        DamageLog* witness = Target({1.2f, 0.2f});
        // A static witness neither falls nor gets knocked away, so it keeps its distance from the
        // mine until the blast.
        witness->gameObject().GetComponent<ry::RigidBody>()->SetBodyType(ry::BodyType::Static);
        Run(0.3);
        ry::GameObject* weight = Drop(mine->buttonActive->position(), c.mass, c.height);
        if (c.setsOff) {
            // The time is not checked here; the call only waits, at most about 1.5 s, and stops at
            // the first hit.
            SecondsUntilHit(*witness, 1.5);
            ASSERT_EQ(witness->damage.size(), 1u);
        } else {
            Run(1.5);
            EXPECT_TRUE(witness->damage.empty());
            EXPECT_FALSE(mine->IsActived());
            EXPECT_FLOAT_EQ(mine->buttonActive->localPosition().y, restY);
            // The mine that did not go off is still on the ground and must be removed before the
            // next case.
            mine->gameObject().Destroy();
        }
        weight->Destroy();
        witness->gameObject().Destroy();
        Run(0.1);
    }
}

TEST_F(TriggersTest, ALandMineSetOffPressesItsButtonAndWaitsAFifthOfASecond) {
    NoGravity();
    auto* mine = Explosive<LandMineController>("Items/LandMine");
    DamageLog* witness = Target({1, 0});
    mine->Active();
    // No frame has run yet, so the button has to go down within the Active call itself and not
    // when the delay ends.
    EXPECT_FLOAT_EQ(mine->buttonActive->localPosition().y, mine->targetLocalPosYButtonActive);
    EXPECT_NEAR(SecondsUntilHit(*witness, 1), 0.2, 0.04);
}

TEST_F(TriggersTest, TheBombWhistlesUntilItTouchesAndExplodesOnlyOnAHardNoseLanding) {
    struct Case {
        float height;
        bool explodes;
    };
    for (Case c : {Case{0.1f, false}, Case{6, true}}) {
        SCOPED_TRACE(c.height);
        world.Ground(0);
        // The two cases start at y = 0.65 and y = 6.55: a short drop that must not set the bomb
        // off and a long one that must.
        auto* bomb = Explosive<BombController>("Items/Bomb", {0, 0.55f + c.height});
        ASSERT_NE(bomb, nullptr);
        ry::Ref<ry::GameObject> self = &bomb->gameObject();
        ASSERT_NE(bomb->soundFalling, nullptr);
        EXPECT_TRUE(bomb->soundFalling->IsPlaying()) << "the whistle starts when it appears";
        Run(2);
        EXPECT_EQ(Gone(self), c.explodes);
        if (!c.explodes) {
            EXPECT_FALSE(bomb->soundFalling->IsPlaying()) << "the first touch silences it";
            // The bomb that survived its soft landing is used again to check the direct trigger,
            // which takes effect without a frame in between.
            bomb->Active();
            EXPECT_TRUE(Gone(self)) << "Active explodes it at once";
        }
        Run(0.1);
    }
}

TEST_F(TriggersTest, AMissileNeverSwitchedOnStillExplodesOnAHardNoseHit) {
    world.Ground(0);
    // Unrotated, the nose points up, so 180 degrees turns it towards the ground. The tail is off,
    // which leaves the fall alone to bring the speed for the hit.
    auto* missile = Explosive<TomahawkController>("Items/Tomahawk", {0, 3}, 180);
    ASSERT_NE(missile, nullptr);
    ry::Ref<ry::GameObject> self = &missile->gameObject();
    EXPECT_FALSE(missile->goTail->activeSelf());
    Run(1.5);
    EXPECT_TRUE(Gone(self));
}

TEST_F(TriggersTest, TheMissileEngineThrustsAlongItsNoseUntilItExplodes) {
    NoGravity();
    auto* missile = Explosive<TomahawkController>("Items/Tomahawk", {0, 0}, -90);  // nose to the right
    missile->Active();
    EXPECT_TRUE(missile->goTail->activeSelf());
    Run(1);
    const ry::Vec2 v = missile->gameObject().GetComponent<ry::RigidBody>()->velocity();
    // With gravity off, this speed can come only from the engine; the small bound on y shows that
    // the thrust follows the nose.
    EXPECT_GT(v.x, 5.0f);
    EXPECT_NEAR(v.y, 0, 0.2f);
}

TEST_F(TriggersTest, AFireworkClimbsOnItsFlameAndBurstsBetweenItsTwoDelays) {
    // The delay is random, so one run proves little; three runs sample it.
    for (int run = 0; run < 3; ++run) {
        SCOPED_TRACE(run);
        auto* firework = Explosive<FireworkController>("Items/Firework", {0, 0});
        ASSERT_NE(firework, nullptr);
        ry::Ref<ry::GameObject> self = &firework->gameObject();
        firework->Active();
        EXPECT_TRUE(firework->goTail->activeSelf());
        Run(0.5);
        EXPECT_GT(firework->gameObject().position().y, 0.0f) << "it climbs";
        // Half a second has already run, safely before the earliest burst at 1.1 s. If the
        // firework never bursts, the loop ends at about 2 s and the upper bound of 1.64 s fails.
        double t = 0.5;
        while (!Gone(self) && t < 2) {
            Run(1.0 / 60);
            t += 1.0 / 60;
        }
        EXPECT_GE(t, 1.1 - 0.02);
        EXPECT_LE(t, 1.6 + 0.04);
    }
}

// A pooled explosive returned before it goes off must not explode later from
// its old fuse, countdown or engine, and comes back fresh.
TEST_F(TriggersTest, AnExplosiveLeavingTheMapTakesItsTimersWithIt) {
    NoGravity();
    // The bomb is not in the list because its Active explodes it at once and leaves no timer to
    // cancel.
    for (const char* path : {"Items/Grenade", "Items/TimeBomb", "Items/LandMine", "Items/Firework", "Items/Tomahawk"}) {
        SCOPED_TRACE(path);
        auto* explosive = Explosive(path, {0, 0});
        ASSERT_NE(explosive, nullptr);
        DamageLog* witness = Target({1, 0});
        explosive->Active();
        EXPECT_TRUE(explosive->IsActived());
        Run(0.1);
        explosive->gameObject().SetActive(false);
        // Longer than the longest countdown here, the time bomb's 2.5 s, so a timer that kept
        // running would have fired by now.
        Run(3);
        EXPECT_TRUE(witness->damage.empty());
        EXPECT_FALSE(explosive->HasExploded());
        explosive->gameObject().SetActive(true);
        EXPECT_FALSE(explosive->IsActived()) << "fresh again";
        // A second wait, without pressing Active, catches a timer that was only paused while the
        // object was off and went on afterwards.
        Run(3);
        EXPECT_TRUE(witness->damage.empty());
        explosive->gameObject().Destroy();
        witness->gameObject().Destroy();
        Run(0.05);
    }
}

}  // namespace
}  // namespace game
