// The skewering blades: what a blade does to what it stabs, how many it holds,
// how a mirrored blade keeps its limits and lets bodies slide off its tip, and
// the ice sword's and light saber's own effects.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/joints.hpp"
#include "game/weapons/ice_sword_controller.hpp"
#include "game/weapons/light_saber_controller.hpp"
#include "game/weapons/sword_controller.hpp"
#include "weapon_fixture.hpp"

namespace game {
namespace {

using testing::RecordingTarget;
using testing::WeaponTest;

// Checks the skewering weapons in two ways: some are dropped and simulated with Run, others get a
// single contact through Touch, with the touching part and the point chosen by the test.
// RecordingTarget notes the hits, wounds, freezes and burns it receives, while SliderOf,
// SkeweredCount and FrictionJoint tell what the blade holds. Each held target has a slider of its
// own; the friction joint belongs to the weapon and goes with the last target. Tests that loop
// over cases destroy their objects and run briefly, so that nothing is left in the way of the next
// case.
class BladeTest : public WeaponTest {};

// The result is dereferenced unchecked, so the weapon must have a descendant named "blade". The
// light saber's is called "light_blade" and is looked up in its own test.
ry::GameObject& BladeOf(ry::Component& weapon) { return *weapon.gameObject().FindRecursive("blade"); }

// Dropped point-first from above, a knife falls into the target.
TEST_F(BladeTest, AKnifeDroppedPointFirstDamagesOnceScaledBleedsAndSkewers) {
    struct Case {
        float scale;
        float damage;
    };
    // Damage grows with the scale: 30 at scale 1, 30 x 2 = 60 at scale 2.
    for (Case c : {Case{1, 30}, Case{2, 60}}) {
        SCOPED_TRACE(c.scale);
        world.Ground(0);
        RecordingTarget* target = Target({0, 0.25f}, {0.6f, 0.5f});
        // A blade points up its own y axis, so 180 degrees turns the tip down towards the target.
        auto* knife = Weapon<SwordController>("Items/Knife", {0, 1.4f}, 180);
        ASSERT_NE(knife, nullptr);
        // Resized before the simulation runs, so the hit already happens at the new scale.
        knife->Resize(c.scale);
        Run(1.0);
        ASSERT_EQ(target->hits.size(), 1u) << "one hit per contact; sinking deeper deals nothing more";
        EXPECT_FLOAT_EQ(target->hits[0].damage, c.damage);
        EXPECT_EQ(target->hits[0].source, SourceTakeDamage::Trigger);
        ASSERT_EQ(target->wounds.size(), 1u);
        // The wound's radius and hardness are the same in both cases; unlike the damage, they
        // don't follow the scale.
        EXPECT_EQ(target->wounds[0].radius, 5);
        EXPECT_FLOAT_EQ(target->wounds[0].hardness, 0.6f);
        ry::SliderJoint* slider = knife->SliderOf(target->gameObject());
        ASSERT_NE(slider, nullptr) << "the target is on the blade";
        // The slider's limits are the knife's own limits times the scale, so the run grows with
        // the blade.
        EXPECT_FLOAT_EQ(slider->lowerTranslation(), knife->minLimitSlider * c.scale);
        EXPECT_FLOAT_EQ(slider->upperTranslation(), knife->maxLimitSlider * c.scale);
        EXPECT_NE(knife->FrictionJoint(), nullptr);
        EXPECT_FALSE(knife->IsHumanCanHold()) << "a blade with something on it stays where it is";
        target->gameObject().Destroy();
        knife->gameObject().Destroy();
        Run(0.1);
    }
}

TEST_F(BladeTest, ABladeIgnoresWhatCannotBePiercedAndContactsOfItsHandle) {
    auto* knife = Weapon<SwordController>("Items/Knife");
    // The last argument makes this target one that can't be pierced; the one below keeps the
    // default and can be.
    RecordingTarget* stone = Target({0, 0.5f}, {0.3f, 0.3f}, 5, false);
    RecordingTarget* flesh = Target({2, 0.5f});
    Touch(*knife, BladeOf(*knife), stone->gameObject(), {0, 0.35f});
    // This target could be pierced, but the touching part is the knife's root object and not its
    // blade, so the contact must do nothing.
    Touch(*knife, knife->gameObject(), flesh->gameObject(), {0, -0.1f});
    EXPECT_TRUE(stone->hits.empty());
    EXPECT_TRUE(flesh->hits.empty()) << "the handle is not a blade";
    EXPECT_EQ(knife->SkeweredCount(), 0);
    EXPECT_EQ(knife->FrictionJoint(), nullptr);
}

TEST_F(BladeTest, TheSixteenthObjectIsDamagedButNotHeld) {
    auto* katana = Weapon<SwordController>("Items/Katana");
    std::vector<RecordingTarget*> targets;
    // The targets stand 1 apart from x = 3 to x = 18 and are only 0.2 wide, so they don't touch
    // one another and the contacts come from Touch.
    for (int i = 0; i < 16; ++i) targets.push_back(Target({3.0f + i, 3}, {0.2f, 0.2f}, 1));
    for (RecordingTarget* t : targets) Touch(*katana, BladeOf(*katana), t->gameObject(), {0, 0.4f});
    // Sixteen were touched, but holding stops at the limit; damage doesn't, as the loop below
    // checks.
    EXPECT_EQ(katana->SkeweredCount(), katana->maxObjectPirce);
    EXPECT_EQ(katana->maxObjectPirce, 15);
    for (RecordingTarget* t : targets) EXPECT_EQ(t->hits.size(), 1u);
    // Places go in order of contact, so the last one touched is the one left off.
    EXPECT_EQ(katana->SliderOf(targets.back()->gameObject()), nullptr);
    // Touching one already on the blade again hurts again but adds no second joint.
    Touch(*katana, BladeOf(*katana), targets[0]->gameObject(), {0, 0.5f});
    EXPECT_EQ(targets[0]->hits.size(), 2u);
    EXPECT_EQ(katana->SkeweredCount(), 15);
}

TEST_F(BladeTest, TheAnchorIsClampedOntoTheBladesRun) {
    auto* knife = Weapon<SwordController>("Items/Knife");
    RecordingTarget* target = Target({0, 2});
    // Touched well beyond the tip: the anchor sits at the blade's end instead.
    Touch(*knife, BladeOf(*knife), target->gameObject(), {0.01f, 2.0f});
    ry::SliderJoint* slider = knife->SliderOf(target->gameObject());
    ASSERT_NE(slider, nullptr);
    // The knife is neither moved nor turned, so world and blade coordinates agree: x stays 0.01 as
    // touched, while y is cut from 2.0 to jointTranslationBreak.
    const ry::Vec2 anchor = slider->worldConnectedAnchor();
    EXPECT_NEAR(anchor.x, 0.01f, 1e-4f);
    EXPECT_NEAR(anchor.y, knife->jointTranslationBreak, 1e-4f);
}

// With its tip pointing down, whether by turning or by mirroring, a blade lets
// a heavy skewered body slide down and off its end; the last one to go takes
// the friction joint with it. The mirrored blade's limits are mirrored.
TEST_F(BladeTest, AHeavyBodySlidesOffTheTipOfATurnedOrMirroredBlade) {
    struct Case {
        const char* name;
        float rotation;
        bool mirrored;
    };
    for (Case c : {Case{"turned", 180, false}, Case{"mirrored", 0, true}}) {
        SCOPED_TRACE(c.name);
        auto* katana = Weapon<SwordController>("Items/Katana", {0, 5}, c.rotation);
        katana->maxForce = 0;  // nothing but the slider holds the body
        // A kinematic katana isn't pulled down by gravity or by its load, so the body slides along
        // it instead of both falling together.
        katana->gameObject().GetComponent<ry::RigidBody>()->SetBodyType(ry::BodyType::Kinematic);
        if (c.mirrored) katana->FlipVerticle();
        // Taken through the transform, so the contact lies on the blade in both cases: 0.3 along a
        // downward blade at y = 5 is y = 4.7 at scale 1.
        const ry::Vec2 grip = katana->gameObject().TransformPoint({0, 0.3f});
        RecordingTarget* body = Target(grip, {0.2f, 0.2f}, 10);
        Touch(*katana, BladeOf(*katana), body->gameObject(), grip);
        ry::SliderJoint* slider = katana->SliderOf(body->gameObject());
        ASSERT_NE(slider, nullptr);
        if (c.mirrored) {
            // Mirroring negates the limits and also swaps them, which keeps the lower one below
            // the upper: a run of 0.1 to 0.5 would become -0.5 to -0.1.
            EXPECT_FLOAT_EQ(slider->lowerTranslation(), -katana->maxLimitSlider);
            EXPECT_FLOAT_EQ(slider->upperTranslation(), -katana->minLimitSlider);
        }
        // A short run first shows that the body was held and slid; checking only the end would
        // also pass if it had never been caught.
        Run(0.1);
        EXPECT_EQ(katana->SkeweredCount(), 1) << "still on the blade, sliding";
        Run(3);
        EXPECT_EQ(katana->SkeweredCount(), 0) << "slid off the end";
        EXPECT_EQ(katana->FrictionJoint(), nullptr);
        EXPECT_LT(body->gameObject().position().y, 4.0f) << "and fell";
        katana->gameObject().Destroy();
        body->gameObject().Destroy();
        Run(0.1);
    }
}

TEST_F(BladeTest, ResizingAndPickingUpActOnWhatIsOnTheBlade) {
    auto* knife = Weapon<SwordController>("Items/Knife");
    RecordingTarget* target = Target({0, 0.2f});
    Touch(*knife, BladeOf(*knife), target->gameObject(), {0, 0.2f});
    // Resized after the contact, so the limits of a joint that already exists have to be updated.
    knife->Resize(1.5f);
    ry::SliderJoint* slider = knife->SliderOf(target->gameObject());
    ASSERT_NE(slider, nullptr);
    EXPECT_FLOAT_EQ(slider->upperTranslation(), knife->maxLimitSlider * 1.5f);
    // Picking the knife up empties the blade, and the friction joint goes too, with no simulation
    // step in between.
    knife->HumanPickup(0, nullptr);
    EXPECT_EQ(knife->SkeweredCount(), 0);
    EXPECT_EQ(knife->FrictionJoint(), nullptr);
}

// A mirrored blade resized with something on it stays mirrored, and the run
// of what it holds stays mirrored with it instead of flipping to the far side.
TEST_F(BladeTest, AMirroredBladeResizedKeepsItsMirrorAndMirroredLimits) {
    // One case grows the blade and the other shrinks it.
    for (float scale : {1.5f, 0.8f}) {
        SCOPED_TRACE(scale);
        auto* knife = Weapon<SwordController>("Items/Knife", {0, 5});
        knife->gameObject().GetComponent<ry::RigidBody>()->SetBodyType(ry::BodyType::Kinematic);
        knife->FlipVerticle();
        const ry::Vec2 grip = knife->gameObject().TransformPoint({0, 0.1f});
        RecordingTarget* target = Target(grip, {0.2f, 0.2f}, 1);
        Touch(*knife, BladeOf(*knife), target->gameObject(), grip);
        // Fetched before the resize and read after it, so Resize has to change this joint in
        // place; a rebuilt one would leave the pointer dangling.
        ry::SliderJoint* slider = knife->SliderOf(target->gameObject());
        ASSERT_NE(slider, nullptr);
        knife->Resize(scale);
        EXPECT_LT(knife->gameObject().localScale().y, 0) << "still pointing down";
        // Resize is given a positive scale but must keep the sign: 1.5 on a mirrored knife gives a
        // y scale of -1.5.
        EXPECT_FLOAT_EQ(knife->gameObject().localScale().y, -scale);
        EXPECT_FLOAT_EQ(slider->lowerTranslation(), -knife->maxLimitSlider * scale);
        EXPECT_FLOAT_EQ(slider->upperTranslation(), -knife->minLimitSlider * scale);
        knife->gameObject().Destroy();
        target->gameObject().Destroy();
        Run(0.1);
    }
}

TEST_F(BladeTest, TheIceSwordHurtsUnscaledAndFreezesAnythingButSkewersOnlyThePierceable) {
    auto* ice = Weapon<IceSwordController>("Items/IceSword");
    ASSERT_NE(ice, nullptr);
    // Doubled in size so that unscaled damage shows: it stays 50, where the knife's would double.
    ice->Resize(2);
    RecordingTarget* limb = Target({0, 0.5f});
    RecordingTarget* block = Target({2, 0.5f}, {0.3f, 0.3f}, 5, false);
    Touch(*ice, BladeOf(*ice), limb->gameObject(), {0.02f, 0.5f});
    Touch(*ice, BladeOf(*ice), block->gameObject(), {0.02f, 0.7f});
    EXPECT_FLOAT_EQ(limb->TotalDamage(), 50);
    EXPECT_FLOAT_EQ(block->TotalDamage(), 50);
    EXPECT_EQ(limb->freezes, 1);
    EXPECT_EQ(block->freezes, 1);
    EXPECT_NE(ice->SliderOf(limb->gameObject()), nullptr);
    // The block was hurt and frozen like the limb, but it can't be pierced and so gets no slider.
    EXPECT_EQ(ice->SliderOf(block->gameObject()), nullptr);
    // On the blade's axis, whatever the side it was touched on.
    EXPECT_NEAR(ice->gameObject().InverseTransformPoint(ice->SliderOf(limb->gameObject())->worldConnectedAnchor()).x,
                0.0f, 1e-4f);
}

TEST_F(BladeTest, ALightSaberCutsOnlyWhenOnAndBurnsWhatItTouches) {
    auto* saber = Weapon<LightSaberController>("Items/LightSaberRed");
    ASSERT_NE(saber, nullptr);
    EXPECT_FALSE(saber->IsBladeOn()) << "it comes switched off";
    EXPECT_FALSE(saber->GetStateAction(ActionObjectType::Active));
    saber->Active();
    // Gives the blade time to grow to its full length, which the scale check below relies on.
    Run(0.2);
    ASSERT_TRUE(saber->IsBladeOn());
    EXPECT_TRUE(saber->GetStateAction(ActionObjectType::Active));
    ry::GameObject& blade = *saber->gameObject().FindRecursive("light_blade");
    EXPECT_FLOAT_EQ(blade.localScale().y, 1.0f) << "the blade has grown out";

    RecordingTarget* limb = Target({0, 0.5f});
    RecordingTarget* crate = Target({2, 0.5f}, {0.3f, 0.3f}, 5, false);
    Touch(*saber, blade, limb->gameObject(), {0, 0.5f});
    Touch(*saber, blade, crate->gameObject(), {0, 0.6f});
    EXPECT_FLOAT_EQ(limb->TotalDamage(), 100);
    // The limb burns both as flesh and as an item; for the crate only the item burn is checked.
    EXPECT_EQ(limb->fleshBurns, 1);
    EXPECT_EQ(limb->itemBurns, 1);
    EXPECT_EQ(crate->itemBurns, 1) << "anything it touches catches fire";
    EXPECT_NE(saber->SliderOf(limb->gameObject()), nullptr);
    EXPECT_EQ(saber->FrictionJoint(), nullptr) << "a saber holds by its slider alone";

    // No time is run after switching off, so the blade must let go within this call.
    saber->Deactive();
    EXPECT_FALSE(saber->IsBladeOn());
    EXPECT_EQ(saber->SkeweredCount(), 0) << "switched off, it drops everything";
}

}  // namespace
}  // namespace game
