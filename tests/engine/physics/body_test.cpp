/*
 * Checks that a RigidBody and the object it sits on agree about pose, mass, sleep and forces.
 * Edits made on the object travel to the Box2D body when transforms are synced or the world is
 * queried, and each step's result is written back to the object in world space. The fixture
 * supplies the scene, the world and helpers that build boxes and run frames, and the expected
 * speeds show that a frame is one step of 0.02 s. Destroyed components leave only at a flush or at
 * the end of a frame, so tests flush before they look at the result.
 */
#include <cmath>
#include <functional>
#include <limits>

#include "physics_fixture.hpp"
#include "tests/support/assertion_recorder.hpp"

namespace ry::test {
namespace {

using BodyTest = PhysicsTest;

TEST_F(BodyTest, BoxFallsOntoEdgeGroundAndComesToRest) {
    Ground(0);
    GameObject* box = Box("box", {0, 3});
    auto* rb = box->GetComponent<RigidBody>();
    // 150 frames are 3 s. The fall of 2.5 m takes about 0.7 s, which leaves ample time for Box2D's
    // half second of stillness before a body may sleep.
    Frames(150);
    EXPECT_NEAR(box->position().y, 0.5f, 0.02f);  // half its size above the ground
    EXPECT_NEAR(box->rotation(), 0.0f, 0.5f);
    EXPECT_LT(rb->velocity().Length(), 0.01f);
    EXPECT_FALSE(rb->IsAwake()) << "a resting box falls asleep";
}

TEST_F(BodyTest, ChildBodiesWriteBackInWorldSpaceUnderAMovingParent) {
    Ground(0);
    GameObject* head = Box("head", {0, 3});
    // The leg is a child in the scene but has a body of its own. If its pose were written back
    // without allowing for the parent's movement, the parent's fall would be added to its own.
    GameObject* leg = Box("leg", {2, 3}, {1, 1}, head);
    Frames(100);
    // Both fell independently; the child's world pose matches its own body.
    EXPECT_NEAR(head->position().y, 0.5f, 0.02f);
    EXPECT_NEAR(leg->position().y, 0.5f, 0.02f);
    EXPECT_NEAR(leg->position().x, 2.0f, 0.02f);
    EXPECT_NEAR(leg->GetComponent<RigidBody>()->position().x, leg->position().x, 1e-4f);
}

TEST_F(BodyTest, MassIsSetDirectlyAndSurvivesAColliderRebuild) {
    GameObject* box = Box("box", {0, 0}, {2, 1});
    auto* rb = box->GetComponent<RigidBody>();
    rb->SetMass(5);
    EXPECT_NEAR(rb->b2body()->GetMass(), 5.0f, 1e-5f);
    const float inertia = rb->inertia();
    // For the 2 by 1 box this is 5 * 5 / 12, about 2.08. Doubling both sides below gives 5 * (16 +
    // 4) / 12, about 8.33, which is the factor of 4 expected there.
    EXPECT_NEAR(inertia, 5.0f * (4 + 1) / 12.0f, 1e-4f);  // m (w² + h²) / 12
    box->SetLocalScale({2, 2});  // the rebuild recomputes shape mass: ours must win
    // Brings the new scale to the collider without running a step, so only the rebuild can have
    // changed the mass.
    world.SyncTransforms();
    EXPECT_NEAR(rb->b2body()->GetMass(), 5.0f, 1e-5f);
    EXPECT_NEAR(rb->inertia(), inertia * 4, 1e-3f) << "inertia follows the bigger shape";
}

TEST_F(BodyTest, TransformEditsReachTheBodyWhilePaused) {
    GameObject* box = Box("box", {0, 0});
    // With time stopped no step carries the edit over. Nothing is synced by hand between
    // SetPosition and the ray either, so the query has to see the new place by itself.
    Time::SetTimeScale(0);
    Frames(2);
    box->SetPosition({5, 5});
    auto hit = world.Raycast({5, 5}, {1, 0}, 0);  // point test
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->gameObject, box);
    EXPECT_NEAR(box->GetComponent<RigidBody>()->position().x, 5.0f, 1e-5f);
}

TEST_F(BodyTest, InactiveObjectLeavesTheSimulation) {
    GameObject* box = Box("box", {0, 5});
    auto* rb = box->GetComponent<RigidBody>();
    box->SetActive(false);
    EXPECT_FALSE(rb->IsSimulated());
    Frames(10);
    EXPECT_FLOAT_EQ(box->position().y, 5.0f);
    // Leaving the simulation also means leaving queries: the object is still at this point, but
    // its collider must not be found.
    EXPECT_TRUE(world.OverlapPoint({0, 5}).empty());
    box->SetActive(true);
    Frames(10);
    EXPECT_LT(box->position().y, 5.0f);
}

TEST_F(BodyTest, SetBodyTypeInChildrenChangesOnlyActiveBodies) {
    GameObject* root = Box("root", {0, 5});
    GameObject* a = Box("a", {1, 5}, {1, 1}, root);
    GameObject* b = Box("b", {2, 5}, {1, 1}, root);
    // Switched off before the call, so b is passed over and stays Dynamic while the root and a
    // turn Static.
    b->SetActive(false);
    RigidBody::SetBodyTypeInChildren(*root, BodyType::Static);
    EXPECT_EQ(root->GetComponent<RigidBody>()->bodyType(), BodyType::Static);
    EXPECT_EQ(a->GetComponent<RigidBody>()->bodyType(), BodyType::Static);
    EXPECT_EQ(b->GetComponent<RigidBody>()->bodyType(), BodyType::Dynamic);
    Frames(10);
    EXPECT_FLOAT_EQ(a->position().y, 5.0f);
}

TEST_F(BodyTest, ForcesAccumulateIntoTheNextStepOnlyAndImpulsesActAtOnce) {
    world.SetGravity({0, 0});
    GameObject* box = Box("box", {0, 0});
    auto* rb = box->GetComponent<RigidBody>();
    rb->SetMass(2);
    rb->AddForce({10, 0});
    rb->AddForce({10, 0});
    Frames(1);
    // Both forces add up to 20 N, which on 2 kg for 0.02 s gives 0.2 m/s. The second frame must
    // leave it at 0.2: a force that was not cleared after its step would make it 0.4.
    EXPECT_NEAR(rb->velocity().x, 20.0f / 2 * 0.02f, 1e-5f);  // F/m * dt, one step only
    Frames(1);
    EXPECT_NEAR(rb->velocity().x, 0.2f, 1e-5f);
    rb->AddImpulse({0, 4});
    // No frame has run since the impulse: 4 N s on 2 kg changes the speed by 2 m/s at once.
    EXPECT_NEAR(rb->velocity().y, 2.0f, 1e-5f);
    rb->SetAngularVelocity(90);
    EXPECT_NEAR(rb->angularVelocity(), 90.0f, 1e-3f);
    // Our angles are in degrees and Box2D's in radians, so 90 degrees a second must arrive as half
    // of pi.
    EXPECT_NEAR(rb->b2body()->GetAngularVelocity(), kPi / 2, 1e-5f);
}

TEST_F(BodyTest, RemovingABodyHandsItsCollidersToTheBodyAbove) {
    GameObject* root = Box("root", {0, 0});
    GameObject* part = Box("part", {3, 0}, {1, 1}, root);
    auto* partCollider = part->GetComponent<BoxCollider>();
    EXPECT_EQ(partCollider->attachedRigidbody(), part->GetComponent<RigidBody>());
    Destroy(part->GetComponent<RigidBody>());
    // Destroy only marks the body. The collider changes hands when the flush really removes it.
    scene.FlushDestroys();
    EXPECT_EQ(partCollider->attachedRigidbody(), root->GetComponent<RigidBody>());
    // It now moves with the root.
    root->GetComponent<RigidBody>()->SetPosition({0, 10});
    // The part keeps its offset of 3 to the right, so moving the root to a height of 10 takes it
    // to {3, 10}. The root's own box is too narrow to reach that point, so the single hit is the
    // part.
    EXPECT_EQ(world.OverlapPoint({3, 10}).size(), 1u);
}

TEST_F(BodyTest, ReparentedCollidersJoinTheNearestBodyAboveThem) {
    world.SetGravity({0, 0});
    GameObject* part = Box("part", {0, 0});
    auto* partBody = part->GetComponent<RigidBody>();
    GameObject* piece = scene.CreateObject("piece");  // loose: stands on its own
    piece->SetPosition({3, 0});
    auto* pieceCollider = piece->AddComponent<BoxCollider>();
    world.SyncTransforms();
    ASSERT_EQ(pieceCollider->attachedRigidbody(), nullptr);
    // Put on the part (an accessory): it moves with the part from now on.
    piece->SetParent(part, true);
    world.SyncTransforms();
    EXPECT_EQ(pieceCollider->attachedRigidbody(), partBody);
    partBody->SetPosition({0, 10});
    // Checking the new place and the old one together shows the collider moved with the body and
    // left no copy behind.
    EXPECT_EQ(world.OverlapPoint({3, 10}).size(), 1u);
    EXPECT_TRUE(world.OverlapPoint({3, 0}).empty());
    // Taken off again: it stays where it is, on its own.
    piece->SetParent(nullptr, true);
    world.SyncTransforms();
    EXPECT_EQ(pieceCollider->attachedRigidbody(), nullptr);
    // Moves the former parent away again. A piece still tied to it would go back to {3, 0} instead
    // of staying at {3, 10}.
    partBody->SetPosition({0, 0});
    EXPECT_EQ(world.OverlapPoint({3, 10}).size(), 1u);
    // Its own body removed first, then put on the part.
    GameObject* hat = Box("hat", {-3, 0});
    auto* hatCollider = hat->GetComponent<BoxCollider>();
    // Here the body goes while the hat has no parent, so there is no body to hand the collider to.
    // It must find one later, when the hat is put on the part.
    Destroy(hat->GetComponent<RigidBody>());
    scene.FlushDestroys();
    hat->SetParent(part, true);
    world.SyncTransforms();
    EXPECT_EQ(hatCollider->attachedRigidbody(), partBody);
    EXPECT_NEAR(partBody->mass(), 1.0f, 1e-5f) << "the set mass still wins";
}

TEST_F(BodyTest, ConstantForceIsAppliedEveryStepAndKeepsTheBodyAwake) {
    world.SetGravity({0, 0});
    GameObject* box = Box("box", {0, 0});
    auto* cf = box->AddComponent<ConstantForce>();
    cf->force = {1, 0};
    Frames(10);
    auto* rb = box->GetComponent<RigidBody>();
    // 1 N on the default mass of 1 for ten steps of 0.02 s gives 0.2 m/s. It must be added anew at
    // each step, since an ordinary force lasts for one.
    EXPECT_NEAR(rb->velocity().x, 10 * 0.02f, 1e-4f);
    EXPECT_FALSE(rb->b2body()->IsSleepingAllowed());
    cf->SetEnabled(false);
    // Disabling the component has to give back the right to sleep at once, before another frame
    // runs. The speed then stays at 0.2, as there is no gravity and no further push.
    EXPECT_TRUE(rb->b2body()->IsSleepingAllowed());
    Frames(5);
    EXPECT_NEAR(rb->velocity().x, 10 * 0.02f, 1e-4f);
}

TEST_F(BodyTest, EditsWakeASleepingBody) {
    // Each edit game code makes to a resting body must get it simulated again.
    struct Case {
        const char* what;
        void (*edit)(GameObject&);
    };
    // The edits capture nothing, so they fit plain function pointers and receive the fresh box of
    // each round as their argument.
    const Case cases[] = {
        {"mass", [](GameObject& o) { o.GetComponent<RigidBody>()->SetMass(3); }},
        {"linear drag", [](GameObject& o) { o.GetComponent<RigidBody>()->SetLinearDrag(1); }},
        {"angular drag", [](GameObject& o) { o.GetComponent<RigidBody>()->SetAngularDrag(1); }},
        {"collider size", [](GameObject& o) { o.GetComponent<BoxCollider>()->SetSize({1.5f, 1.5f}); }},
        {"collider material", [](GameObject& o) { o.GetComponent<BoxCollider>()->SetMaterial({0, 0.5f}); }},
        {"layer", [](GameObject& o) { o.SetLayer(Layers::NameToLayer("Human3")); }},
        {"scale", [](GameObject& o) { o.SetLocalScale({2, 2}); }},
    };
    Ground(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* box = Box("box", {0, 0.5f});
        auto* rb = box->GetComponent<RigidBody>();
        Frames(100);
        ASSERT_FALSE(rb->IsAwake());
        c.edit(*box);
        // Carries over edits made on the object, such as its scale, without a step. The body must
        // therefore be awake because of the edit, not because something moved it.
        world.SyncTransforms();
        EXPECT_TRUE(rb->IsAwake());
        // The next round puts its box in the same place, so this one must be gone by then or the
        // two would overlap and push each other apart.
        box->Destroy();
        scene.FlushDestroys();
    }
}

// A NaN or infinity from broken game arithmetic is refused where it enters, so
// the body (and every body it would touch) keeps moving normally.
TEST_F(BodyTest, NonFiniteNumbersAreRefusedAndTheBodyCarriesOn) {
    Ground(0);
    GameObject* box = Box("crate", {0, 2});
    auto* rb = box->GetComponent<RigidBody>();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* what;
        std::function<void()> call;
    };
    // Each label is also the start of the message the refusal must give, followed by the object's
    // name, as in: mass of "crate". Changing a message means changing its label here.
    const Case cases[] = {
        {"position", [&] { rb->SetPosition({nan, 1}); }},
        {"rotation", [&] { rb->SetRotation(inf); }},
        {"velocity", [&] { rb->SetVelocity({0, nan}); }},
        {"angular velocity", [&] { rb->SetAngularVelocity(nan); }},
        {"mass", [&] { rb->SetMass(nan); }},
        {"gravity scale", [&] { rb->SetGravityScale(-inf); }},
        {"linear drag", [&] { rb->SetLinearDrag(nan); }},
        {"angular drag", [&] { rb->SetAngularDrag(nan); }},
        {"force", [&] { rb->AddForce({inf, 0}); }},
        {"force point", [&] { rb->AddForceAtPosition({1, 0}, {nan, 0}); }},
        {"relative force", [&] { rb->AddRelativeForce({nan, nan}); }},
        {"torque", [&] { rb->AddTorque(nan); }},
        {"impulse", [&] { rb->AddImpulse({0, inf}); }},
        {"impulse point", [&] { rb->AddImpulseAtPosition({1, 0}, {0, nan}); }},
        {"angular impulse", [&] { rb->AddAngularImpulse(nan); }},
    };
    for (const Case& c : cases) {
        // Made anew for each call, so the count belongs to that call alone. Exactly one report is
        // wanted, even for the relative force with both of its parts broken.
        AssertionRecorder failed;
        c.call();
        EXPECT_EQ(failed.count(), 1) << c.what;
        EXPECT_TRUE(failed.Saw(std::string(c.what) + " of \"crate\"")) << c.what;
    }
    // Run only after all the bad calls, so any value that had slipped through would spoil the
    // fall, the mass or the gravity scale checked below.
    Frames(100);
    EXPECT_NEAR(box->position().y, 0.5f, 0.02f) << "still falls and lands";
    EXPECT_FLOAT_EQ(rb->mass(), 1.0f);
    EXPECT_FLOAT_EQ(rb->gravityScale(), 1.0f);
}

TEST_F(BodyTest, AsleepBodyKeepsThePoseOfTheStepItFellAsleepIn) {
    Ground(0);
    GameObject* box = Box("box", {0, 2}, {1, 1});
    // The tilt makes the box tip and settle over many steps, so its pose keeps changing until
    // shortly before it sleeps.
    box->SetRotation(20);
    auto* rb = box->GetComponent<RigidBody>();
    int frames = 0;
    // The limit of 400 frames, 8 s, turns a body that never sleeps into a failed check instead of
    // an endless loop.
    while (rb->IsAwake() && frames < 400) {
        Frames(1);
        ++frames;
    }
    ASSERT_FALSE(rb->IsAwake());
    // Compared exactly, not within a margin: a write-back that skips bodies which have just fallen
    // asleep would leave the object one step behind.
    EXPECT_EQ(box->position(), rb->position()) << "the last step before sleep was written back";
    EXPECT_NEAR(box->rotation(), rb->rotation(), 1e-4f);
    // The stamp tells whether the transform was written at all, which comparing poses would miss
    // if the same values were written again.
    const uint32_t stamp = box->transformStamp();
    Frames(60);
    EXPECT_EQ(box->transformStamp(), stamp) << "nothing writes a sleeping body's object";
}

TEST_F(BodyTest, ABodyMovedUnderAnotherIsWrittenBackAfterIt) {
    Ground(0);
    // The child exists first, so only a new order puts its parent before it.
    GameObject* child = Box("child", {3, 4});
    GameObject* parent = Box("parent", {0, 6});
    // The spin is what exposes a wrong order. Over the 40 frames below the parent turns about 72
    // degrees, and a child written before it would then be swung around with it.
    parent->GetComponent<RigidBody>()->SetAngularVelocity(90);
    Frames(5);
    child->SetParent(parent);
    for (int i = 0; i < 40; ++i) {
        Frames(1);
        const Vec2 body = child->GetComponent<RigidBody>()->position();
        ASSERT_NEAR(child->position().x, body.x, 1e-4f) << "frame " << i;
        ASSERT_NEAR(child->position().y, body.y, 1e-4f) << "frame " << i;
    }
}

TEST_F(BodyTest, ASleepingChildBodyStaysPutWhileItsParentBodyMoves) {
    Ground(0);
    GameObject* parent = Box("parent", {-4, 8});
    GameObject* child = Box("child", {3, 0.5f});
    auto* childBody = child->GetComponent<RigidBody>();
    // Put to sleep by hand, so it rests from the start and only the parent is moving.
    childBody->Sleep();
    child->SetParent(parent);  // the parent is in the air: it falls, the child rests
    const Vec2 rest = childBody->position();
    // 30 frames are 0.6 s, in which the parent falls about 1.8 m. Its child must be corrected
    // against that fall each frame, although the child's own body is asleep, and the correction
    // must not wake it.
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        ASSERT_FALSE(childBody->IsAwake()) << "frame " << i;
        ASSERT_NEAR(child->position().x, rest.x, 1e-4f) << "frame " << i;
        ASSERT_NEAR(child->position().y, rest.y, 1e-4f) << "frame " << i;
    }
    EXPECT_LT(parent->position().y, 7.0f) << "the parent did fall";
}

}  // namespace
}  // namespace ry::test
