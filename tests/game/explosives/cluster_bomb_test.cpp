// The cluster bomb's climb and burst, and its bomblets: upright, harmless in
// their first second, then set off by a touch of the nose or by each other.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/tween/tween_system.hpp"
#include "game/explosives/casing_part.hpp"
#include "game/explosives/cluster_bomb_controller.hpp"
#include "game/explosives/mini_cluster_bomb.hpp"
#include "explosive_fixture.hpp"

namespace game {
namespace {

using testing::ExplosiveTest;

class ClusterBombTest : public ExplosiveTest {
protected:
    void SetUp() override {
        ExplosiveTest::SetUp();
        ItemStandIns::Get().addObjectToList = [this](ry::GameObject& go) { joined.emplace_back(&go); };
    }

    int Joined(bool casing) const {
        int n = 0;
        for (const auto& go : joined) n += go && (go->GetComponent<CasingPart>() != nullptr) == casing;
        return n;
    }

    MiniClusterBomb* Bomblet(ry::Vec2 at) { return Explosive<MiniClusterBomb>("Items/MiniClusterBomb", at); }

    std::vector<ry::Ref<ry::GameObject>> joined;
};

TEST_F(ClusterBombTest, ActivatedOnTheGroundItClimbsFourToFiveUnitsAndBurstsIntoThreePartsAndTwentyUprightBomblets) {
    world.Ground(0);
    auto* bomb = Explosive<ClusterBombController>("Items/ClusterBomb", {0, 0.6f});
    ASSERT_NE(bomb, nullptr);
    ry::Ref<ry::GameObject> self = &bomb->gameObject();
    Run(0.5);
    const float start = bomb->gameObject().position().y;
    EXPECT_FALSE(bomb->goTail->activeSelf());
    bomb->Active();
    EXPECT_TRUE(bomb->goTail->activeSelf());
    EXPECT_GE(bomb->TargetHeightExplosion() - start, 4.0f);
    EXPECT_LE(bomb->TargetHeightExplosion() - start, 5.0f);
    bomb->Active();  // a second press does not raise the target
    double t = 0;
    float highest = start;
    while (!Gone(self) && t < 4) {
        highest = std::max(highest, bomb->gameObject().position().y);
        Run(1.0 / 60);
        t += 1.0 / 60;
    }
    ASSERT_TRUE(Gone(self)) << "it bursts on its own";
    EXPECT_GT(highest - start, 3.9f);
    EXPECT_LT(highest - start, 5.3f);
    EXPECT_EQ(Joined(true), 3) << "three casing parts join the map";
    EXPECT_EQ(Joined(false), 20) << "and twenty bomblets";
    Run(0.6);
    float tilt = 0;
    for (const auto& b : joined) {
        if (!b || b->GetComponent<CasingPart>()) continue;
        // Still jostling each other out of the crowded burst, but upright.
        EXPECT_NEAR(ry::WrapAngle(b->rotation()), 0, 30) << "they fall upright";
        tilt += std::fabs(ry::WrapAngle(b->rotation())) / 20;
        EXPECT_FALSE(b->GetComponent<MiniClusterBomb>()->HasExploded()) << "nothing goes off in the first second";
    }
    EXPECT_LT(tilt, 10) << "on average nearly level";
}

TEST_F(ClusterBombTest, ATiltedBombletTurnsUprightAndStopsSpinning) {
    NoGravity();
    MiniClusterBomb* bomblet = Explosive<MiniClusterBomb>("Items/MiniClusterBomb", {0, 0}, 70);
    auto* body = bomblet->gameObject().GetComponent<ry::RigidBody>();
    body->SetAngularVelocity(400);
    Run(1);
    EXPECT_NEAR(ry::WrapAngle(bomblet->gameObject().rotation()), 0, 1);
    EXPECT_NEAR(body->angularVelocity(), 0, 1e-3);
}

TEST_F(ClusterBombTest, ANoseHitAbove100BurstsItAndASofterOneDoesNot) {
    struct Case {
        float drop;  // nose down, from this far above the ground
        bool bursts;
    };
    for (Case c : {Case{0.02f, false}, Case{2.0f, true}}) {
        SCOPED_TRACE(c.drop);
        joined.clear();
        world.Ground(0);
        auto* bomb = Explosive<ClusterBombController>("Items/ClusterBomb", {0, 0.62f + c.drop}, 180);
        ry::Ref<ry::GameObject> self = &bomb->gameObject();
        Run(1.5);
        EXPECT_EQ(Gone(self), c.bursts);
        EXPECT_EQ(Joined(false), c.bursts ? 20 : 0);
        if (self) self->Destroy();
        Run(0.1);
    }
}

TEST_F(ClusterBombTest, ABombletCannotExplodeInItsFirstSecondButCanAfterIt) {
    struct Case {
        float height;  // dropped nose first from here
        bool explodes;
    };
    // From 1 unit it lands at about 0.45 s, from 8 at about 1.3 s: both hard.
    for (Case c : {Case{1.0f, false}, Case{8.0f, true}}) {
        SCOPED_TRACE(c.height);
        world.Ground(0);
        MiniClusterBomb* bomblet = Bomblet({0, 0.1f + c.height});
        ASSERT_NE(bomblet, nullptr);
        ry::Ref<ry::GameObject> self = &bomblet->gameObject();
        EXPECT_TRUE(bomblet->IsImmortal());
        bomblet->TakeDamage(100, bomblet->gameObject().position(), SourceTakeDamage::Explosion);
        Run(0.5);
        EXPECT_FALSE(Gone(self)) << "a blast in its first second does not set it off";
        Run(1.5);
        EXPECT_EQ(Gone(self), c.explodes);
        if (!c.explodes) {
            EXPECT_FALSE(bomblet->IsImmortal());
            bomblet->gameObject().Destroy();
        }
        Run(0.1);
    }
}

TEST_F(ClusterBombTest, TwentyBombletsSetEachOtherOffInAChainWithoutACrash) {
    world.Ground(0);
    std::vector<ry::Ref<ry::GameObject>> bomblets;
    for (int i = 0; i < 20; ++i) bomblets.emplace_back(&Bomblet({-1.3f + 0.13f * i, 0.12f})->gameObject());
    Run(1.2);
    for (const auto& b : bomblets) ASSERT_FALSE(Gone(b)) << "resting, they wait";
    bomblets.front()->GetComponent<MiniClusterBomb>()->Explosion();
    Run(3);
    int left = 0;
    for (const auto& b : bomblets) left += !Gone(b);
    EXPECT_EQ(left, 0) << "the chain reaches every one";
}

// The second of safety is the bomblet's own timer: cleared early, the bomblet
// leaves nothing behind to fire later, and back on the map it is safe again
// for a whole second.
TEST_F(ClusterBombTest, ABombletsSafetyTimerGoesWithItAndStartsAgainWhenItComesBack) {
    NoGravity();
    auto& tweens = ry::Tweens::Of(world.scene());
    const size_t before = tweens.ActiveCount();
    MiniClusterBomb* bomblet = Bomblet({0, 0});
    EXPECT_EQ(tweens.ActiveCount(), before + 1);
    Run(0.5);
    bomblet->gameObject().SetActive(false);
    Run(1.0 / 60);
    EXPECT_EQ(tweens.ActiveCount(), before) << "the timer stops with it";
    Run(1);
    bomblet->gameObject().SetActive(true);
    EXPECT_TRUE(bomblet->IsImmortal());
    Run(0.9);
    EXPECT_TRUE(bomblet->IsImmortal());
    Run(0.2);
    EXPECT_FALSE(bomblet->IsImmortal());
    MiniClusterBomb* cleared = Bomblet({2, 0});
    Run(0.3);
    cleared->gameObject().Destroy();
    Run(1.5);  // under the sanitizers a timer outliving it would be caught here
    EXPECT_EQ(tweens.ActiveCount(), before);
}

}  // namespace
}  // namespace game
