// A human in auto attack walks, turns to the nearest living enemy in range
// (any living thing for a human without a team, any other team's or none's
// for a team member) and swings its arms on a real-time timer; switched off it
// stops the weapon and the swings but keeps walking. The range ring follows the
// radius and shows while the human attacks.

#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/physics/constant_force.hpp"
#include "engine/render/animator.hpp"
#include "game/core/utilities.hpp"
#include "tests/game/characters/human_fixture.hpp"

namespace game::testing {
namespace {

using T = TeamLivingType;

class HumanAutoAttackTest : public HumanTest {
protected:
    void TearDown() override {
        UltilsFuntion::ChangeTimeScale(1);
        HumanTest::TearDown();
    }
    // Two humans 2 apart, both facing right, landed and standing.
    std::pair<HumanController*, HumanController*> Pair() {
        gm->EnterGame(0);
        host->RunFrames(2);
        HumanController* a = Place(ObjectID::MetalMan, {-1, 3});
        HumanController* b = Place(ObjectID::MetalMan, {1, 3});
        if (!a || !b) return {nullptr, nullptr};
        RunUntilLanded(*a, 5);
        RunUntilLanded(*b, 5);
        host->RunSeconds(1.5);
        return {a, b};
    }
    static float Torque(HumanController& h, BodyType t, bool front) {
        ry::ConstantForce* cf = h.PartForce({t, front});
        return cf ? cf->torque : NAN;
    }
    static ry::GameObject& Ring(HumanController& h) { return *h.gameObject().FindRecursive("goRangeAttack"); }
};

TEST_F(HumanAutoAttackTest, TeamMatesNeverTurnOnEachOtherWhileOthersDo) {
    // b stands right of a, facing away from it: b turns round exactly when a is its enemy.
    struct Case {
        T a, b;
        bool turns;
    };
    for (const Case& c : {Case{T::None, T::None, true}, Case{T::Red, T::Red, false}, Case{T::Green, T::Green, false},
                          Case{T::Red, T::Green, true}, Case{T::Yellow, T::None, true},
                          Case{T::None, T::Yellow, true}}) {
        SCOPED_TRACE(EnumToString(c.a) + " and " + EnumToString(c.b));
        auto [a, b] = Pair();
        ASSERT_TRUE(a && b);
        a->ChangeTeam(c.a);
        b->ChangeTeam(c.b);
        ASSERT_GT(b->gameObject().localScale().x, 0);
        Part(*b, nullptr).AutoAttack(true);
        bool turned = false;
        for (double t = 0; t < 1.5; t += 0.1) {
            host->RunSeconds(0.1);
            turned = turned || b->gameObject().localScale().x < 0;
        }
        EXPECT_EQ(turned, c.turns);
        EXPECT_TRUE(b->IsAutoAttacking());
        gm->ResetGame();
        host->RunFrames(2);
    }
}

TEST_F(HumanAutoAttackTest, SwitchedOffTheSwingsStopButTheWalkGoesOn) {
    HumanController* h = PlaceStanding(ObjectID::PlasticMan);
    ASSERT_NE(h, nullptr);
    Part(*h, "ArmFront").AutoAttack(true);
    EXPECT_TRUE(h->IsWalking()) << "an attacking human walks";
    EXPECT_TRUE(h->IsAutoAttacking());
    EXPECT_NE(Torque(*h, BodyType::Arm, true), 0) << "fists swing with no weapon";
    host->RunSeconds(1);
    Part(*h, "ArmFront").AutoAttack(false);
    EXPECT_FALSE(h->IsAutoAttacking());
    EXPECT_TRUE(h->IsWalking());
    for (BodyType t : {BodyType::Arm, BodyType::Hand})
        for (bool front : {true, false}) EXPECT_EQ(Torque(*h, t, front), 0);
    host->RunSeconds(2);
    EXPECT_EQ(Torque(*h, BodyType::Arm, true), 0) << "no swing timer left behind";
    EXPECT_TRUE(h->IsWalking());
}

TEST_F(HumanAutoAttackTest, ArmsSwingByTheTableAlternatingAndMirroredWithTheFacing) {
    // Torques of (back hand, back arm, front hand, front arm) relative to the
    // first, for the two leads of each swing, with no weapon (both hands the same mass).
    struct Row {
        bool gun;
        float backHand, backArm, frontHand, frontArm;
    };
    const Row rows[] = {{false, 15, 40, 8, -8}, {false, 8, -8, 15, 40}, {true, 8, 8, 6, -6}, {true, 6, -6, 8, 8}};
    HumanController* h = PlaceStanding(ObjectID::WoodMan);
    ASSERT_NE(h, nullptr);
    for (float facing : {1.0f, -1.0f}) {
        if (facing < 0) h->FlipAllPart(false);
        for (const Row& r : rows) {
            SCOPED_TRACE(std::string(r.gun ? "gun" : "fists") + " facing " + std::to_string(facing));
            r.gun ? h->HandHoldGunAttackAnim() : h->HandAttackAnim();
            const float unit = Torque(*h, BodyType::Hand, false) / r.backHand;
            EXPECT_EQ(unit > 0, facing > 0) << "a left-facing human swings the other way";
            EXPECT_NEAR(Torque(*h, BodyType::Arm, false), r.backArm * unit, 1e-3f);
            EXPECT_NEAR(Torque(*h, BodyType::Hand, true), r.frontHand * unit, 1e-3f);
            EXPECT_NEAR(Torque(*h, BodyType::Arm, true), r.frontArm * unit, 1e-3f);
        }
    }
    EXPECT_NEAR(h->GetTotalMassHand(), h->GetTotalMassHandHoldWeapon(), 1e-6f);
    h->ResetHandAnim();
    for (BodyType t : {BodyType::Arm, BodyType::Hand})
        for (bool front : {true, false}) EXPECT_EQ(Torque(*h, t, front), 0);
}

TEST_F(HumanAutoAttackTest, TheNextSwingFollowsOnTheRealClockEvenInSlowMotion) {
    HumanController* h = PlaceStanding(ObjectID::TomatoMan);
    ASSERT_NE(h, nullptr);
    h->HandAttackAnim();  // front arm leads: the next swing 0.5 s later
    const float first = Torque(*h, BodyType::Arm, true);
    UltilsFuntion::ChangeTimeScale(0.2f);
    host->RunSeconds(0.3);
    EXPECT_EQ(Torque(*h, BodyType::Arm, true), first) << "not before its time";
    host->RunSeconds(0.4);
    EXPECT_NE(Torque(*h, BodyType::Arm, true), first) << "0.5 s of real time, only 0.1 s of game time";
}

TEST_F(HumanAutoAttackTest, TheRingTakesTheRadiusAndShowsWhileAttacking) {
    HumanController* h = PlaceStanding(ObjectID::MetalMan);
    ASSERT_NE(h, nullptr);
    EXPECT_FLOAT_EQ(Part(*h, "FootBack").GetCurrentRadiusAttack(), 3);
    Part(*h, "FootBack").ChangeRangeAttack(5);
    EXPECT_FLOAT_EQ(Part(*h, nullptr).GetCurrentRadiusAttack(), 5) << "the human's, whichever part is asked";
    EXPECT_FALSE(Ring(*h).activeSelf());
    Part(*h, nullptr).AutoAttack(true);
    ASSERT_TRUE(Ring(*h).activeSelf());
    EXPECT_FLOAT_EQ(Ring(*h).localScale().x, 5);
    auto* animator = Ring(*h).GetComponent<ry::Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(animator->currentState(), "Show");
    Part(*h, nullptr).ChangeRangeAttack(4);
    EXPECT_FLOAT_EQ(Ring(*h).localScale().x, 4);
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 0) << "shown again from the start";

    // The radius is a world length: a human twice the size draws it as far.
    h->SetRootScale({2, 2});
    Part(*h, nullptr).ChangeRangeAttack(4);
    EXPECT_NEAR(Ring(*h).lossyScale().x, 4, 1e-4f);

    h->HideRangeAttack();
    Part(*h, "HandBack").CheckAutoAttack();
    EXPECT_TRUE(Ring(*h).activeSelf()) << "shown again while it attacks";
    Part(*h, nullptr).AutoAttack(false);
    Part(*h, "HandBack").CheckAutoAttack();
    EXPECT_FALSE(Ring(*h).activeSelf());
}

}  // namespace
}  // namespace game::testing
