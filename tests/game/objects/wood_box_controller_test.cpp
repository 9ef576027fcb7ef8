// The wood box: contact damage and breaking from its data row, saw and fire
// bites, fire caught from burning contacts and spread to what it touches, put
// out by ice, and its planks pushed by its own mass.

#include <gtest/gtest.h>

#include "engine/physics/collider.hpp"
#include "engine/physics/rigid_body.hpp"
#include "game/objects/wood_box_controller.hpp"
#include "block_fixture.hpp"

namespace game {
namespace {

class WoodBoxTest : public testing::BlockTest {
protected:
    // The shipped crate with a row of health 100, contacts hurting above
    // impulse 10 and breaking it above 50.
    WoodBoxController* Box(ry::Vec2 at = {0, 0}) {
        SetRow(ObjectID::Wood, "100", "10", "50");
        return Block<WoodBoxController>("Items/Wood", at);
    }
};

TEST_F(WoodBoxTest, EnablingReadsTheRowInItsOwnColumnOrder) {
    WoodBoxController* box = Box();
    ASSERT_NE(box, nullptr);
    EXPECT_FLOAT_EQ(box->maxHealthValue(), 100);
    EXPECT_FLOAT_EQ(box->markForceTakeDamageValue(), 10);
    EXPECT_FLOAT_EQ(box->markForceBreakValue(), 50);
    EXPECT_EQ(box->GetMaterialObject(), MaterialType::Wood);
    EXPECT_TRUE(box->IsCanPierce());
    EXPECT_FALSE(box->IsFiring());
    ASSERT_NE(box->FireParticle(), nullptr);
    EXPECT_FALSE(box->FireParticle()->activeSelf());
}

TEST_F(WoodBoxTest, ContactsHurtByTheirImpulseAndBreakAboveTheMark) {
    struct Case {
        float impulse;
        float health;
        bool broken;
    };
    const Case cases[] = {{10.0f, 100, false}, {12.0f, 88, false}, {50.0f, 50, false}, {51.0f, 49, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.impulse);
        WoodBoxController* box = Box();
        box->OnCollisionEnter(Contact(c.impulse));
        EXPECT_FLOAT_EQ(box->currentHealthValue(), c.health);
        EXPECT_EQ(box->IsBroken(), c.broken);
    }
    EXPECT_EQ(breaks, 1);
}

TEST_F(WoodBoxTest, ASawForOneSecondTakesSeventyFive) {
    SetRow(ObjectID::Wood, "1000", "100000", "100000");
    WoodBoxController* box = Block<WoodBoxController>("Items/Wood");
    box->SawTrigger({}, nullptr);
    Run(1.0 + 1e-3);
    EXPECT_FLOAT_EQ(box->currentHealthValue(), 1000 - 75);
    box->SawExit(nullptr);
    Run(0.5);
    EXPECT_FLOAT_EQ(box->currentHealthValue(), 1000 - 75);
}

TEST_F(WoodBoxTest, ABurningBoxSetsATouchingOneAlightAndIceOrStopPutsItOut) {
    SetRow(ObjectID::Wood, "1000", "100000", "100000");
    world.Ground(0);
    auto* a = Block<WoodBoxController>("Items/Wood", {-0.5f, 0.5f});
    auto* b = Block<WoodBoxController>("Items/Wood", {0.5f, 0.5f});  // side by side, touching
    auto* far = Block<WoodBoxController>("Items/Wood", {4, 0.5f});
    for (auto* box : {a, b, far}) box->EndDrag();
    Run(0.5);  // settled: the boxes touch with no new contact to come
    a->StartBurn();
    EXPECT_TRUE(a->IsFiring());
    EXPECT_TRUE(a->FireParticle()->activeSelf());
    Run(1.0 + 1e-3);
    EXPECT_FLOAT_EQ(a->currentHealthValue(), 1000 - 5 * 8);  // -8 every 0.2 s
    EXPECT_TRUE(b->IsFiring());
    EXPECT_FALSE(far->IsFiring());

    a->Freeze();
    b->StopBurn();
    for (auto* box : {a, b}) {
        EXPECT_FALSE(box->IsFiring());
        EXPECT_FALSE(box->IsBurning());
        EXPECT_FALSE(box->FireParticle()->activeSelf());
    }
    const float health = a->currentHealthValue();
    Run(0.5);
    EXPECT_FLOAT_EQ(a->currentHealthValue(), health);
    EXPECT_FALSE(a->IsFiring());  // the other one did not light it again
}

TEST_F(WoodBoxTest, AContactWithSomethingBurningSetsItAlight) {
    WoodBoxController* burning = Box({3, 0});
    burning->StartBurn();
    WoodBoxController* box = Box();
    WoodBoxController* cold = Box({-3, 0});
    box->OnCollisionEnter(Contact(1, &cold->gameObject()));
    EXPECT_FALSE(box->IsFiring());
    box->OnCollisionEnter(Contact(1, &burning->gameObject()));
    EXPECT_TRUE(box->IsFiring());
}

// The fire and the saw kept biting a box that had broken, until the end of
// the frame: one more bite broke it a second time.
TEST_F(WoodBoxTest, ItsFireAndSawDieWithTheBoxWhichBreaksOnce) {
    WoodBoxController* box = Box();
    box->StartBurn();
    box->SawTrigger({}, nullptr);
    const int pieces = box->ContainBreak()->childCount();
    box->OnCollisionEnter(Contact(200));  // -200 health and above the mark
    EXPECT_TRUE(box->IsBroken());
    EXPECT_FALSE(box->IsBurning());
    EXPECT_FALSE(box->IsSawing());
    EXPECT_EQ(breaks, 1);
    EXPECT_EQ(static_cast<int>(registered.size()), pieces);
    Run(0.5);
    EXPECT_EQ(breaks, 1);
    box = Box();
    box->TakeDamage(100, {}, SourceTakeDamage::Bullet);
    box->StartBurn();
    EXPECT_FALSE(box->IsBurning());  // nothing lights a broken box
}

TEST_F(WoodBoxTest, PlanksFlyNoFasterThanTheBoxMassCanPushThem) {
    WoodBoxController* box = Box();
    const float mass = box->GetMassObject();
    box->TakeDamage(100, {}, SourceTakeDamage::Explosion);
    ASSERT_FALSE(registered.empty());
    Run(0.02);
    for (const auto& plank : registered) {
        auto* body = plank->GetComponent<ry::RigidBody>();
        ASSERT_NE(body, nullptr);
        EXPECT_LE(body->velocity().Length(), mass / body->mass() + 1.0f);
        EXPECT_EQ(plank->GetComponent<BaseMaterialObject>()->GetMaterialObject(), MaterialType::Wood);
    }
}

}  // namespace
}  // namespace game
