// Joints under torque: breaking by torque, and a soft weld that gives.

#include "physics_fixture.hpp"

namespace ry::test {
namespace {

class JointLoadTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        world.SetGravity({0, 0});
    }
};

TEST_F(JointLoadTest, JointBreaksUnderATorqueAboveItsLimitAndHoldsBelowIt) {
    struct Case {
        const char* joint;
        float breakTorque;
        bool breaks;
    };
    // A constant 10 N m twists the body against its joint.
    const Case cases[] = {{"weld", 5, true}, {"weld", 20, false}, {"hinge at its limit", 5, true},
                          {"hinge at its limit", 20, false}, {"weld", 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.joint << ", break torque " << c.breakTorque);
        GameObject* lever = Box("lever", {0, 0});
        lever->AddComponent<ConstantForce>()->torque = 10;
        auto* log = lever->AddComponent<ContactLog>();
        Joint* joint = nullptr;
        if (std::string_view(c.joint) == "weld") {
            joint = lever->AddComponent<FixedJoint>();
        } else {
            auto* hinge = lever->AddComponent<HingeJoint>();
            hinge->SetUseLimits(true);
            hinge->SetLimits(-5, 0);  // already at the limit the torque pushes against
            joint = hinge;
        }
        joint->SetBreakTorque(c.breakTorque);
        Ref<Joint> ref(joint);
        Frames(30);
        EXPECT_EQ(ref.Get() == nullptr, c.breaks);
        EXPECT_EQ(log->jointsBroken.size(), c.breaks ? 1u : 0u);
        if (c.breaks) {
            EXPECT_GT(lever->GetComponent<RigidBody>()->angularVelocity(), 100.0f) << "spins free";
        } else {
            EXPECT_NEAR(ref->reactionTorque(), -10.0f, 0.1f) << "the joint holds the lever back";
            EXPECT_LT(std::fabs(lever->rotation()), 7.5f);
        }
        lever->Destroy();
        scene.FlushDestroys();
    }
}

TEST_F(JointLoadTest, SoftWeldBendsUnderTorqueByItsStiffnessAndSpringsBack) {
    // Welded to a post, a 1 kg box turned by 1 N m: a rigid weld does not give,
    // a soft one settles where its stiffness (inertia times (2 pi f)^2) balances the torque.
    struct Case {
        float frequency, damping;
    };
    for (Case c : {Case{0, 0}, Case{1, 1}, Case{2, 0.7f}}) {
        SCOPED_TRACE(testing::Message() << "frequency " << c.frequency);
        GameObject* post = Box("post", {0, 0}, {1, 1}, nullptr, BodyType::Static);
        GameObject* box = Box("box", {1, 0});
        box->SetLayer(Layers::NameToLayer("Human1"));
        post->SetLayer(Layers::NameToLayer("Human1"));
        auto* weld = box->AddComponent<FixedJoint>();
        weld->frequency = c.frequency;
        weld->dampingRatio = c.damping;
        weld->SetConnectedBody(post->GetComponent<RigidBody>());
        auto* twist = box->AddComponent<ConstantForce>();
        twist->torque = 1;
        Frames(300);
        auto* rb = box->GetComponent<RigidBody>();
        const float expected =
            c.frequency > 0 ? 1.0f / (rb->inertia() * 4 * kPi * kPi * c.frequency * c.frequency) * kRad2Deg : 0.0f;
        EXPECT_NEAR(box->rotation(), expected, std::max(0.3f, expected * 0.05f));
        EXPECT_NEAR(Distance(weld->worldAnchor(), weld->worldConnectedAnchor()), 0.0f, 0.01f)
            << "the anchor itself stays welded";
        // Let go: it springs back to its rest angle.
        twist->torque = 0;
        Frames(300);
        EXPECT_NEAR(box->rotation(), 0.0f, 0.3f);
        post->Destroy();
        box->Destroy();
        scene.FlushDestroys();
    }
}

}  // namespace
}  // namespace ry::test
