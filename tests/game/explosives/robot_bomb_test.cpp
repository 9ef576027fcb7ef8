// The robot bomb: its health, walking at a target and stopping, exploding on
// touch, and robots side by side setting each other off one at a time.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/render/animator.hpp"
#include "game/explosives/robot_bomb_controller.hpp"
#include "explosive_fixture.hpp"

namespace game {
namespace {

using testing::DamageLog;
using testing::ExplosiveTest;

// Drives robots through damage, walking, touching a quarry and reuse from the pool, reading health
// and walking force directly and explosions through Gone or a witness's log. Switching a robot on
// starts it walking the way it faces; the search then gets time to turn it towards a quarry.
// Quarry both creates the target and installs the search, so a test without it sets no search of
// its own. Tests that walk on real ground let time pass before measuring, while the damage and
// flip tests switch gravity off and mostly check right after the call.
class RobotBombTest : public ExplosiveTest {
protected:
    RobotBombController* Robot(ry::Vec2 at) { return Explosive<RobotBombController>("Items/RobotBomb", at); }

    // The fixture's quarry, and a search that finds the first one within
    // reach along the ground.
    ry::GameObject* Quarry(ry::Vec2 at) {
        // The qualified name is needed because this method hides the fixture's own Quarry; a plain
        // call would recurse without end.
        ry::GameObject* root = ExplosiveTest::Quarry(at);
        // Only the distance along x counts, so the different heights of robot and quarry do not
        // shorten its reach.
        ItemStandIns::Get().findNearestLiveObject = [this](ry::GameObject& from, float range) -> ry::GameObject* {
            for (const auto& l : living)
                if (l && std::fabs(l->position().x - from.position().x) <= range) return l.Get();
            return nullptr;
        };
        return root;
    }
};

TEST_F(RobotBombTest, ItsHealthComesFromTheDataAndItExplodesWhenTheLastOfItIsShotAway) {
    NoGravity();
    RobotBombController* robot = Robot({0, 0});
    ASSERT_NE(robot, nullptr);
    ry::Ref<ry::GameObject> self = &robot->gameObject();
    EXPECT_FLOAT_EQ(robot->Health(), 300);  // para5
    EXPECT_FLOAT_EQ(robot->forceMove, 60);  // para4
    // Five shots of 50 take 300 down to 50, so the sixth lands exactly on zero, which already
    // counts as dead.
    for (int shot = 1; shot <= 5; ++shot) robot->TakeDamage(50, {0, 0}, SourceTakeDamage::Bullet);
    EXPECT_FLOAT_EQ(robot->Health(), 50);
    EXPECT_FALSE(Gone(self)) << "50 left";
    robot->TakeDamage(50, {0, 0}, SourceTakeDamage::Bullet);
    EXPECT_TRUE(Gone(self)) << "none left";

    RobotBombController* second = Robot({3, 0});
    ry::Ref<ry::GameObject> other = &second->gameObject();
    second->SetHealth(0);
    EXPECT_TRUE(Gone(other)) << "setting its health to nothing explodes it too";
}

// A's blast wears B out; B goes off a moment later, outside A's blast, and
// A, already gone, is not caught again. Each explodes once.
TEST_F(RobotBombTest, TwoRobotsSideBySideShotUntilTheirHealthIsGoneExplodeOnceEachOneAfterTheOther) {
    NoGravity();
    RobotBombController* a = Robot({0, 0});
    RobotBombController* b = Robot({0.6f, 0});
    ry::Ref<ry::GameObject> goneA = &a->gameObject(), goneB = &b->gameObject();
    // Midway between the two and equally far from both, so each blast adds one entry.
    DamageLog* witness = Target({0.3f, 1.2f});
    // Shot in turn; B has 100 left when A goes.
    for (int i = 0; i < 5; ++i) {
        // B is hit first in each round, so it has lost its 200 before the fifth shot of 60 brings
        // A from 300 to zero and A's blast reaches it.
        b->TakeDamage(40, {0, 0}, SourceTakeDamage::Bullet);
        a->TakeDamage(60, {0, 0}, SourceTakeDamage::Bullet);
    }
    EXPECT_TRUE(Gone(goneA));
    EXPECT_FALSE(Gone(goneB)) << "not inside A's blast";
    // Its health is used up by the blast, yet it is still standing: its own explosion waits until
    // time runs.
    EXPECT_LE(b->Health(), 0);
    EXPECT_EQ(witness->damage.size(), 1u);
    Run(0.5);
    EXPECT_TRUE(Gone(goneB));
    EXPECT_EQ(witness->damage.size(), 2u);
    Run(1);
    EXPECT_EQ(witness->damage.size(), 2u) << "once each";
}

TEST_F(RobotBombTest, SwitchedOnItWalksAtTheNearestLivingThingWithinNineAndStopsWhenSwitchedOff) {
    struct Case {
        float quarryX;
        float expectedDirection;  // it starts facing right
    };
    // A quarry at -6 is within nine and turns the robot left; one at -10 is out of reach, so it
    // keeps walking right.
    for (Case c : {Case{-6, -1}, Case{-10, 1}}) {
        SCOPED_TRACE(c.quarryX);
        world.Ground(0);
        RobotBombController* robot = Robot({0, 0.4f});
        Quarry({c.quarryX, 0.8f});
        Run(0.3);
        robot->Active();
        EXPECT_TRUE(robot->IsWalking());
        EXPECT_GT(robot->WalkingForce(), 0) << "off it goes the way it faces";
        Run(0.6);
        EXPECT_EQ(robot->WalkingForce() > 0 ? 1.0f : -1.0f, c.expectedDirection);
        EXPECT_EQ(robot->gameObject().localScale().x > 0 ? 1.0f : -1.0f, c.expectedDirection) << "it faces its way";
        const float start = robot->gameObject().position().x;
        Run(1.5);
        // Multiplying by the direction makes progress positive either way: walking from 0 to -1
        // with direction -1 gives 1.
        EXPECT_GT((robot->gameObject().position().x - start) * c.expectedDirection, 0.5f);
        EXPECT_NEAR(ry::WrapAngle(robot->gameObject().rotation()), 0, 10) << "it stays on its feet";
        robot->Deactive();
        EXPECT_FALSE(robot->IsWalking());
        EXPECT_EQ(robot->WalkingForce(), 0);
        ry::GameObject* glow = robot->ledAnimator->gameObject().child(0);
        EXPECT_FALSE(glow->activeSelf()) << "its light goes out";
        // A second to coast to a halt, so that the next second measures standing still and not the
        // last of the walk.
        Run(1);
        const float stopped = robot->gameObject().position().x;
        Run(1);
        EXPECT_NEAR(robot->gameObject().position().x, stopped, 0.02f);
        // Robot and quarry both go, as the search returns the first match in the list and could
        // pick this case's quarry in the next one.
        robot->gameObject().Destroy();
        for (auto& l : living)
            if (l) l->Destroy();
        living.clear();
        Run(0.1);
    }
}

TEST_F(RobotBombTest, ItExplodesWhenItWalksIntoItsTarget) {
    world.Ground(0);
    RobotBombController* robot = Robot({0, 0.4f});
    ry::Ref<ry::GameObject> self = &robot->gameObject();
    Quarry({2, 0.8f});
    robot->Active();
    Run(6);
    EXPECT_TRUE(Gone(self));
}

// Items come back from the pool: a robot that went off walking returns idle
// and whole; cleared, a walking robot stops.
TEST_F(RobotBombTest, BackFromThePoolItStandsIdleWithItsFullHealthAndClearedItStops) {
    NoGravity();
    ry::GameObject* go = SimplePool::Spawn("Items/RobotBomb", {0, 0}, 0);
    auto* robot = go->GetComponent<RobotBombController>();
    robot->Active();
    robot->TakeDamage(1000, {0, 0}, SourceTakeDamage::Bullet);
    ASSERT_FALSE(go->activeSelf());
    ry::GameObject* again = SimplePool::Spawn("Items/RobotBomb", {3, 0}, 0);
    // Getting the same object back is what makes the checks below meaningful: they read the robot
    // that died walking, through the pointer taken before.
    ASSERT_EQ(again, go) << "the same robot, reused";
    EXPECT_FLOAT_EQ(robot->Health(), 300);
    EXPECT_FALSE(robot->IsWalking());
    EXPECT_EQ(robot->WalkingForce(), 0);
    EXPECT_FALSE(robot->GetStateAction(ActionObjectType::Active));
    // Walking again, so that Clear has something to stop.
    robot->Active();
    robot->Clear();
    EXPECT_FALSE(robot->IsWalking());
    EXPECT_EQ(robot->WalkingForce(), 0);
}

TEST_F(RobotBombTest, FlippedWhileWalkingItWalksTheOtherWay) {
    NoGravity();
    RobotBombController* robot = Robot({0, 0});
    robot->Active();
    EXPECT_GT(robot->WalkingForce(), 0);
    robot->Flip();
    EXPECT_LT(robot->WalkingForce(), 0);
    robot->Deactive();
    // Flipping reverses the force of a walking robot, so this makes sure it does not bring one
    // back after switching off.
    robot->Flip();
    EXPECT_EQ(robot->WalkingForce(), 0) << "switched off, flipping starts nothing";
}

}  // namespace
}  // namespace game
