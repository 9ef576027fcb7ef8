/*
 * Checks the reports that touching colliders send to components on their objects: enter, exit,
 * triggers, and the impulses and points inside them. The world keeps one record for each pair of
 * colliders while they touch, found by the contact id in a report, even when the colliders consist
 * of several Box2D fixtures. Handlers run after the step, so they may destroy objects and they see
 * the speeds the solve produced. ContactLog and LandingProbe store what arrives, and the tests
 * compare it with hand calculations of momentum, using steps of 0.02 s.
 */
#include "physics_fixture.hpp"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace ry::test {
namespace {

using ContactTest = PhysicsTest;

TEST_F(ContactTest, BeginAndEndReachTheBodyObjectAndTheTouchedChildCollider) {
    Ground(0);
    GameObject* body = Box("body", {0, 3}, {0.5f, 0.5f});
    GameObject* foot = scene.CreateObject("foot", body);
    // The foot's lowest point is 1.25 below the body's centre and the box's only 0.25, so the foot
    // touches first. It has no body of its own and reports through its parent's.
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
    // Compared with each other and not with 1, so the check still holds if the body rocks and
    // touches more than once.
    EXPECT_EQ(footLog->entered.size(), bodyLog->entered.size());
    ASSERT_FALSE(groundLog->entered.empty());
    EXPECT_EQ(groundLog->entered.front().otherGameObject, body);
    // The same contact seen from the other side: for the ground the normal has to be turned round.
    EXPECT_NEAR(groundLog->entered.front().contacts[0].normal.y, -1.0f, 1e-3f);
    // Lift it away: the end events follow.
    body->GetComponent<RigidBody>()->SetPosition({0, 10});
    // Moving the body away is not enough by itself; the step that follows finds the pair apart and
    // sends the exits.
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
    // A flat box rests on two points that share the load, so only their sum is known: 1 kg * 9.81
    // * 0.02 s, about 0.196 N s.
    const float total = r->normalImpulse[0] + r->normalImpulse[1];
    EXPECT_NEAR(total, 1.0f * 9.81f * 0.02f, 0.01f);
    EXPECT_NEAR(log->entered[0].TotalImpulse().y, 9.81f * 0.02f, 0.03f);
}

// Destroys both partners from inside the handler and then still uses the other body. This relies
// on Destroy only marking objects until the end of the frame.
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
    // These references turn false when their objects are gone, whereas the plain pointers above
    // must not be used after the frames have run.
    Ref<GameObject> ra(a), rb(b);
    Frames(30);
    EXPECT_FALSE(ra);
    EXPECT_FALSE(rb);
    EXPECT_EQ(world.bodyCount(), 0u);
    // More frames with both boxes gone, to show that no contact or body left over from them is
    // still used by a step.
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
    // Destroy waits for the end of the frame, so the exit needs one. Switching b off below needs
    // none: its exit must be there as soon as SetActive returns.
    Frames(1);
    ASSERT_EQ(groundLog->exited.size(), 1u);
    EXPECT_EQ(groundLog->events.back(), "exit ground a");
    b->SetActive(false);
    ASSERT_EQ(groundLog->exited.size(), 2u) << "delivered as soon as the body leaves";
    EXPECT_EQ(groundLog->events.back(), "exit ground b");
    b->SetActive(true);
    Frames(2);
    // a and b once each, and b again after its return. Contacts that ended with the switch-off
    // must begin anew.
    EXPECT_EQ(groundLog->entered.size(), 3u);
    // Disabling just the collider ends its contacts too.
    b->GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_EQ(groundLog->exited.size(), 3u);
}

TEST_F(ContactTest, TriggersGetEnterAndExitButNoCollision) {
    GameObject* zone = scene.CreateObject("zone");
    auto* box = zone->AddComponent<BoxCollider>();
    box->SetSize({4, 4});
    // The zone spans heights from -2 to 2, and the ball starts at 5. In 2 s it falls far below the
    // zone, so both an enter and an exit must have come.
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


// --- one report per collider pair ---------------------------------------------------

// Remembers, at its first enter, the report and the body's velocity right after
// the step (what the impulse of that step produced).
class LandingProbe : public Component {
public:
    void OnCollisionEnter(const Collision& c) override {
        // Counts every enter but keeps only the first report, so a later bounce cannot overwrite
        // the landing that is being measured.
        if (entered++ > 0) return;
        first = c;
        velocityAfter = c.rigidbody ? c.rigidbody->velocity() : Vec2{};
    }
    void OnCollisionExit(const Collision&) override { ++exited; }
    int entered = 0;
    int exited = 0;
    Collision first;
    Vec2 velocityAfter;
};

// Colliders made of several Box2D fixtures, dropped flat from just above the
// ground so that all their touching pieces land in the same step.
struct PieceCase {
    const char* what;
    std::function<void(GameObject& body)> build;
    std::vector<Vec2> ground{{-10, 0}, {10, 0}};  // two segments: the body lands across the seam
};

// Builds its own scene and world for each case, with the clock reset, so nothing of one landing
// carries over into the next.
TEST(PairContactTest, OneBeginAndOneEndWithTheImpulseOfEveryPiece) {
    const PieceCase cases[] = {
        {"capsule limb lying on its side",
         [](GameObject& b) {
             auto* capsule = b.AddComponent<CapsuleCollider>();
             capsule->SetDirection(CapsuleCollider::Direction::Horizontal);
             capsule->SetSize({1.2f, 0.3f});
         }},
        {"concave arch standing on both legs",
         [](GameObject& b) {
             b.AddComponent<PolygonCollider>()->SetPoints({{-0.6f, -0.4f}, {-0.3f, -0.4f}, {-0.3f, 0.1f},
                                                           {0.3f, 0.1f}, {0.3f, -0.4f}, {0.6f, -0.4f},
                                                           {0.6f, 0.4f}, {-0.6f, 0.4f}});
         }},
        {"box across two ground segments",
         [](GameObject& b) { b.AddComponent<BoxCollider>()->SetSize({1.2f, 0.4f}); },
         {{-10, 0}, {0.1f, 0}, {10, 0}}},
    };
    for (const PieceCase& c : cases) {
        SCOPED_TRACE(c.what);
        Time::Reset();
        Scene scene;
        PhysicsWorld world(scene);
        // The landing is then solved in the step's own solve, with gravity in it
        // (a time-of-impact sub-step would take it first, without).
        world.b2world().SetContinuousPhysics(false);
        GameObject* ground = scene.CreateObject("ground");
        ground->AddComponent<EdgeCollider>()->SetPoints(c.ground);
        GameObject* body = scene.CreateObject("body");
        body->SetPosition({0.1f, 0.6f});
        c.build(*body);
        auto* rb = body->AddComponent<RigidBody>();
        // Fixes the mass whatever area the pieces have, so the same 2 kg can be used in the sums
        // below for every shape.
        rb->SetMass(2);
        auto* probe = body->AddComponent<LandingProbe>();
        auto* groundLog = ground->AddComponent<ContactLog>();
        for (int i = 0; i < 120; ++i) scene.Frame(0.02);

        EXPECT_EQ(probe->entered, 1) << "one begin for the pair, whatever the pieces";
        EXPECT_EQ(groundLog->entered.size(), 1u);
        const Collision& first = probe->first;
        // One Box2D contact between two fixtures holds at most two points. Three or more show that
        // the report gathers several of them.
        EXPECT_GE(first.contactCount, 3) << "the points of every landing piece";
        // The ground's impulse in the landing step is what turned the fall round:
        // m (v after - v before) + m g dt.
        const float vBefore = -first.relativeVelocity.y;
        // A fall at 2 m/s that stops dead would need 2 * 2 = 4 N s, plus about 0.39 for gravity
        // during the step.
        const float expected = 2.0f * (probe->velocityAfter.y - vBefore) + 2.0f * 9.81f * 0.02f;
        EXPECT_NEAR(first.TotalImpulse().y, expected, 0.05f * std::fabs(expected) + 0.01f);
        // At rest the pair record carries the whole weight.
        const ContactRecord* r = world.FindContact(first.contactId);
        ASSERT_NE(r, nullptr);
        float held = 0;
        // Adds up every point in the record, since how the weight is shared among the pieces
        // depends on the shape. The whole is about 0.39 N s a step.
        for (int i = 0; i < r->pointCount; ++i) held += r->normalImpulse[static_cast<size_t>(i)];
        EXPECT_NEAR(held, 2.0f * 9.81f * 0.02f, 0.03f);
        // Counts collider pairs and not fixture contacts, so it stays at 1 however many pieces
        // touch.
        EXPECT_EQ(world.contactCount(), 1);

        rb->SetPosition({0, 10});
        scene.Frame(0.02);
        EXPECT_EQ(probe->exited, 1) << "one end when the last piece lets go";
        EXPECT_EQ(groundLog->exited.size(), 1u);
        // The id of an ended pair must find nothing, so whoever keeps one has to expect null.
        EXPECT_EQ(world.FindContact(first.contactId), nullptr);
        EXPECT_EQ(world.contactCount(), 0);
    }
}

TEST_F(ContactTest, ACapsuleFallingThroughATriggerEntersAndLeavesOnce) {
    GameObject* zone = scene.CreateObject("zone");
    auto* box = zone->AddComponent<BoxCollider>();
    box->SetSize({4, 2});
    box->SetTrigger(true);
    auto* zoneLog = zone->AddComponent<ContactLog>();
    GameObject* limb = scene.CreateObject("limb");
    limb->SetPosition({0, 4});
    auto* capsule = limb->AddComponent<CapsuleCollider>();
    // The lying capsule consists of several fixtures that overlap the zone. Their overlaps have to
    // be merged, or each side would hear of the same passage more than once.
    capsule->SetDirection(CapsuleCollider::Direction::Horizontal);
    capsule->SetSize({1.2f, 0.3f});
    limb->AddComponent<RigidBody>();
    auto* limbLog = limb->AddComponent<ContactLog>();
    Frames(100);
    ASSERT_LT(limb->position().y, -3.0f) << "it fell through";
    EXPECT_EQ(zoneLog->triggersEntered.size(), 1u);
    EXPECT_EQ(zoneLog->triggersExited.size(), 1u);
    EXPECT_EQ(limbLog->triggersEntered.size(), 1u);
    EXPECT_EQ(limbLog->triggersExited.size(), 1u);
}


TEST_F(ContactTest, AFastBulletsBeginReportHoldsTheImpactOfItsTimeOfImpactSolve) {
    GameObject* wall = scene.CreateObject("wall");
    wall->SetPosition({5, 0});
    wall->AddComponent<BoxCollider>()->SetSize({0.2f, 4});
    GameObject* bullet = scene.CreateObject("bullet");
    bullet->SetPosition({0, 0});
    bullet->AddComponent<CircleCollider>()->SetRadius(0.05f);
    auto* rb = bullet->AddComponent<RigidBody>();
    rb->SetMass(0.1f);
    // Without gravity the bullet flies level, and its speed changes only when it hits the wall.
    rb->SetGravityScale(0);
    rb->SetBullet(true);
    rb->SetVelocity({80, 0});  // 1.6 m a step: it would pass the wall between two steps
    auto* probe = bullet->AddComponent<LandingProbe>();
    // The bullet meets the wall at x = 4.85. Three steps of 1.6 m bring it to 4.8, so the hit
    // falls in the fourth and five frames are enough.
    Frames(5);
    ASSERT_EQ(probe->entered, 1);
    EXPECT_LT(bullet->position().x, 5.0f) << "stopped at the wall";
    // Mass times the change of speed. The relative velocity is about -80, since the wall stands
    // still, so adding it takes away the speed before the hit: a dead stop gives 0.1 * (0 - 80) =
    // -8 N s.
    const float expected = 0.1f * (probe->velocityAfter.x + probe->first.relativeVelocity.x);
    EXPECT_NEAR(probe->first.TotalImpulse().x, expected, 0.05f * std::fabs(expected));
    EXPECT_LT(probe->first.TotalImpulse().x, -6.0f) << "most of its 8 N s of momentum";
}

}  // namespace
}  // namespace ry::test
