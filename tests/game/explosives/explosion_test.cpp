// The one explosion: damage falling off linearly from the centre, the push
// away from it plus the constant upward push, scaling with the explosive's
// size, and chains of explosives that go off once each without recursing.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/log.hpp"
#include "engine/resources/template_library.hpp"
#include "game/explosives/grenade_controller.hpp"
#include "explosive_fixture.hpp"

namespace game {
namespace {

using testing::DamageLog;
using testing::ExplosiveTest;

// Sets off real grenades among recording targets and reads back two results: the damage a target
// logged, which arrives inside the Explosion call itself, and the velocity it has after one
// physics step. Tests that measure a push turn gravity off first, so the blast is the only force
// on the target. Fuses and chains need game time, so those tests advance the host with Run and
// compare hit counts before and after. The last test replaces the item table instead and reads the
// log.
class ExplosionTest : public ExplosiveTest {};

// Targets at 0, R/2 and R (its collider still reaching into the circle), for a
// grenade at scale 1 and 2: damage 400 / 200 / 0 whatever the size; pushes of
// the data's force and upward push times the size, the upward one not reduced.
TEST_F(ExplosionTest, DamageAndPushFallOffFromTheCentreAndGrowWithSize) {
    NoGravity();
    for (float scale : {1.0f, 2.0f}) {
        SCOPED_TRACE(scale);
        auto* grenade = Explosive<GrenadeController>("Items/Grenade", {0, 5});
        ASSERT_NE(grenade, nullptr);
        grenade->Resize(scale);
        // The controller keeps reporting the data's numbers after Resize, so the scale is
        // multiplied in here: at scale 2 the blast reaches 6 while RadiusEffect still reads 3.
        const float radius = grenade->RadiusEffect() * scale;
        const float force = grenade->MaxForceExplosion() * scale, upward = grenade->UpwardForce() * scale;
        ASSERT_FLOAT_EQ(grenade->RadiusEffect(), 3);
        DamageLog* centre = Target({0, 5});
        DamageLog* half = Target({radius / 2, 5});
        // At scale 1 the centre lies at 3.05, but the collider of radius 0.1 reaches in to 2.95.
        // The target is therefore hit, and since the fall-off is measured from its centre, the
        // damage must stop at 0 instead of turning negative.
        DamageLog* edge = Target({-radius - 0.05f, 5});
        DamageLog* outside = Target({0, 5 + radius + 0.2f});
        // Held as a Ref because the grenade may be destroyed by its own blast; Gone accepts a null
        // Ref, a dying object or an inactive one.
        ry::Ref<ry::GameObject> self = &grenade->gameObject();
        // Must equal Target's default mass, because the expected velocities divide by it.
        const float mass = 1000;

        grenade->Explosion();
        ASSERT_EQ(centre->damage.size(), 1u);
        EXPECT_FLOAT_EQ(centre->damage[0], 400);
        EXPECT_EQ(centre->sources[0], SourceTakeDamage::Explosion);
        EXPECT_EQ(centre->points[0], (ry::Vec2{0, 5}));
        ASSERT_EQ(half->damage.size(), 1u);
        EXPECT_NEAR(half->damage[0], 200, 0.01f);
        ASSERT_EQ(edge->damage.size(), 1u);
        EXPECT_FLOAT_EQ(edge->damage[0], 0);
        EXPECT_TRUE(outside->damage.empty());
        EXPECT_TRUE(Gone(self)) << "the explosive leaves the map";

        // The damage is already logged, but the push shows only after a step. A force of 4000, for
        // example, halved at half the radius, gives 2000 x 0.02 / 1000 = 0.04 units per second.
        Step();
        const ry::Vec2 atCentre = Velocity(*centre), atHalf = Velocity(*half), atEdge = Velocity(*edge);
        EXPECT_NEAR(atCentre.x, 0, 1e-4f) << "no direction at the very centre";
        EXPECT_NEAR(atCentre.y, upward * kStep / mass, 1e-3f);
        EXPECT_NEAR(atHalf.x, force / 2 * kStep / mass, 1e-3f);
        EXPECT_NEAR(atHalf.y, upward * kStep / mass, 1e-3f);
        EXPECT_NEAR(atEdge.x, 0, 1e-4f) << "only the upward push at the radius";
        EXPECT_NEAR(atEdge.y, upward * kStep / mass, 1e-3f);
        EXPECT_EQ(Velocity(*outside), (ry::Vec2{0, 0}));
        // The next scale puts new targets around the same centre, so the old ones must be gone
        // before its blast.
        for (DamageLog* t : {centre, half, edge, outside}) t->gameObject().Destroy();
        Run(0.05);
    }
}

TEST_F(ExplosionTest, TheEffectIsSpawnedAtTheCentreScaledToTheExplosive) {
    auto* grenade = Explosive<GrenadeController>("Items/Grenade", {2, 3});
    grenade->Resize(2);
    grenade->Explosion();
    // Explosion hands back no effect, so it is looked up in the pool by its template. The pointer
    // can still be read after three seconds because the pool switches the effect off instead of
    // destroying it.
    ry::GameObject* effect = SimplePool::GetLastActiveobj(ry::LoadTemplate("Effects/GrenadeExplosion"));
    ASSERT_NE(effect, nullptr);
    EXPECT_TRUE(effect->activeSelf());
    EXPECT_EQ(effect->position(), (ry::Vec2{2, 3}));
    EXPECT_EQ(effect->localScale(), (ry::Vec2{2, 2}));
    Run(3);
    EXPECT_FALSE(effect->activeSelf()) << "back in its pool when it is over";
}

TEST_F(ExplosionTest, NoBlastThrowsALightBodyFasterThanTheLimit) {
    NoGravity();
    // So light that only the limit can hold it back: a force of 4000 for one step would give 4000
    // x 0.02 / 0.05 = 1600 units per second.
    DamageLog* chip = Target({0.5f, 0}, 0.05f);
    for (int i = 0; i < 3; ++i) {
        Explosive<GrenadeController>("Items/Grenade", {0, 0})->Explosion();
        Step();
    }
    // Each later blast may still turn it a little (it has moved), never speed it up along its push.
    EXPECT_LE(Velocity(*chip).Length(), BaseExplosiveObject::kMaxThrowSpeed * 1.05f)
        << "three blasts in a row add up to no more than one";
    // Proves that the limit was really reached; a feeble push would satisfy the upper bound as
    // well.
    EXPECT_GT(Velocity(*chip).Length(), BaseExplosiveObject::kMaxThrowSpeed * 0.9f);
}

// Presses come at 0 and 0.6 s, checks at 1.1, 1.3 and 2.8 s. A second press that restarted the
// fuse would delay the blast to 1.7 s or later and fail the middle check; the last one leaves time
// for an extra blast to show.
TEST_F(ExplosionTest, ActiveTwiceOnAGrenadeExplodesOnceWhenTheFirstFuseEnds) {
    DamageLog* near = Target({0.5f, 0});
    auto* grenade = Explosive<GrenadeController>("Items/Grenade", {0, 0});
    NoGravity();
    grenade->Active();
    Run(0.6);
    grenade->Active();
    Run(0.5);
    EXPECT_TRUE(near->damage.empty()) << "1.1 s after the first press";
    Run(0.2);
    EXPECT_EQ(near->damage.size(), 1u) << "1.3 s after the first press";
    Run(1.5);
    EXPECT_EQ(near->damage.size(), 1u) << "the second press lit no second fuse";
}

// Ten grenades in one spot: the first one's blast sets the others off a
// moment later, not from inside its own walk, and each goes off exactly once.
TEST_F(ExplosionTest, TenGrenadesInOneSpotChainOnceEachWithoutRecursing) {
    NoGravity();
    // Heavy enough that ten pushes barely move it, so it stays in range of the last blast.
    DamageLog* witness = Target({1.5f, 0}, 1e6f);
    std::vector<ry::Ref<ry::GameObject>> grenades;
    std::vector<GrenadeController*> controllers;
    for (int i = 0; i < 10; ++i) {
        // Spread over no more than 0.45 by 0.1, far inside the radius of 3, so the first blast
        // reaches all the others.
        auto* g = Explosive<GrenadeController>("Items/Grenade", {0.05f * i, 0.05f * (i % 3)});
        grenades.emplace_back(&g->gameObject());
        controllers.push_back(g);
    }
    controllers[0]->Explosion();
    EXPECT_EQ(witness->damage.size(), 1u) << "the others wait for their own turn";
    for (int i = 1; i < 10; ++i) EXPECT_FALSE(controllers[static_cast<size_t>(i)]->HasExploded());
    controllers[0]->Explosion();
    EXPECT_EQ(witness->damage.size(), 1u) << "an exploded grenade does not explode again";
    Run(1.5);
    EXPECT_EQ(witness->damage.size(), 10u) << "each grenade once";
    for (auto& g : grenades) EXPECT_TRUE(Gone(g));
}

TEST_F(ExplosionTest, OnlyABlastSetsAnExplosiveOffFromADistance) {
    auto* grenade = Explosive<GrenadeController>("Items/Grenade", {0, 0});
    DamageLog* witness = Target({1, 0});
    // The amounts run against the sources on purpose: 1000 from a trigger must do nothing and 10
    // from a blast must be enough, so the source decides and not the size of the hit.
    grenade->TakeDamage(1000, {0, 0}, SourceTakeDamage::Trigger);
    Run(0.5);
    EXPECT_TRUE(witness->damage.empty()) << "a blade's hit is no blast";
    grenade->TakeDamage(10, {0, 0}, SourceTakeDamage::Explosion);
    Run(0.5);
    EXPECT_EQ(witness->damage.size(), 1u);
}

TEST_F(ExplosionTest, AnUnreadableTuningNumberIsReportedByRowAndColumn) {
    // One cell is malformed and one is empty, while para2 between them stays valid to show that a
    // bad cell does not spoil its neighbour.
    std::string items = "id,name,mass,damage,groupType,spriteUIPath,prefabPath,para1,para2,para3\n"
                        "Grenade,g,0.6,400,Explosive,Icons/Grenade,Items/Grenade,3;5,4000,\n";
    const GameDataMgr data(nullptr, [&](std::string_view path) -> std::string {
        if (path == GameDataMgr::kItemsTable) return items;
        return ReadDataText(path);
    });
    // Has to be in place before the grenade is spawned, since that is when the row is read and the
    // errors are logged.
    ItemStandIns::Get().gameDataMgr = &data;
    std::vector<std::string> errors;
    ry::SetLogSink([&](ry::LogLevel level, std::string_view line) {
        if (level == ry::LogLevel::Error) errors.emplace_back(line);
    });
    auto* grenade = Explosive<GrenadeController>("Items/Grenade");
    // The sink writes to the local vector, so it comes off before an assertion can leave the test.
    ry::SetLogSink(nullptr);
    ASSERT_NE(grenade, nullptr);
    EXPECT_FLOAT_EQ(grenade->RadiusEffect(), 0);
    EXPECT_FLOAT_EQ(grenade->MaxForceExplosion(), 4000);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("dataItems, row Grenade, para1 (radius): \"3;5\" is not a number"), std::string::npos)
        << errors[0];
    EXPECT_NE(errors[1].find("para3 (upward push): \"\""), std::string::npos) << errors[1];
}

}  // namespace
}  // namespace game
