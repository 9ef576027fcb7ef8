// Automatic joint values (connected anchor, distance, rest angle) are measured
// once, at the first build, and read correctly before it.

#include <functional>

#include "physics_fixture.hpp"

namespace ry::test {
namespace {

// Gravity is off, so a body leaves the pose a test gives it only when a joint or a contact moves
// it.
class JointMeasurementTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        world.SetGravity({0, 0});
    }
    // The time scale is shared by the whole process, and a failed ASSERT can leave a test while it
    // is still 0.
    void TearDown() override { Time::Reset(); }
};

// Signed turn from a to b in degrees: with a at 0 and b at 60 it gives 60.
float TurnOf(const GameObject& a, const GameObject& b) { return DeltaAngle(a.rotation(), b.rotation()); }

// A joint is built, switched off, its object moved away from where the joint
// holds it, switched on again (optionally told to measure anew) and simulated.
struct OffWhileMovedCase {
    const char* what;
    // Everything built must hang under root, since destroying root is the only cleanup between
    // cases.
    std::function<Joint*(GameObject& root)> build;
    std::function<void()> moveWhileOff;
    // How far the result is from the first pose and from the moved one
    // (world units or degrees).
    std::function<float()> offFirst;
    std::function<float()> offMoved;
    // Applies to offFirst or offMoved, whichever the pass checks.
    float tolerance;
};

TEST_F(JointMeasurementTest, AutomaticValuesSurviveDisableAndEnableUntilReconfigured) {
    // The lambdas capture these three by reference. Each build sets them anew before the other
    // callbacks read them; the last two cases leave a alone and never use it.
    GameObject *a = nullptr, *b = nullptr;
    Joint* joint = nullptr;
    const OffWhileMovedCase cases[] = {
        {"elastic enabled while stretched",
         [&](GameObject& root) -> Joint* {
             a = Box("anchor", {0, 0}, {0.5f, 0.5f}, &root, BodyType::Static);
             b = Box("weight", {0, -2}, {0.5f, 0.5f}, &root);
             auto* spring = b->AddComponent<SpringJoint>();
             spring->SetConnectedBody(a->GetComponent<RigidBody>());
             // The length measured at the first build is 2. Moved to y = -4 the spring is
             // stretched to 4, so it pulls the weight back to -2, unless it is reconfigured and
             // takes 4 as its new length.
             spring->SetSpring(1.5f, 1);
             return spring;
         },
         [&] { b->GetComponent<RigidBody>()->SetPosition({0, -4}); },
         [&] { return std::fabs(b->position().y + 2); }, [&] { return std::fabs(b->position().y + 4); }, 0.1f},
        {"limb turned 60 degrees while its hinge was off",
         [&](GameObject& root) -> Joint* {
             a = Box("upper", {0, 0}, {1, 0.2f}, &root, BodyType::Static);
             b = Box("limb", {1, 0}, {1, 0.2f}, &root);
             auto* hinge = b->AddComponent<HingeJoint>();
             hinge->SetAnchor({-0.5f, 0});
             hinge->SetConnectedBody(a->GetComponent<RigidBody>());
             hinge->SetUseLimits(true);
             // Limits count from the measured rest angle: around 0 after the first build, around
             // 60 once the turned limb is measured again.
             hinge->SetLimits(-10, 10);
             return hinge;
         },
         [&] {
             // Turned about the pivot, so only the angle is off.
             b->SetPositionAndRotation(Vec2{0.5f, 0} + Rotate({0.5f, 0}, 60), 60);
         },
         // Held by its old limits: back at the upper one (with Box2D's slop).
         [&] { return std::max(0.0f, std::fabs(TurnOf(*a, *b)) - 10.0f); },
         [&] { return std::fabs(TurnOf(*a, *b) - 60); }, 2.5f},
        {"world hinge moved away from its pin",
         [&](GameObject& root) -> Joint* {
             b = Box("pendulum", {0, 0}, {0.5f, 0.5f}, &root);
             auto* hinge = b->AddComponent<HingeJoint>();
             // With no connected body the other end is a world point, measured here as (0, 1).
             // Moving the body to x = 2 puts its own anchor at (2, 1), which is where a new
             // measurement would pin it.
             hinge->SetAnchor({0, 1});
             return hinge;
         },
         [&] { b->GetComponent<RigidBody>()->SetPosition({2, 0}); },
         [&] { return Distance(joint->worldAnchor(), {0, 1}); },
         [&] { return Distance(joint->worldAnchor(), {2, 1}); }, 0.05f},
        {"slider turned while off",
         [&](GameObject& root) -> Joint* {
             b = Box("carriage", {0, 0}, {0.5f, 0.5f}, &root);
             // A slider also holds its body's angle, so the rest angle of 0 from the first build
             // must turn the carriage back from 60 degrees.
             return b->AddComponent<SliderJoint>();
         },
         [&] { b->GetComponent<RigidBody>()->SetRotation(60); },
         [&] { return std::fabs(DeltaAngle(b->rotation(), 0)); },
         [&] { return std::fabs(DeltaAngle(b->rotation(), 60)); }, 1.0f},
    };
    // Each pass builds its cases from scratch, so the reconfigured runs inherit nothing from the
    // plain ones.
    for (bool reconfigure : {false, true}) {
        for (const OffWhileMovedCase& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (reconfigure ? ", then reconfigured" : ""));
            GameObject* root = scene.CreateObject("case");
            joint = c.build(*root);
            // The first build has to happen before the joint is switched off, or there would be no
            // earlier measurement to keep.
            Frames(5);
            joint->SetEnabled(false);
            c.moveWhileOff();
            // One frame passes with the joint off, so the world takes in the moved pose while
            // nothing pulls the body back.
            Frames(1);
            joint->SetEnabled(true);
            // Must come before the next frames: once they run, the joint would already be dragging
            // the body towards its old values.
            if (reconfigure) joint->Reconfigure();
            Frames(100);
            if (reconfigure) {
                EXPECT_LT(c.offMoved(), c.tolerance) << "measured again where it was moved";
            } else {
                EXPECT_LT(c.offFirst(), c.tolerance) << "held by the values of its first build";
            }
            // All cases sit around the origin, so the old bodies must be gone before the next
            // build or they would collide with the new ones.
            root->Destroy();
            scene.FlushDestroys();
        }
    }
}

// Reads its joint's anchors in its first-run hook, as body parts do to record
// where each joint sits in their textures.
class AnchorReader : public Component {
public:
    // Set by the test after AddComponent and before the first frame, because Start dereferences
    // it.
    Joint* joint = nullptr;
    Vec2 connected, worldAnchor, worldConnected;
    // Keeps copies, so the test later compares what could be read at this moment and not what the
    // joint reports after its build.
    void Start() override {
        connected = joint->connectedAnchor();
        worldAnchor = joint->worldAnchor();
        worldConnected = joint->worldConnectedAnchor();
    }
};

void ExpectNear(Vec2 actual, Vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
}

TEST_F(JointMeasurementTest, AnchorsReadRightFromTheStartHookEvenWithTimeStopped) {
    struct Case {
        const char* what;
        std::function<Joint*()> build;
        Vec2 connected, worldAnchor, worldConnected;
    };
    const Case cases[] = {
        {"hinge to a turned body, automatic connected anchor",
         [&]() -> Joint* {
             GameObject* upper = Box("upper", {2, 1});
             upper->SetRotation(90);
             GameObject* limb = Box("limb", {3, 1});
             auto* hinge = limb->AddComponent<HingeJoint>();
             hinge->SetAnchor({-0.5f, 0});
             // The limb's anchor lies at world (2.5, 1), half a unit right of the upper body's
             // centre. Seen from that body, turned by 90 degrees, the offset (0.5, 0) becomes (0,
             // -0.5).
             hinge->SetConnectedBody(upper->GetComponent<RigidBody>());
             return hinge;
         },
         {0, -0.5f}, {2.5f, 1}, {2.5f, 1}},
        {"world hinge on a mirrored, stretched object",
         [&]() -> Joint* {
             GameObject* o = Box("flag", {5, 5});
             o->SetLocalScale({-2, 1});
             auto* hinge = o->AddComponent<HingeJoint>();
             // The scale of -2 turns the anchor (1, 0) into a world offset of (-2, 0), so it lies
             // at (3, 5). The connected anchor is the same point, as the other end is the world.
             hinge->SetAnchor({1, 0});
             return hinge;
         },
         {3, 5}, {3, 5}, {3, 5}},
        {"rope with a given connected anchor on a scaled body",
         [&]() -> Joint* {
             GameObject* post = Box("post", {0, 0});
             post->SetLocalScale({2, 2});
             GameObject* load = Box("load", {0, -3});
             auto* rope = load->AddComponent<DistanceJoint>();
             rope->SetConnectedBody(post->GetComponent<RigidBody>());
             // A given anchor reads back unchanged in the post's own units; only the world value
             // is scaled, from 0.5 to 1.
             rope->SetConnectedAnchor({0.5f, 0});
             return rope;
         },
         {0.5f, 0}, {0, -3}, {1, 0}},
        {"world pin",
         [&]() -> Joint* {
             GameObject* o = Box("pinned", {-4, 2});
             auto* pin = o->AddComponent<FixedJoint>();
             pin->SetAnchor({0.25f, 0});
             return pin;
         },
         {-3.75f, 2}, {-3.75f, 2}, {-3.75f, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Has to precede the build: frames still run Start while time stands still, but no joint
        // is built, so the hook reads values worked out from the poses alone.
        Time::SetTimeScale(0);
        Joint* joint = c.build();
        auto* reader = joint->gameObject().AddComponent<AnchorReader>();
        reader->joint = joint;
        Frames(2);
        // Without this check, a Start that never ran would show up only as wrong anchor values.
        ASSERT_TRUE(reader->IsStarted());
        EXPECT_EQ(joint->b2joint(), nullptr) << "time stands still: nothing built yet";
        ExpectNear(reader->connected, c.connected, "connected anchor");
        ExpectNear(reader->worldAnchor, c.worldAnchor, "world anchor");
        ExpectNear(reader->worldConnected, c.worldConnected, "world connected anchor");
        // The build measures the same values.
        Time::SetTimeScale(1);
        // Builds the joint without stepping the simulation, so the bodies are still exactly where
        // the expected values were worked out.
        world.SyncTransforms();
        ASSERT_NE(joint->b2joint(), nullptr);
        ExpectNear(joint->connectedAnchor(), c.connected, "connected anchor once built");
        ExpectNear(joint->worldConnectedAnchor(), c.worldConnected, "world connected anchor once built");
    }
}

TEST_F(JointMeasurementTest, AutomaticDistanceReadsItsMeasureBeforeTheBuild) {
    GameObject* post = Box("post", {0, 0}, {1, 1}, nullptr, BodyType::Static);
    // Placed at (3, 4) from the post's centre, which makes the spring's length 5.
    GameObject* load = Box("load", {3, 4});
    auto* spring = load->AddComponent<SpringJoint>();
    spring->SetConnectedBody(post->GetComponent<RigidBody>());
    auto* rope = load->AddComponent<DistanceJoint>();
    rope->SetConnectedBody(post->GetComponent<RigidBody>());
    // Lifts the rope's end to (3, 5), so its length is the square root of 34, about 5.83, and
    // differs from the spring's although both join the same bodies.
    rope->SetAnchor({0, 1});
    // No frame has run yet, so both distances come from the current poses.
    EXPECT_NEAR(spring->distance(), 5.0f, 1e-4f);
    EXPECT_NEAR(rope->distance(), Distance({3, 5}, {0, 0}), 1e-4f);
    // Both joints are built at their measured lengths and gravity is off, so nothing moves and the
    // spring must still read 5.
    Frames(1);
    EXPECT_NEAR(spring->distance(), 5.0f, 1e-4f);
    // A given distance is just that.
    spring->SetDistance(2);
    // The given value replaces the measured 5 at once, without another frame, though the bodies
    // are still 5 apart.
    EXPECT_FLOAT_EQ(spring->distance(), 2.0f);
}

}  // namespace
}  // namespace ry::test
