// The axe and the bat: blows that hurt only when hard enough, and the axe
// sticking into what it can pierce until it is pulled out.

#include <gtest/gtest.h>

#include "engine/physics/joints.hpp"
#include "game/weapons/axe_controller.hpp"
#include "game/weapons/baseball_bat_controller.hpp"
#include "weapon_fixture.hpp"

namespace game {
namespace {

using testing::RecordingTarget;
using testing::WeaponTest;

// Tests two weapons whose blows hurt only above a threshold, which is a speed for the axe and an
// impulse for the bat. Touch reports contacts with a chosen speed or impulse, and the targets
// record what they took. The axe also fixes itself with a joint to what it pierces, and its tests
// follow that joint from sticking in, through being pulled loose, to sticking again.
class ClubTest : public WeaponTest {};

TEST_F(ClubTest, AnAxeSticksAtAnySpeedButHurtsOnlyAboveItsThreshold) {
    struct Case {
        float speed;
        size_t hits;
    };
    // The threshold itself does not count: 3.5 deals nothing and 3.6 deals the full 80. The joint
    // is expected in all four cases, since sticking does not depend on the damage.
    for (Case c : {Case{1.0f, 0}, Case{3.5f, 0}, Case{3.6f, 1}, Case{8.0f, 1}}) {
        SCOPED_TRACE(c.speed);
        auto* axe = Weapon<AxeController>("Items/Axe");
        ASSERT_NE(axe, nullptr);
        RecordingTarget* limb = Target({0.3f, 0.1f});
        ry::GameObject& blade = *axe->gameObject().FindRecursive("blade");
        Touch(*axe, blade, limb->gameObject(), {0.22f, 0.1f}, {c.speed, 0});
        ASSERT_EQ(limb->hits.size(), c.hits);
        if (c.hits) {
            EXPECT_FLOAT_EQ(limb->hits[0].damage, 80);
            EXPECT_FLOAT_EQ(limb->wounds[0].hardness, 0.8f);
        }
        ry::FixedJoint* joint = axe->StuckJoint();
        ASSERT_NE(joint, nullptr) << "stuck in";
        EXPECT_FLOAT_EQ(joint->breakForce(), 130);
        EXPECT_FLOAT_EQ(joint->breakTorque(), 130);
        EXPECT_EQ(joint->connectedBody(), limb->gameObject().GetComponent<ry::RigidBody>());
        axe->gameObject().Destroy();
        limb->gameObject().Destroy();
        Run(0.05);
    }
}

TEST_F(ClubTest, AStuckAxePulledHardComesLooseAndCanStickAgain) {
    auto* axe = Weapon<AxeController>("Items/Axe", {0, 3});
    RecordingTarget* log = Target({0.3f, 3.1f}, {0.3f, 0.3f}, 2);
    // A static log cannot follow the axe, so the pull below strains the joint instead of dragging
    // both along.
    log->gameObject().GetComponent<ry::RigidBody>()->SetBodyType(ry::BodyType::Static);
    ry::GameObject& blade = *axe->gameObject().FindRecursive("blade");
    Touch(*axe, blade, log->gameObject(), {0.22f, 3.1f});
    ASSERT_TRUE(axe->IsPierce());
    Run(0.2);
    EXPECT_TRUE(axe->IsPierce()) << "its own weight does not pull it out";
    // This sudden downward impulse has to break the joint. The axe must then forget it, as
    // IsPierce and StuckJoint show, or the second touch could not stick.
    axe->gameObject().GetComponent<ry::RigidBody>()->AddImpulse({0, -20});
    Run(0.1);
    EXPECT_FALSE(axe->IsPierce()) << "a hard pull does";
    EXPECT_EQ(axe->StuckJoint(), nullptr);
    Touch(*axe, blade, log->gameObject(), {0.22f, 3.1f});
    EXPECT_TRUE(axe->IsPierce());
}

TEST_F(ClubTest, AnAxeNeitherSticksInWhatCannotBePiercedNorCountsItsHandle) {
    auto* axe = Weapon<AxeController>("Items/Axe");
    RecordingTarget* wall = Target({0.3f, 0.1f}, {0.3f, 0.3f}, 5, false);
    Touch(*axe, *axe->gameObject().FindRecursive("blade"), wall->gameObject(), {0.22f, 0.1f}, {6, 0});
    // The speed of 6 is above the axe's threshold in both touches, so only the part that touched,
    // the root instead of the blade, keeps this one from counting.
    Touch(*axe, axe->gameObject(), wall->gameObject(), {0, -0.3f}, {6, 0});
    EXPECT_EQ(wall->hits.size(), 1u) << "the blade's blow lands; the handle's does not";
    EXPECT_FALSE(axe->IsPierce());
}

TEST_F(ClubTest, ABatHurtsOnlyWhenTheBlowsImpulseExceedsItsThreshold) {
    auto* bat = Weapon<BaseballBatController>("Items/BaseballBat");
    ASSERT_NE(bat, nullptr);
    EXPECT_EQ(bat->GetMaterialObject(), MaterialType::Wood);
    ry::GameObject& barrel = *bat->gameObject().FindRecursive("barrel");
    struct Case {
        float impulse;
        size_t hits;
    };
    for (Case c : {Case{0.5f, 0}, Case{5.0f, 0}, Case{5.1f, 1}, Case{30, 1}}) {
        SCOPED_TRACE(c.impulse);
        RecordingTarget* head = Target({0, 0.3f});
        // The speed is left at zero, so the impulse alone decides: 5.0 does nothing, while 5.1 and
        // 30 both deal the same 40.
        Touch(*bat, barrel, head->gameObject(), {0, 0.3f}, {}, c.impulse);
        ASSERT_EQ(head->hits.size(), c.hits);
        if (c.hits) {
            EXPECT_FLOAT_EQ(head->hits[0].damage, 40);
        }
        head->gameObject().Destroy();
    }
    const ry::Vec2 before = bat->gameObject().localScale();
    bat->FlipVerticle();
    // The flip must show in IsVerticleObject and leave the y scale as it was.
    EXPECT_EQ(bat->gameObject().localScale().y, before.y) << "the bat keeps the plain vertical flip";
    EXPECT_TRUE(bat->IsVerticleObject());
}

}  // namespace
}  // namespace game
