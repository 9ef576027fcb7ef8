// The wheel joint: a sprung axle that lets the wheel turn freely, carries the
// chassis on its spring, drives with its motor the same world way whatever the
// mirroring, and refuses values Box2D would choke on.

#include <cmath>

#include "engine/core/log.hpp"
#include "physics_fixture.hpp"

namespace ry::test {
namespace {

using WheelJointTest = PhysicsTest;

// The pointers are borrowed from the scene. Index 0 is the back wheel and 1 the front, and
// axles[i] is the joint on wheels[i].
struct Car {
    GameObject* chassis;
    GameObject* wheels[2];
    WheelJoint* axles[2];
};

// A 2 x 0.4 chassis on two wheels of radius 0.3, 0.5 below its centre.
Car MakeCar(PhysicsTest& t, Scene& scene, Vec2 at, Vec2 scale = {1, 1}, float frequency = 4) {
    Car car;
    car.chassis = scene.CreateObject("chassis");
    car.chassis->SetPosition(at);
    car.chassis->SetLocalScale(scale);
    car.chassis->AddComponent<BoxCollider>()->SetSize({2, 0.4f});
    car.chassis->AddComponent<RigidBody>()->SetMass(100);
    for (int i = 0; i < 2; ++i) {
        GameObject* w = scene.CreateObject(i ? "front" : "back", car.chassis);
        // With the chassis at y 0.8, as the ground tests place it, a wheel's centre is at 0.8 -
        // 0.5 = 0.3. That is one radius above y = 0, so the car starts neither dropped nor sunk
        // in.
        w->SetLocalPosition({i ? 0.8f : -0.8f, -0.5f});
        w->AddComponent<CircleCollider>()->SetRadius(0.3f);
        w->AddComponent<RigidBody>()->SetMass(10);
        auto* axle = w->AddComponent<WheelJoint>();
        // The joint belongs to the wheel and the chassis is the connected body. A positive
        // translation therefore means the wheel has moved up towards the chassis.
        axle->SetConnectedBody(car.chassis->GetComponent<RigidBody>());
        axle->SetSuspension(frequency, 0.7f);
        axle->SetUseLimits(true);
        axle->SetLimits(-0.15f, 0.15f);
        car.wheels[i] = w;
        car.axles[i] = axle;
    }
    (void)t;
    return car;
}

TEST_F(WheelJointTest, TheChassisRestsOnItsSpringsAndTheWheelsRollWhenPushed) {
    Ground(0);
    Car car = MakeCar(*this, scene, {0, 0.8f});
    Frames(120);
    for (WheelJoint* axle : car.axles) {
        EXPECT_GT(axle->jointTranslation(), 0.005f) << "the load presses the wheel up into the chassis";
        EXPECT_LE(axle->jointTranslation(), 0.15f + 0.01f) << "within its travel";
    }
    EXPECT_NEAR(car.chassis->rotation(), 0, 1) << "level";
    auto* body = car.chassis->GetComponent<RigidBody>();
    // The force is added again before each frame. 600 N on 120 kg (chassis 100, wheels 10 each) is
    // about 5 m/s² before the wheels' spin takes its share.
    for (int i = 0; i < 60; ++i) {
        body->AddForce({600, 0});
        Frames(1);
    }
    EXPECT_GT(body->velocity().x, 2.0f) << "free wheels: the push carries the car";
    const float v = car.wheels[0]->GetComponent<RigidBody>()->velocity().x;
    // Rolling without slip means turning at -v / r. At 3 m/s that is -3 / 0.3 = -10 rad/s, about
    // -573 degrees per second.
    EXPECT_NEAR(car.wheels[0]->GetComponent<RigidBody>()->angularVelocity(), -v / 0.3f * kRad2Deg, 25.0f)
        << "rolling, not sliding: clockwise going right";
}

TEST_F(WheelJointTest, ARigidAxleHoldsTheWheelWhereItWas) {
    Ground(0);
    // Frequency 0 makes the axle rigid. The limits would still allow 0.15 of travel, so staying
    // within 0.01 comes from the axle and not from them.
    Car car = MakeCar(*this, scene, {0, 0.8f}, {1, 1}, 0);
    Frames(120);
    for (WheelJoint* axle : car.axles) EXPECT_NEAR(axle->jointTranslation(), 0, 0.01f);
}

TEST_F(WheelJointTest, TheMotorTurnsTheWheelTheSameWorldWayOnAMirroredChassis) {
    world.SetGravity({0, 0});
    for (Vec2 scale : {Vec2{1, 1}, Vec2{-1, 1}}) {
        SCOPED_TRACE(scale.x);
        Car car = MakeCar(*this, scene, {0, 5}, scale);
        // A static chassis cannot be turned by the motor's reaction, so the wheel's own spin can
        // be compared directly with the motor speed.
        car.chassis->GetComponent<RigidBody>()->SetBodyType(BodyType::Static);
        car.axles[0]->SetMotor(true, 90, 1000);
        Frames(10);
        EXPECT_NEAR(car.wheels[0]->GetComponent<RigidBody>()->angularVelocity(), 90.0f, 1.0f) << "counter-clockwise";
        EXPECT_NEAR(car.axles[0]->jointSpeed(), 90.0f, 1.0f);
        EXPECT_NEAR(car.wheels[1]->GetComponent<RigidBody>()->angularVelocity(), 0.0f, 0.1f);
        // Speed 0 with a small torque is a brake the wheel can be pushed past.
        car.axles[0]->SetMotor(true, 0, 0.5f);
        // As a solid disc the wheel has inertia 0.5 * 10 * 0.3² = 0.45. A torque of 0.5 then takes
        // off about 64 degrees per second each second, so five frames slow it without stopping it.
        car.wheels[0]->GetComponent<RigidBody>()->SetAngularVelocity(360);
        Frames(5);
        const float braked = car.wheels[0]->GetComponent<RigidBody>()->angularVelocity();
        EXPECT_LT(braked, 360);
        EXPECT_GT(braked, 0);
        // Both passes build their car at the same place, so the first has to be gone before the
        // second is made.
        car.chassis->Destroy();
        scene.FlushDestroys();
    }
}

TEST_F(WheelJointTest, ValuesBox2DWouldChokeOnAreRefusedAndTheOldOnesKept) {
    int errors = 0;
    // The sink holds a reference to the local counter, so it must be taken out before this
    // function returns.
    SetLogSink([&](LogLevel level, std::string_view) { errors += level == LogLevel::Error; });
    Car car = MakeCar(*this, scene, {0, 2});
    WheelJoint* axle = car.axles[0];
    axle->SetAngle(NAN);
    // A call is refused as a whole. The 0.5 damping is valid, yet it must not be stored beside the
    // bad frequency, so the ratio read below is still 0.7.
    axle->SetSuspension(-1, 0.5f);
    axle->SetSuspension(NAN, 0.5f);
    axle->SetSuspension(4, INFINITY);
    axle->SetLimits(NAN, 1);
    axle->SetMotor(true, NAN, 10);
    SetLogSink(nullptr);
    EXPECT_EQ(errors, 6);
    EXPECT_FLOAT_EQ(axle->angle(), 0);
    EXPECT_FLOAT_EQ(axle->frequency(), 4);
    EXPECT_FLOAT_EQ(axle->dampingRatio(), 0.7f);
    EXPECT_FLOAT_EQ(axle->lowerTranslation(), -0.15f);
    EXPECT_FALSE(axle->useMotor());
    Frames(10);
    EXPECT_TRUE(std::isfinite(car.wheels[0]->GetComponent<RigidBody>()->position().y));
}

}  // namespace
}  // namespace ry::test
