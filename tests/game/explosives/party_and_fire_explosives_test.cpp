// The petrol bomb's wick and knock, the smoke grenade's one smoke, and the
// paper cannon's cooldown, hold and confetti.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/time.hpp"
#include "engine/render/particles_emitter.hpp"
#include "game/explosives/grenade_controller.hpp"
#include "game/explosives/paper_cannon.hpp"
#include "game/explosives/petrol_bomb_controller.hpp"
#include "game/explosives/smoke_grenade_controller.hpp"
#include "explosive_fixture.hpp"

namespace game {
namespace {

using testing::DamageLog;
using testing::ExplosiveTest;

using PartyAndFireTest = ExplosiveTest;

// Checks three party and fire items by stepping time to just before and just after each limit. The
// petrol bomb is judged by whether it is gone and what a witness records, the smoke grenade by its
// smoking state, and the paper cannon by its shot counter. Time runs only through Run, so calls
// made between two runs happen at the same moment, and the order of Active, Pin and Run decides
// the outcome.
TEST_F(PartyAndFireTest, APetrolBombLitBurnsItsWickAndBurstsThreeSecondsLater) {
    NoGravity();
    auto* bomb = Explosive<PetrolBombController>("Items/PetrolBomb");
    ASSERT_NE(bomb, nullptr);
    ry::Ref<ry::GameObject> self = &bomb->gameObject();
    DamageLog* witness = Target({1, 0});
    EXPECT_FALSE(bomb->fireParticle->activeSelf());
    bomb->Active();
    EXPECT_TRUE(bomb->fireParticle->activeSelf());
    Run(2.9);
    bomb->Active();  // lit again: the fuse does not restart
    EXPECT_TRUE(witness->damage.empty());
    // This makes 3.1 seconds since the first lighting. Had the second Active restarted the fuse,
    // the burst would come at 5.9 and the checks below would fail.
    Run(0.2);
    EXPECT_TRUE(Gone(self));
    EXPECT_EQ(witness->damage.size(), 1u);
}

TEST_F(PartyAndFireTest, APetrolBombBurstsOnAKnockHarderThan18LitOrNot) {
    struct Case {
        float speed;  // thrown at the ground this fast
        bool bursts;
    };
    // 0.8 kg: a knock of 18 is a landing at about 22 units/s.
    for (Case c : {Case{8, false}, Case{30, true}}) {
        SCOPED_TRACE(c.speed);
        world.Ground(0);
        auto* bomb = Explosive<PetrolBombController>("Items/PetrolBomb", {0, 0.8f});
        ry::Ref<ry::GameObject> self = &bomb->gameObject();
        // With 0.8 kg, 8 units/s gives a knock of about 6.4 and 30 gives about 24, one on each
        // side of 18. The bomb is never lit here, so a burst can only come from the landing.
        bomb->gameObject().GetComponent<ry::RigidBody>()->SetVelocity({0, -c.speed});
        Run(0.5);
        EXPECT_EQ(Gone(self), c.bursts);
        if (self && !Gone(self)) self->Destroy();
        Run(0.1);
    }
}

TEST_F(PartyAndFireTest, ASmokeGrenadeSmokesOnceInOneOfItsColoursAndNeverExplodes) {
    NoGravity();
    auto* smoke = Explosive<SmokeGrenadeController>("Items/SmokeGrenade");
    ASSERT_NE(smoke, nullptr);
    ry::Ref<ry::GameObject> self = &smoke->gameObject();
    // With a single colour in the list, the check for one of its own colours would say little.
    ASSERT_GE(smoke->colorsSmoke.size(), 2u);
    EXPECT_FLOAT_EQ(smoke->timeActive, 8);  // para1
    EXPECT_FALSE(smoke->IsSmoking());
    smoke->Active();
    EXPECT_TRUE(smoke->IsUsed());
    EXPECT_TRUE(smoke->IsSmoking());
    const ry::Color colour = smoke->particleSmoke->settings.startColor;
    bool listed = false;
    for (const ry::Color& c : smoke->colorsSmoke) listed = listed || c == colour;
    EXPECT_TRUE(listed) << "one of its own colours";
    Run(7.8);
    EXPECT_TRUE(smoke->IsSmoking());
    // 7.8 and 0.4 make 8.2 seconds, just past the 8 of timeActive.
    Run(0.4);
    EXPECT_FALSE(smoke->IsSmoking()) << "done after para1 seconds";
    smoke->Active();
    EXPECT_FALSE(smoke->IsSmoking()) << "a used grenade does nothing";

    auto* grenade = Explosive<GrenadeController>("Items/Grenade", {0.5f, 0});
    grenade->Explosion();
    // Time for a delayed reaction to the blast, which a check straight after Explosion would miss.
    Run(0.5);
    EXPECT_FALSE(Gone(self)) << "caught in a blast it is only pushed";
    EXPECT_FALSE(smoke->HasExploded());
}

TEST_F(PartyAndFireTest, ThePaperCannonFiresWhenItsCooldownHasRunOutAndNotWhilePinned) {
    NoGravity();
    auto* cannon = Explosive<PaperCanonController>("Items/PaperCanon");
    ASSERT_NE(cannon, nullptr);
    EXPECT_FLOAT_EQ(cannon->delaySpawnBullet, 0.8f);  // para1
    EXPECT_TRUE(cannon->IsHumanCanHold());
    EXPECT_TRUE(cannon->IsVerticleObject());
    cannon->Active();
    EXPECT_EQ(cannon->Shots(), 1);
    EXPECT_TRUE(cannon->particleCanon->IsPlaying());
    Run(0.7);
    cannon->Active();
    EXPECT_EQ(cannon->Shots(), 1) << "still cooling down";
    // 0.85 seconds after the first shot, just over the 0.8 cooldown. The refused call at 0.7 must
    // not have restarted it, or this next shot would be refused too.
    Run(0.15);
    cannon->Active();
    EXPECT_EQ(cannon->Shots(), 2) << "cooled down";
    // Lets the cooldown run out, so that being pinned is the one reason left not to fire. The
    // refused shot must not start a cooldown either, as the cannon fires straight after it is
    // unpinned.
    Run(1);
    cannon->Pin(true);
    cannon->Active();
    EXPECT_EQ(cannon->Shots(), 2) << "pinned, it does not fire";
    cannon->Pin(false);
    cannon->Active();
    EXPECT_EQ(cannon->Shots(), 3);
}

TEST_F(PartyAndFireTest, HeldDownThePaperCannonKeepsFiringUntilLetGo) {
    NoGravity();
    auto* cannon = Explosive<PaperCanonController>("Items/PaperCanon");
    cannon->HoldActive();
    EXPECT_TRUE(cannon->IsHoldingFire());
    Run(2.5);
    // If the first shot comes at once, shots fall at about 0, 0.8, 1.6 and 2.4 seconds, which
    // makes four; small delays can push the last one past 2.5.
    EXPECT_GE(cannon->Shots(), 3);
    EXPECT_LE(cannon->Shots(), 4);
    cannon->StopHoldActive();
    const int shots = cannon->Shots();
    Run(2);
    EXPECT_EQ(cannon->Shots(), shots);
}

TEST_F(PartyAndFireTest, ALargerPaperCannonThrowsConfettiThatFallsSooner) {
    NoGravity();
    struct Case {
        float scale, gravity;
    };
    // The expected gravity is 0.2 plus 0.7 times a fifth of the scale: 0.34 at scale 1 and 0.62 at
    // scale 3.
    for (Case c : {Case{1, 0.2f + 0.7f * 0.2f}, Case{3, 0.2f + 0.7f * 0.6f}}) {
        SCOPED_TRACE(c.scale);
        auto* cannon = Explosive<PaperCanonController>("Items/PaperCanon");
        cannon->Resize(c.scale);
        cannon->Active();
        std::vector<ry::ParticleEmitter*> emitters;
        // Read after Resize and Active, and from the whole particle tree, since each colour has an
        // emitter of its own and all must agree.
        cannon->particleCanon->gameObject().GetComponentsInChildren(emitters);
        ASSERT_GE(emitters.size(), 2u) << "confetti of several colours";
        for (ry::ParticleEmitter* e : emitters) EXPECT_NEAR(e->settings.gravityModifier, c.gravity, 1e-4);
        cannon->gameObject().Destroy();
        Run(0.05);
    }
}

TEST_F(PartyAndFireTest, ThePaperCannonMirrorsUpsideDownAndGivesItsSecondGrip) {
    NoGravity();
    auto* cannon = Explosive<PaperCanonController>("Items/PaperCanon");
    // Taken before the flip, as the mirrored grip is compared with it: same size, opposite sign in
    // y.
    const ry::Vec2 grip = cannon->GetOffsetPoint2Connected();
    EXPECT_GT(grip.x, 0);
    cannon->FlipVerticle();
    EXPECT_LT(cannon->gameObject().localScale().y, 0);
    EXPECT_FLOAT_EQ(cannon->GetOffsetPoint2Connected().y, -grip.y);
}

}  // namespace
}  // namespace game
