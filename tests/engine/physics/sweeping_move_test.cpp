// Kinematic bodies moved with MovePosition / MoveRotation travel through the
// step instead of jumping, so they push and touch what is in their way.

#include "physics_fixture.hpp"

namespace ry::test {
namespace {

// Checks when a requested move takes effect: a kinematic body in the simulation travels during the
// next step, while a dynamic, static or deactivated one is placed at the call itself. The tests
// build boxes, ask their RigidBody to move, and let Frames run the step that carries pending moves
// out. Gravity is switched off after the base set-up, so a box nobody touches stays exactly where
// it was put.
class SweepingMoveTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        world.SetGravity({0, 0});
    }
};

TEST_F(SweepingMoveTest, KinematicMovePushesABoxInItsWayWhereAJumpPassesThrough) {
    struct Case {
        const char* how;
        void (*move)(RigidBody&, Vec2);
        bool pushes;
    };
    // Both ways end at the same place after each step, so only the contact log and the box's own
    // motion can tell them apart.
    const Case cases[] = {
        {"MovePosition", [](RigidBody& rb, Vec2 to) { rb.MovePosition(to); }, true},
        {"SetPosition", [](RigidBody& rb, Vec2 to) { rb.SetPosition(to); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        GameObject* paddle = Box("paddle", {0, 0}, {0.2f, 2}, nullptr, BodyType::Kinematic);
        // The box spans 3.25 to 3.75. The paddle covers 2.9 to 3.1 after step 3 and 3.9 to 4.1
        // after step 4, so it never overlaps the box at rest; only the travel between can touch
        // it.
        GameObject* box = Box("box", {3.5f, 0}, {0.5f, 0.5f});
        auto* log = box->AddComponent<ContactLog>();
        auto* rb = paddle->GetComponent<RigidBody>();
        // A unit per step: far more than the box is wide.
        for (int step = 1; step <= 8; ++step) {
            c.move(*rb, {static_cast<float>(step), 0});
            Frames(1);
            EXPECT_NEAR(paddle->position().x, static_cast<float>(step), 1e-4f) << "there after the step";
        }
        EXPECT_EQ(rb->velocity(), Vec2{}) << "a move leaves no velocity behind";
        if (c.pushes) {
            EXPECT_FALSE(log->entered.empty()) << "the paddle touched the box";
            EXPECT_GT(box->position().x, paddle->position().x) << "pushed ahead, not jumped";
            EXPECT_GT(box->GetComponent<RigidBody>()->velocity().x, 1.0f);
        } else {
            EXPECT_TRUE(log->entered.empty());
            EXPECT_NEAR(box->position().x, 3.5f, 1e-4f);
        }
        paddle->Destroy();
        box->Destroy();
        // Both objects must be gone before the next case, which builds its own pair in the same
        // world.
        scene.FlushDestroys();
    }
}

TEST_F(SweepingMoveTest, LastMoveBeforeAStepWinsAndTheBodyKeepsItsOwnVelocity) {
    GameObject* lift = Box("lift", {0, 0}, {1, 0.2f}, nullptr, BodyType::Kinematic);
    auto* rb = lift->GetComponent<RigidBody>();
    rb->SetVelocity({0, 1});
    rb->SetAngularVelocity(10);
    rb->MovePosition({5, 5});
    rb->MovePosition({1, 2});
    // 350 and -10 degrees are the same heading. The check for -10 below shows that the body did
    // not turn the long way round.
    rb->MoveRotation(350);  // the short way: ten degrees clockwise
    EXPECT_EQ(lift->position(), Vec2{}) << "nothing moves before the step";
    Frames(1);
    EXPECT_NEAR(lift->position().x, 1.0f, 1e-4f);
    EXPECT_NEAR(lift->position().y, 2.0f, 1e-4f);
    EXPECT_NEAR(lift->rotation(), -10.0f, 1e-3f);
    EXPECT_NEAR(rb->velocity().y, 1.0f, 1e-5f) << "its own velocity again";
    EXPECT_NEAR(rb->angularVelocity(), 10.0f, 1e-3f);
    // No move pending: the next step is its own motion.
    Frames(1);
    // One step lasts 0.02 s, so a velocity of 1 adds 0.02 to the height of 2 that the move
    // reached.
    EXPECT_NEAR(lift->position().y, 2.02f, 1e-4f);
}

TEST_F(SweepingMoveTest, OtherBodiesArePlacedAtOnce) {
    GameObject* crate = Box("crate", {0, 0});
    GameObject* post = Box("post", {0, 3}, {1, 1}, nullptr, BodyType::Static);
    GameObject* stored = Box("stored", {0, -3}, {1, 1}, nullptr, BodyType::Kinematic);
    stored->SetActive(false);  // out of the simulation
    for (GameObject* o : {crate, post, stored}) {
        SCOPED_TRACE(o->name());
        auto* rb = o->GetComponent<RigidBody>();
        rb->MovePosition(o->position() + Vec2{4, 0});
        rb->MoveRotation(30);
        EXPECT_NEAR(o->position().x, 4.0f, 1e-5f);
        EXPECT_NEAR(o->rotation(), 30.0f, 1e-4f);
    }
    stored->SetActive(true);
    Frames(1);
    // Reactivating the body must not bring back its old place or replay the move.
    EXPECT_NEAR(stored->position().x, 4.0f, 1e-5f) << "and stays there";
}

}  // namespace
}  // namespace ry::test
