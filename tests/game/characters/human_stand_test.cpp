// Each kind of human, tapped into each map, lands, stands up on its own forces
// and keeps standing; walking carries it in its facing direction; a dead human
// falls limp.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <tuple>

#include "engine/physics/constant_force.hpp"
#include "engine/physics/rigid_body.hpp"
#include "game/characters/base_body_part_controller.hpp"
#include "tests/game/characters/human_fixture.hpp"

namespace game::testing {
namespace {

constexpr ObjectID kKinds[] = {ObjectID::TomatoMan, ObjectID::PlasticMan, ObjectID::MetalMan, ObjectID::WoodMan};
constexpr int kMaps = 3;

TEST_F(HumanTest, EveryKindStandsUpWithinTwoSecondsOfLandingOnEveryMapAndStaysUp) {
    for (int map = 0; map < kMaps; ++map) {
        for (ObjectID id : kKinds) {
            SCOPED_TRACE(EnumToString(id) + " on map " + std::to_string(map));
            gm->EnterGame(map);
            host->RunFrames(2);
            HumanController* h = Place(id, {0, 3});
            ASSERT_NE(h, nullptr);
            RunUntilLanded(*h, 5);
            ASSERT_GT(h->TotalFootCollision(), 0) << "never landed";
            // The landing may knock it about; 2 s later it is up for good.
            double toStand = 0;
            for (double t = 0; t < 2; t += kLandingStep) {
                host->RunSeconds(kLandingStep);
                if (!Upright(*h)) toStand = t + kLandingStep;
            }
            const ry::Vec2 stood = Head(*h);
            for (double t = 0; t < 6; t += kLandingStep) {
                ASSERT_TRUE(Upright(*h)) << "not upright " << 2 + t << " s after landing";
                host->RunSeconds(kLandingStep);
            }
            std::printf("%s map %d: upright %.2f s after landing, idle drift %.2f over 6 s\n", EnumToString(id).c_str(),
                        map, toStand, Head(*h).x - stood.x);
            EXPECT_FALSE(h->IsDied());
        }
    }
}

TEST_F(HumanTest, EveryKindStandsAsTallAsTheOthersOnTheSameGroundWhateverTheDrop) {
    // Low drops land some kinds on their toes with their knees bent; the head
    // must still stand where the others' do.
    for (int map = 0; map < kMaps; ++map) {
        for (float drop : {0.5f, 1.5f, 3.0f}) {
            float heads[std::size(kKinds)];
            for (size_t k = 0; k < std::size(kKinds); ++k) {
                SCOPED_TRACE(EnumToString(kKinds[k]) + " dropped from " + std::to_string(drop) + " on map " +
                             std::to_string(map));
                gm->EnterGame(map);
                host->RunFrames(2);
                HumanController* h = Place(kKinds[k], {0, drop});
                ASSERT_NE(h, nullptr);
                RunUntilLanded(*h, 5);
                host->RunSeconds(4);
                ASSERT_TRUE(Upright(*h));
                heads[k] = Head(*h).y;
            }
            const auto [low, high] = std::minmax_element(std::begin(heads), std::end(heads));
            EXPECT_LT(*high - *low, 0.12f) << "map " << map << ", dropped from " << drop << ": heads at " << heads[0]
                                           << ", " << heads[1] << ", " << heads[2] << ", " << heads[3];
        }
    }
}

TEST_F(HumanTest, WalkingCarriesEveryKindSteadilyTheWayItFaces) {
    for (ObjectID id : kKinds) {
        for (bool facingLeft : {false, true}) {
            SCOPED_TRACE(EnumToString(id) + (facingLeft ? " facing left" : " facing right"));
            HumanController* h = PlaceStanding(id);
            ASSERT_NE(h, nullptr);
            // The player flips and walks the human through a touched part.
            if (facingLeft) Part(*h, "MiddleBody").Flip();
            ASSERT_EQ(h->gameObject().localScale().x < 0, facingLeft);
            Part(*h, "UpperBody").RunAnimWalk(true);
            const float direction = facingLeft ? -1.0f : 1.0f;
            float last = Head(*h).x;
            const float start = last;
            // Once under way every second of walking moves it forward, not only
            // on average, and it never falls.
            for (int step = 0; step < 100; ++step) {
                host->RunSeconds(kLandingStep);
                ASSERT_TRUE(Upright(*h)) << "fell while walking, " << step * kLandingStep << " s in";
                if (step % 20 != 19) continue;
                if (step > 20) {
                    EXPECT_GT(direction * (Head(*h).x - last), 0.1f) << "second " << step / 20;
                }
                last = Head(*h).x;
            }
            EXPECT_GT(direction * (Head(*h).x - start), 1.2f);
            std::printf("%s %s: walked %.2f units in 5 s\n", EnumToString(id).c_str(), facingLeft ? "left" : "right",
                        direction * (Head(*h).x - start));
        }
    }
}

TEST_F(HumanTest, CrawlingCarriesEveryKindLowAndAtAnEvenPaceTheWayItFaces) {
    for (ObjectID id : kKinds) {
        for (bool facingLeft : {false, true}) {
            SCOPED_TRACE(EnumToString(id) + (facingLeft ? " facing left" : " facing right"));
            HumanController* h = PlaceStanding(id);
            ASSERT_NE(h, nullptr);
            if (facingLeft) Part(*h, "MiddleBody").Flip();
            const float standingHead = Head(*h).y;
            Part(*h, "UpperBody").RunAnimCrawl(true);
            EXPECT_TRUE(h->IsCrawling());
            host->RunSeconds(1.5);  // down on its belly
            // Measured at the hips: the head bobs with every push.
            const float direction = facingLeft ? -1.0f : 1.0f;
            const float start = LowerBody(*h).x;
            float last = start;
            for (int second = 1; second <= 5; ++second) {
                for (int i = 0; i < 20; ++i) {
                    host->RunSeconds(kLandingStep);
                    ASSERT_LT(Head(*h).y, standingHead - 0.25f) << "rose from the crawl " << second << " s in";
                }
                EXPECT_GT(direction * (LowerBody(*h).x - last), 0.15f) << "second " << second;
                last = LowerBody(*h).x;
            }
            const float crawled = direction * (LowerBody(*h).x - start);
            EXPECT_GT(crawled, 1.0f);
            EXPECT_LT(crawled, 3.1f);
            std::printf("%s %s: crawled %.2f units in 5 s\n", EnumToString(id).c_str(), facingLeft ? "left" : "right",
                        crawled);
            // Stopped, it gets up again.
            Part(*h, "UpperBody").RunAnimCrawl(false);
            EXPECT_FALSE(h->IsCrawling());
            host->RunSeconds(4);
            EXPECT_TRUE(Upright(*h));
            EXPECT_GT(Head(*h).y, standingHead - 0.15f);
        }
    }
}

TEST_F(HumanTest, EveryKindSitsDownAndHoldsTheSeat) {
    for (ObjectID id : kKinds) {
        SCOPED_TRACE(EnumToString(id));
        HumanController* h = PlaceStanding(id);
        ASSERT_NE(h, nullptr);
        const float standingHips = LowerBody(*h).y;
        Part(*h, "LowerBody").RunAnimSit(true);
        EXPECT_TRUE(Part(*h, "HandBack").GetStateAction(ActionObjectType::Sit));
        host->RunSeconds(3);
        // Down on its seat, the back still up, and still there 2 s later.
        const ry::Vec2 seated = Head(*h);
        EXPECT_LT(LowerBody(*h).y, standingHips - 0.5f);
        EXPECT_TRUE(Upright(*h));
        host->RunSeconds(2);
        EXPECT_LT((Head(*h) - seated).Length(), 0.15f);
        EXPECT_TRUE(Upright(*h));
        // Cleared, it stands up again.
        Part(*h, "LowerBody").ClearAnim();
        EXPECT_FALSE(Part(*h, "HandBack").GetStateAction(ActionObjectType::Sit));
    }
}

TEST_F(HumanTest, ADeadHumanFallsLimpWithEveryForceOff) {
    for (ObjectID id : kKinds) {
        SCOPED_TRACE(EnumToString(id));
        HumanController* h = PlaceStanding(id);
        ASSERT_NE(h, nullptr);
        ASSERT_TRUE(Upright(*h));
        h->Dead();
        EXPECT_TRUE(h->IsDied());
        for (ry::ConstantForce* cf : h->gameObject().GetComponentsInChildren<ry::ConstantForce>(true))
            EXPECT_FALSE(cf->enabled());
        host->RunSeconds(4);
        // Slumped: the head no longer held above the hips.
        EXPECT_LT(Head(*h).y - LowerBody(*h).y, 0.4f);
        // Walking a dead human does nothing.
        Part(*h, nullptr).RunAnimWalk(true);
        EXPECT_FALSE(h->IsWalking());
    }
}

TEST_F(HumanTest, ADeadHumansLimbSetSwingingComesToRest) {
    for (ObjectID id : kKinds) {
        SCOPED_TRACE(EnumToString(id));
        HumanController* h = PlaceStanding(id);
        ASSERT_NE(h, nullptr);
        // Pinned by its chest, dead: the arm hangs free of the ground.
        Part(*h, "UpperBody").Pin(true);
        h->Dead();
        host->RunSeconds(3);
        // Knocked: the arm and hand swing from the shoulder.
        for (const char* name : {"ArmFront", "HandFront"})
            h->gameObject().FindRecursive(name)->GetComponent<ry::RigidBody>()->SetAngularVelocity(300);
        host->RunSeconds(3);
        for (const char* name : {"ArmFront", "HandFront"})
            EXPECT_LT(std::fabs(h->gameObject().FindRecursive(name)->GetComponent<ry::RigidBody>()->angularVelocity()), 5)
                << name;
    }
}

TEST_F(HumanTest, HealthShareBelowTheKindsRatioKills) {
    struct Case {
        ObjectID id;
        float share;
        bool dies;
    };
    const Case cases[] = {
        {ObjectID::MetalMan, 0.49f, true},    {ObjectID::MetalMan, 0.51f, false},
        {ObjectID::PlasticMan, 0.74f, true},  {ObjectID::PlasticMan, 0.76f, false},
        {ObjectID::WoodMan, 0.74f, true},     {ObjectID::WoodMan, 0.76f, false},
        {ObjectID::TomatoMan, 0.01f, false},  {ObjectID::TomatoMan, -0.5f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(EnumToString(c.id) + " at " + std::to_string(c.share));
        gm->EnterGame(0);
        host->RunFrames(2);
        HumanController* h = Place(c.id, {0, 3});
        ASSERT_NE(h, nullptr);
        ASSERT_GT(h->MaxHealth(), 0);
        h->SetHealth(h->MaxHealth() * c.share);
        EXPECT_EQ(h->IsDied(), c.dies);
        // The balance targets shrink with the health share (none below zero).
        EXPECT_NEAR(h->TargetForce(BodyType::Foot),
                    h->DefaultForce(BodyType::Foot) * std::clamp(c.share, 0.0f, 1.0f), 1e-3f);
    }
}

}  // namespace
}  // namespace game::testing
