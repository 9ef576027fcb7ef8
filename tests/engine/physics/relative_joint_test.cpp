// The relative joint holds its connected body at an offset in its own body's
// frame: a gun keeps what it carries in front of it, a finger drags an item.

#include "physics_fixture.hpp"

namespace ry::test {
namespace {

class RelativeJointTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        world.SetGravity({0, 0});
    }

    // A gun held still at `at` carrying a crate on a relative joint.
    RelativeJoint* Carry(Vec2 at, float rotation, Vec2 scale = {1, 1}) {
        gun = Box("gun", at, {1, 0.3f}, nullptr, BodyType::Kinematic);
        gun->SetRotation(rotation);
        gun->SetLocalScale(scale);
        crate = Box("crate", at + Vec2{0, -3}, {0.5f, 0.5f});
        auto* hold = gun->AddComponent<RelativeJoint>();
        hold->SetConnectedBody(crate->GetComponent<RigidBody>());
        hold->SetCorrectionScale(0.3f);
        return hold;
    }

    void Clear() {
        gun->Destroy();
        crate->Destroy();
        scene.FlushDestroys();
    }

    GameObject* gun = nullptr;
    GameObject* crate = nullptr;
};

void ExpectNear(Vec2 actual, Vec2 expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

TEST_F(RelativeJointTest, OffsetHoldsTheConnectedBodyInTheOwnersFrame) {
    struct Case {
        float rotation;
        Vec2 scale;
        Vec2 offset;
        float angularOffset;
        Vec2 expectedFromGun;  // world
    };
    const Case cases[] = {
        {0, {1, 1}, {2, 0}, 0, {2, 0}},
        {90, {1, 1}, {2, 0}, 0, {0, 2}},
        {90, {1, 1}, {2, 0.5f}, 30, {-0.5f, 2}},
        {-135, {1, 1}, {2, 0}, 0, Rotate({2, 0}, -135)},
        // The offset ignores the gun's mirroring: a flipped gun negates it itself.
        {0, {-1, 1}, {2, 0}, 0, {2, 0}},
        {0, {-1, 1}, {-2, 0}, 0, {-2, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "gun turned " << c.rotation << ", scale x " << c.scale.x << ", offset "
                                        << c.offset.x << ", " << c.offset.y);
        const Vec2 at{1, 1};
        RelativeJoint* hold = Carry(at, c.rotation, c.scale);
        hold->SetLinearOffset(c.offset);
        hold->SetAngularOffset(c.angularOffset);
        Frames(150);
        ExpectNear(crate->position(), at + c.expectedFromGun, 0.02f);
        EXPECT_NEAR(DeltaAngle(crate->rotation(), c.rotation + c.angularOffset), 0.0f, 0.5f);
        Clear();
    }
}

TEST_F(RelativeJointTest, AutomaticOffsetKeepsTheCarriedBodyWhereItWasAsTheOwnerTurns) {
    RelativeJoint* hold = Carry({0, 0}, 0);
    EXPECT_NEAR(hold->linearOffset().x, 0.0f, 1e-4f) << "measured before the first build";
    EXPECT_NEAR(hold->linearOffset().y, -3.0f, 1e-4f);
    Frames(5);
    ExpectNear(crate->position(), {0, -3}, 1e-3f);
    // The gun turns a quarter clockwise and moves: the crate, below it, swings round to its left.
    gun->GetComponent<RigidBody>()->SetRotation(-90);
    gun->GetComponent<RigidBody>()->SetPosition({2, 0});
    Frames(150);
    ExpectNear(crate->position(), Vec2{2, 0} + Rotate({0, -3}, -90), 0.02f);
    EXPECT_NEAR(DeltaAngle(crate->rotation(), -90), 0.0f, 0.5f);
}

TEST_F(RelativeJointTest, FingerDragPullsTheItemAlongAndLetsItTurn) {
    // The joint sits on the item; the finger's kinematic body is the connected one.
    GameObject* finger = scene.CreateObject("finger");
    finger->SetPosition({0.3f, 0});
    finger->AddComponent<RigidBody>()->SetBodyType(BodyType::Kinematic);
    GameObject* item = Box("item", {0, 0}, {1, 0.5f});
    item->GetComponent<RigidBody>()->SetAngularDrag(3);  // settles instead of swinging on
    auto* drag = item->AddComponent<RelativeJoint>();
    drag->SetAutoConfigureOffset(true);
    drag->SetCorrectionScale(0.2f);
    drag->SetConnectedBody(finger->GetComponent<RigidBody>());
    drag->SetMaxForce(100000);
    drag->SetMaxTorque(0);
    Frames(2);
    for (Vec2 to : {Vec2{2, 1}, Vec2{-1, 3}}) {
        for (int i = 0; i < 10; ++i) {
            finger->SetPosition(Lerp(finger->position(), to, 0.5f));
            Frames(1);
        }
        Frames(100);
        // The touched point of the item follows the finger, wherever the item turned.
        ExpectNear(item->TransformPoint({0.3f, 0}), to, 0.05f);
    }
    // With gravity the item hangs from the touched point, its +x end up.
    world.SetGravity({0, -9.81f});
    Frames(300);
    EXPECT_NEAR(DeltaAngle(item->rotation(), 90), 0.0f, 3.0f) << "hangs below the finger";
    ExpectNear(item->TransformPoint({0.3f, 0}), {-1, 3}, 0.1f);
}

TEST_F(RelativeJointTest, ABodyHoldingOnToAnImmovableOneStaysSteady) {
    // A light body holding its place and turn three units from a post: a long
    // lever Box2D's solver could not keep still if the light body took it.
    GameObject* post = Box("post", {0, 0}, {1, 1}, nullptr, BodyType::Static);
    GameObject* arm = Box("arm", {-3, 0});
    arm->SetLayer(Layers::NameToLayer("Human1"));
    post->SetLayer(Layers::NameToLayer("Human1"));
    auto* hold = arm->AddComponent<RelativeJoint>();
    hold->SetConnectedBody(post->GetComponent<RigidBody>());
    hold->SetMaxTorque(0);
    Frames(1);
    hold->SetMaxTorque(10000);  // turned on while built: the joint is rebuilt the other way round
    for (Vec2 knock : {Vec2{0, 2}, Vec2{-1, -1}}) {
        arm->GetComponent<RigidBody>()->SetPosition(Vec2{-3, 0} + knock);
        arm->GetComponent<RigidBody>()->SetAngularVelocity(200);
        Frames(150);
        ExpectNear(arm->position(), {-3, 0}, 0.01f);
        EXPECT_NEAR(DeltaAngle(arm->rotation(), 0), 0.0f, 0.5f);
        EXPECT_NEAR(hold->linearOffset().x, 3.0f, 1e-4f) << "the offset reads as it was given";
    }
    // Let go of the turn: it swings about the post, still three units off it.
    hold->SetMaxTorque(0);
    arm->GetComponent<RigidBody>()->SetVelocity({0, 2});
    Frames(100);
    EXPECT_NEAR(Distance(arm->position(), {0, 0}), 3.0f, 0.05f);
    EXPECT_NEAR(Distance(arm->TransformPoint({3, 0}), {0, 0}), 0.0f, 0.05f) << "the post stays at the offset";
}

TEST_F(RelativeJointTest, ReactionIsWhatTheJointPutsOnItsOwnBody) {
    // A crate pulled away by 10 N drags the gun after it; a hanging weight is held up.
    RelativeJoint* hold = Carry({0, 0}, 0);
    crate->AddComponent<ConstantForce>()->force = {10, 0};
    Frames(100);
    EXPECT_NEAR(hold->reactionForce().x, 10.0f, 0.1f);
    EXPECT_NEAR(hold->reactionForce().y, 0.0f, 0.1f);
    Clear();

    world.SetGravity({0, -9.81f});
    GameObject* weight = Box("weight", {0, 5}, {0.5f, 0.5f});
    auto* pin = weight->AddComponent<HingeJoint>();
    pin->SetAnchor({0, 1});
    Frames(30);
    EXPECT_NEAR(pin->reactionForce().y, 9.81f, 0.1f);
}

}  // namespace
}  // namespace ry::test
