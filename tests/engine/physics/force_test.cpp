// Forces on bodies: constant forces in world and body axes and their torque,
// forces at a point, and gravity scale.

#include "physics_fixture.hpp"

namespace ry::test {
namespace {

class ForceTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        world.SetGravity({0, 0});
    }
};

constexpr float kStep = 0.02f;

TEST_F(ForceTest, ConstantRelativeForceFollowsTheBodysTurnButNotItsMirroring) {
    struct Case {
        float rotation;
        Vec2 scale;
        Vec2 expectedDirection;
    };
    const Case cases[] = {
        {0, {1, 1}, {1, 0}},
        {90, {1, 1}, {0, 1}},
        {-135, {1, 1}, Rotate({1, 0}, -135)},
        // Code that flips an object flips its forces too.
        {0, {-1, 1}, {1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "turned " << c.rotation << ", scale x " << c.scale.x);
        GameObject* rocket = Box("rocket", {0, 0});
        rocket->SetRotation(c.rotation);
        rocket->SetLocalScale(c.scale);
        auto* rb = rocket->GetComponent<RigidBody>();
        rb->SetMass(2);
        rb->SetAngularDrag(0);
        auto* cf = rocket->AddComponent<ConstantForce>();
        cf->relativeForce = {4, 0};
        cf->force = {0, -1};
        Frames(10);
        // 4 N along the body's +x and 1 N down, on 2 kg, for ten steps.
        const Vec2 expected = (c.expectedDirection * 4 + Vec2{0, -1}) * (10 * kStep / 2);
        EXPECT_NEAR(rb->velocity().x, expected.x, 1e-4f);
        EXPECT_NEAR(rb->velocity().y, expected.y, 1e-4f);
        EXPECT_NEAR(rb->angularVelocity(), 0.0f, 1e-4f);
        rocket->Destroy();
        scene.FlushDestroys();
    }
}

TEST_F(ForceTest, ConstantTorqueSpinsTheBodyAndTheRelativeForceTurnsWithIt) {
    GameObject* wheel = Box("wheel", {0, 0});
    auto* rb = wheel->GetComponent<RigidBody>();
    rb->SetAngularDrag(0);
    auto* cf = wheel->AddComponent<ConstantForce>();
    cf->torque = 0.5f;
    Frames(10);
    EXPECT_NEAR(rb->angularVelocity(), 0.5f / rb->inertia() * 10 * kStep * kRad2Deg, 1e-2f);
    // Spinning with a push along its own +x, it gains nothing over a whole turn
    // (a world push would have given it 1 m/s).
    cf->torque = 0;
    rb->SetAngularVelocity(360);
    rb->SetVelocity({});
    cf->relativeForce = {1, 0};
    Frames(50);
    EXPECT_LT(rb->velocity().Length(), 0.03f);
    // Kinematic bodies ignore constant forces.
    rb->SetBodyType(BodyType::Kinematic);
    rb->SetAngularVelocity(0);
    rb->SetVelocity({});
    Frames(5);
    EXPECT_EQ(rb->velocity(), Vec2{});
    EXPECT_FLOAT_EQ(rb->angularVelocity(), 0.0f);
}

TEST_F(ForceTest, ForceAtAPointPushesAndTurnsByItsLever) {
    struct Case {
        const char* what;
        void (*push)(RigidBody&);
        Vec2 velocity;  // after one step
        float turn;     // torque (N m) the push put on the body for one step
    };
    const Case cases[] = {
        {"force at the centre", [](RigidBody& rb) { rb.AddForceAtPosition({0, 10}, {0, 0}); }, {0, 10 * kStep / 2}, 0},
        {"force half a unit right", [](RigidBody& rb) { rb.AddForceAtPosition({0, 10}, {0.5f, 0}); },
         {0, 10 * kStep / 2}, 5},
        {"force half a unit left", [](RigidBody& rb) { rb.AddForceAtPosition({0, 10}, {-0.5f, 0}); },
         {0, 10 * kStep / 2}, -5},
        {"impulse at a point", [](RigidBody& rb) { rb.AddImpulseAtPosition({0, 10 * kStep}, {0.5f, 0}); },
         {0, 10 * kStep / 2}, 5},
        {"torque", [](RigidBody& rb) { rb.AddTorque(5); }, {0, 0}, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* plank = Box("plank", {0, 0}, {2, 0.2f});
        auto* rb = plank->GetComponent<RigidBody>();
        rb->SetMass(2);
        rb->SetAngularDrag(0);
        c.push(*rb);
        Frames(1);
        EXPECT_NEAR(rb->velocity().x, c.velocity.x, 1e-5f);
        EXPECT_NEAR(rb->velocity().y, c.velocity.y, 1e-5f);
        EXPECT_NEAR(rb->angularVelocity(), c.turn / rb->inertia() * kStep * kRad2Deg, 1e-2f);
        plank->Destroy();
        scene.FlushDestroys();
    }
}

TEST_F(ForceTest, GravityScaleScalesTheFallAndReachesASleepingBody) {
    world.SetGravity({0, -10});
    for (float scale : {1.0f, 0.0f, 0.5f, 2.0f, -1.0f}) {
        SCOPED_TRACE(scale);
        GameObject* box = Box("box", {0, 0});
        auto* rb = box->GetComponent<RigidBody>();
        rb->SetGravityScale(scale);
        Frames(10);
        EXPECT_NEAR(rb->velocity().y, -10 * scale * 10 * kStep, 1e-4f);
        box->Destroy();
        scene.FlushDestroys();
    }
    // A body resting on the ground that loses its weight, then gets it back negative, floats off.
    Ground(0);
    GameObject* crate = Box("crate", {0, 0.5f});
    Frames(200);
    auto* rb = crate->GetComponent<RigidBody>();
    ASSERT_FALSE(rb->IsAwake());
    rb->SetGravityScale(-0.5f);
    Frames(20);
    EXPECT_GT(crate->position().y, 0.6f);
}

TEST_F(ForceTest, PendingForceGathersTheForcesOfOneStepAndStartsAfreshAfterIt) {
    GameObject* box = Box("box", {0, 0});
    auto* rb = box->GetComponent<RigidBody>();
    EXPECT_EQ(rb->pendingForce(), (Vec2{0, 0}));
    rb->AddForce({3, 0});
    rb->AddForceAtPosition({0, 2}, {0.5f, 0});
    rb->AddRelativeForce({1, 0});
    EXPECT_EQ(rb->pendingForce(), (Vec2{4, 2}));
    Frames(1);  // the step uses them
    EXPECT_EQ(rb->pendingForce(), (Vec2{0, 0}));
    rb->AddForce({-1, 0});
    EXPECT_EQ(rb->pendingForce(), (Vec2{-1, 0}));
}

}  // namespace
}  // namespace ry::test
