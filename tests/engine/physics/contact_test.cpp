#include "physics_fixture.hpp"

namespace ry::test {
namespace {

using ContactTest = PhysicsTest;

TEST_F(ContactTest, BeginAndEndReachTheBodyObjectAndTheTouchedChildCollider) {
    Ground(0);
    GameObject* body = Box("body", {0, 3}, {0.5f, 0.5f});
    GameObject* foot = scene.CreateObject("foot", body);
    foot->SetLocalPosition({0, -1});
    foot->SetTag("Foot");
    foot->AddComponent<CircleCollider>()->SetRadius(0.25f);
    auto* bodyLog = body->AddComponent<ContactLog>();
    auto* footLog = foot->AddComponent<ContactLog>();
    auto* groundLog = scene.Find("ground")->AddComponent<ContactLog>();
    Frames(100);
    ASSERT_FALSE(bodyLog->entered.empty());
    const Collision& c = bodyLog->entered.front();
    EXPECT_EQ(c.collider->gameObject().tag(), "Foot") << "the own child collider is identified";
    EXPECT_EQ(c.rigidbody, body->GetComponent<RigidBody>());
    EXPECT_EQ(c.otherGameObject, scene.Find("ground"));
    EXPECT_EQ(c.otherRigidbody, nullptr);
    EXPECT_GE(c.contactCount, 1);
    EXPECT_NEAR(c.contacts[0].normal.y, 1.0f, 1e-3f) << "normal points from the ground to us";
    EXPECT_GT(c.relativeVelocity.Length(), 1.0f) << "approach speed before the solve";
    EXPECT_EQ(footLog->entered.size(), bodyLog->entered.size());
    ASSERT_FALSE(groundLog->entered.empty());
    EXPECT_EQ(groundLog->entered.front().otherGameObject, body);
    EXPECT_NEAR(groundLog->entered.front().contacts[0].normal.y, -1.0f, 1e-3f);
    // Lift it away: the end events follow.
    body->GetComponent<RigidBody>()->SetPosition({0, 10});
    Frames(1);
    EXPECT_EQ(bodyLog->exited.size(), bodyLog->entered.size());
}

TEST_F(ContactTest, SummedImpulseOfARestingBoxIsItsWeightTimesTheStep) {
    Ground(0);
    GameObject* box = Box("box", {0, 0.5f});
    box->GetComponent<RigidBody>()->SetMass(1);
    auto* log = box->AddComponent<ContactLog>();
    Frames(60);
    ASSERT_EQ(log->entered.size(), 1u);
    const ContactRecord* r = world.FindContact(log->entered[0].contactId);
    ASSERT_NE(r, nullptr) << "the pair record lives while it touches";
    EXPECT_EQ(r->pointCount, 2);
    const float total = r->normalImpulse[0] + r->normalImpulse[1];
    EXPECT_NEAR(total, 1.0f * 9.81f * 0.02f, 0.01f);
    EXPECT_NEAR(log->entered[0].TotalImpulse().y, 9.81f * 0.02f, 0.03f);
}

class DestroyOnTouch : public Component {
public:
    void OnCollisionEnter(const Collision& c) override {
        if (!c.otherRigidbody) return;  // the ground
        c.otherGameObject->Destroy();
        gameObject().Destroy();
        c.otherRigidbody->AddImpulse({0, 100});  // still alive until the frame ends
    }
};

TEST_F(ContactTest, DestroyingFromAContactHandlerIsSafe) {
    Ground(0);
    GameObject* a = Box("a", {0, 0.6f});
    GameObject* b = Box("b", {0, 1.8f});
    a->AddComponent<DestroyOnTouch>();
    Ref<GameObject> ra(a), rb(b);
    Frames(30);
    EXPECT_FALSE(ra);
    EXPECT_FALSE(rb);
    EXPECT_EQ(world.bodyCount(), 0u);
    Frames(5);
}

TEST_F(ContactTest, EndEventsFireWhenABodyIsDestroyedOrDisabled) {
    Ground(0);
    auto* groundLog = scene.Find("ground")->AddComponent<ContactLog>();
    GameObject* a = Box("a", {0, 0.5f});
    GameObject* b = Box("b", {3, 0.5f});
    Frames(5);
    ASSERT_EQ(groundLog->entered.size(), 2u);
    a->Destroy();
    Frames(1);
    ASSERT_EQ(groundLog->exited.size(), 1u);
    EXPECT_EQ(groundLog->events.back(), "exit ground a");
    b->SetActive(false);
    ASSERT_EQ(groundLog->exited.size(), 2u) << "delivered as soon as the body leaves";
    EXPECT_EQ(groundLog->events.back(), "exit ground b");
    b->SetActive(true);
    Frames(2);
    EXPECT_EQ(groundLog->entered.size(), 3u);
    // Disabling just the collider ends its contacts too.
    b->GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_EQ(groundLog->exited.size(), 3u);
}

TEST_F(ContactTest, TriggersGetEnterAndExitButNoCollision) {
    GameObject* zone = scene.CreateObject("zone");
    auto* box = zone->AddComponent<BoxCollider>();
    box->SetSize({4, 4});
    box->SetTrigger(true);
    auto* zoneLog = zone->AddComponent<ContactLog>();
    GameObject* ball = scene.CreateObject("ball");
    ball->SetPosition({0, 5});
    ball->AddComponent<CircleCollider>();
    ball->AddComponent<RigidBody>();
    auto* ballLog = ball->AddComponent<ContactLog>();
    Frames(100);
    EXPECT_EQ(zoneLog->triggersEntered.size(), 1u);
    EXPECT_EQ(zoneLog->triggersExited.size(), 1u) << "it fell through";
    EXPECT_EQ(ballLog->triggersEntered.size(), 1u);
    EXPECT_TRUE(zoneLog->entered.empty());
    EXPECT_LT(ball->position().y, -3.0f);
}

}  // namespace
}  // namespace ry::test
