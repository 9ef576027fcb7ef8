// A human's parts: health opens the hinge and weakens it until the limb comes
// off (killing the human unless it was a hand), a pause that left a joint
// stretched tears it, and a human grabbed and let go in mid-air lets its head
// pull fade until it lands.

#include <cmath>
#include <functional>

#include "engine/physics/constant_force.hpp"
#include "engine/physics/joints.hpp"
#include "engine/physics/layers.hpp"
#include "engine/physics/rigid_body.hpp"
#include "game/characters/base_body_part_controller.hpp"
#include "game/core/game_events.hpp"
#include "tests/game/characters/human_fixture.hpp"

namespace game::testing {
namespace {

class BodyPartTest : public HumanTest {
protected:
    HumanController* Standing(ObjectID id) {
        HumanController* h = Place(id, {0, 3});
        if (h) host->RunSeconds(3);
        return h;
    }
};

TEST_F(BodyPartTest, HealthOpensTheHingeLimitsAndWeakensTheJointMirroredWhenFacingLeft) {
    HumanController* h = Standing(ObjectID::MetalMan);
    ASSERT_NE(h, nullptr);
    BaseBodyPartController& knee = Part(*h, "LowerLegFront");
    ry::HingeJoint* hinge = knee.Hinge();
    ASSERT_NE(hinge, nullptr);
    // Template limits -140 / 0 at full health; at zero health the range is
    // widened to 180 either side of its middle (-70).
    EXPECT_FLOAT_EQ(hinge->lowerAngle(), -140);
    EXPECT_FLOAT_EQ(hinge->upperAngle(), 0);
    const float fullBreak = hinge->breakForce();
    EXPECT_GT(fullBreak, 0);
    knee.SetHealth(knee.Health() / 2);
    EXPECT_FLOAT_EQ(hinge->lowerAngle(), (-140 + -250) / 2.0f);
    EXPECT_FLOAT_EQ(hinge->upperAngle(), (0 + 110) / 2.0f);
    EXPECT_FLOAT_EQ(hinge->breakForce(), fullBreak / 2);
    // Turned round, the limits are mirrored: (lower, upper) -> (-upper, -lower).
    Part(*h, "UpperBody").Flip();
    EXPECT_FLOAT_EQ(hinge->lowerAngle(), -55);
    EXPECT_FLOAT_EQ(hinge->upperAngle(), 195);
    // Turning back gives the unmirrored limits again, not a double flip.
    Part(*h, "UpperBody").Flip();
    EXPECT_FLOAT_EQ(hinge->lowerAngle(), -195);
    EXPECT_FLOAT_EQ(hinge->upperAngle(), 55);
}

TEST_F(BodyPartTest, APartAtZeroHealthLosesItsLimbAndTheHumanDiesUnlessItWasAHand) {
    struct Case {
        const char* part;
        const char* parent;  // what the part hangs on
        bool dies;
    };
    const Case cases[] = {
        {"HandFront", "ArmFront", false},
        {"LowerLegBack", "UpperLegBack", true},
        {"ArmBack", "UpperBody", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.part);
        gm->EnterGame(0);
        host->RunFrames(2);
        HumanController* h = Standing(ObjectID::MetalMan);
        ASSERT_NE(h, nullptr);
        BaseBodyPartController& part = Part(*h, c.part);
        part.SetHealth(0);
        EXPECT_FLOAT_EQ(part.Hinge()->breakForce(), 0);
        host->RunFrames(3);  // the first pull breaks it
        EXPECT_EQ(part.Hinge(), nullptr);
        EXPECT_EQ(part.gameObject().GetComponent<ry::ConstantForce>(), nullptr);
        EXPECT_EQ(h->gameObject().FindRecursive(c.parent)->GetComponent<ry::ConstantForce>(), nullptr);
        EXPECT_TRUE(h->IsBreakedPart());
        EXPECT_EQ(h->IsDied(), c.dies);
        // Whatever is left keeps working without the lost forces.
        Part(*h, "UpperBody").RunAnimWalk(true);
        host->RunSeconds(1);
        EXPECT_EQ(h->IsWalking(), !c.dies);
    }
}

TEST_F(BodyPartTest, AJointLeftStretchedByAPauseTearsOnResume) {
    HumanController* h = Standing(ObjectID::TomatoMan);
    ASSERT_NE(h, nullptr);
    GameEvents& events = *GameMgr::instance->gameEvents;
    // A plain pause and resume tears nothing.
    GameEvents::Raise(events.onPauseGame);
    host->RunFrames(2);
    GameEvents::Raise(events.onResumeGame);
    host->RunFrames(2);
    EXPECT_FALSE(h->IsBreakedPart());
    EXPECT_FALSE(h->IsDied());

    GameEvents::Raise(events.onPauseGame);
    host->RunFrames(2);
    BaseBodyPartController& hand = Part(*h, "HandBack");
    hand.gameObject().SetPosition(hand.gameObject().position() + ry::Vec2{1.5f, 0});
    GameEvents::Raise(events.onResumeGame);
    host->RunFrames(2);
    EXPECT_EQ(hand.Hinge(), nullptr);
    EXPECT_TRUE(h->IsBreakedPart());
    EXPECT_FALSE(h->IsDied());  // a hand
}

TEST_F(BodyPartTest, APauseTearsNoJointThatIsOnlyBentOrResized) {
    HumanController* h = Standing(ObjectID::TomatoMan);
    ASSERT_NE(h, nullptr);
    Part(*h, nullptr).Resize(2.5f);
    host->RunSeconds(1);
    GameEvents& events = *GameMgr::instance->gameEvents;
    GameEvents::Raise(events.onPauseGame);
    host->RunFrames(2);
    // The back arm raised straight up, turned about its shoulder with its hand:
    // its centre now lies three times as far from the shoulder's centre.
    ry::HingeJoint* shoulder = Part(*h, "ArmBack").Hinge();
    ASSERT_NE(shoulder, nullptr);
    const ry::Vec2 pivot = shoulder->worldConnectedAnchor();
    for (const char* name : {"ArmBack", "HandBack"}) {
        ry::GameObject* limb = h->gameObject().FindRecursive(name);
        limb->SetPositionAndRotation(pivot + ry::Rotate(limb->position() - pivot, 180), limb->rotation() + 180);
    }
    GameEvents::Raise(events.onResumeGame);
    host->RunFrames(2);
    for (BaseBodyPartController* part : h->BodyParts()) {
        if (part != &Part(*h, nullptr)) {
            EXPECT_NE(part->Hinge(), nullptr) << part->gameObject().name();
        }
    }
    EXPECT_FALSE(h->IsBreakedPart());
    EXPECT_FALSE(h->IsDied());
}

TEST_F(BodyPartTest, ReleasedInMidAirTheHeadPullFadesUntilAFootTouches) {
    HumanController* h = Standing(ObjectID::PlasticMan);
    ASSERT_NE(h, nullptr);
    auto* head = h->gameObject().GetComponent<ry::ConstantForce>();
    Part(*h, "HandFront").BeginDrag();  // only the root's part passes a grab on
    EXPECT_NE(h->gameObject().layer(), ry::Layers::NameToLayer("NoTriggerAll"));
    h->BeginDrag();
    EXPECT_EQ(h->gameObject().layer(), ry::Layers::NameToLayer("NoTriggerAll"));
    for (ry::RigidBody* rb : h->gameObject().GetComponentsInChildren<ry::RigidBody>())
        EXPECT_EQ(rb->bodyType(), ry::BodyType::Kinematic);
    for (ry::Joint* j : h->gameObject().GetComponentsInChildren<ry::Joint>(true)) EXPECT_FALSE(j->enabled());
    h->gameObject().SetPosition({0, 8});
    host->RunFrames(2);

    h->EndDrag();
    EXPECT_EQ(h->gameObject().layer(), h->InitLayer());
    for (ry::RigidBody* rb : h->gameObject().GetComponentsInChildren<ry::RigidBody>())
        EXPECT_EQ(rb->bodyType(), ry::BodyType::Dynamic);
    const float pull = h->DefaultForce(BodyType::Head);
    EXPECT_FLOAT_EQ(head->force.y, pull);
    // Five balance ticks in 0.1 s, each taking 30 % off (the frame may split one).
    host->RunSeconds(0.1);
    ASSERT_EQ(h->TotalFootCollision(), 0);
    EXPECT_GT(head->force.y, pull * std::pow(0.7f, 6.0f));
    EXPECT_LT(head->force.y, pull * std::pow(0.7f, 4.0f));
    // Landed, it pulls up again and stands.
    host->RunSeconds(4);
    EXPECT_GT(head->force.y, 0.9f * pull);
    EXPECT_TRUE(Upright(*h));
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

TEST_F(BodyPartTest, ResizeAndClearKeepALeftFacingHumanFacingLeft) {
    HumanController* h = Standing(ObjectID::WoodMan);
    ASSERT_NE(h, nullptr);
    BaseBodyPartController& head = *h->gameObject().GetComponent<BaseBodyPartController>();
    ry::HingeJoint* knee = Part(*h, "LowerLegBack").Hinge();
    head.Flip();
    ASSERT_LT(h->gameObject().localScale().x, 0);
    const float lower = knee->lowerAngle(), upper = knee->upperAngle();
    struct Step {
        const char* what;
        std::function<void()> run;
        float scale;
    };
    const Step steps[] = {
        {"resize to 2", [&] { head.Resize(2); }, 2},
        {"clear", [&] { head.Clear(); }, 1},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.run();
        EXPECT_FLOAT_EQ(h->gameObject().localScale().x, -s.scale);
        EXPECT_FLOAT_EQ(h->gameObject().localScale().y, s.scale);
        // The mirrored limits still match the mirrored body.
        EXPECT_FLOAT_EQ(knee->lowerAngle(), lower);
        EXPECT_FLOAT_EQ(knee->upperAngle(), upper);
    }
}

}  // namespace
}  // namespace game::testing
