// The rocket's direct hit and splash, and the arrow: launched, sized and
// mirrored by the crossbow, auto-fired while held, piercing like a blade.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/core/config/game_config.hpp"
#include "game/core/config/layermask_config.hpp"
#include "game/weapons/arrow_bullet_controller.hpp"
#include "game/weapons/explosion_bullet_controller.hpp"
#include "game/weapons/gun_crossbow.hpp"
#include "game/weapons/gun_resources.hpp"
#include "game/weapons/gun_team_layer.hpp"
#include "game/weapons/two_hand_gun_controller.hpp"
#include "weapon_scene.hpp"

namespace game {
namespace {

using testing::HitRecorder;
using testing::WeaponScene;

// Both the direct hit and the splash at its centre are measured against this one value, so a
// change to the data row must be made here too.
constexpr float kRocketDamage = 300.0f;    // the RocketLaucher row: the gun's and the rocket's own
constexpr float kCrossbowDamage = 60.0f;   // the Crossbow row

class ExplodingAndPiercingTest : public ::testing::Test {
protected:
    WeaponScene world;
};

// A rocket hits one target twice, as a bullet and as an explosion, so the hits are summed per
// source; a plain total would mix the two. With no hit from that source the sum is 0.
float DamageFrom(const HitRecorder& t, SourceTakeDamage source) {
    float sum = 0;
    for (const auto& h : t.hits) sum += h.source == source ? h.damage : 0;
    return sum;
}

TEST_F(ExplodingAndPiercingTest, ARocketHitsItsTargetWithTheGunsDamageAndSplashesAround) {
    auto* gun = world.SpawnGun<RocketLauncherController>("Items/RocketLaucher");
    ASSERT_NE(gun, nullptr);
    const float y = gun->PointSpawnBullet()->position().y;
    HitRecorder* direct = world.Target({4.0f, y});
    // Above the line of flight, so the rocket passes under it to the first target, yet near enough
    // for the splash; the next target, 6 units up, must be out of it.
    HitRecorder* beside = world.Target({4.0f, y + 1.2f}, {0.3f, 0.3f});
    HitRecorder* far = world.Target({4.0f, y + 6.0f}, {0.3f, 0.3f});
    gun->Active();
    world.host.RunSeconds(0.5);
    // An assertion rather than an expectation: the damage checks below mean nothing until the
    // rocket has gone off.
    ASSERT_EQ(world.FlyingBullets().size(), 0u) << "the rocket went off";
    EXPECT_FLOAT_EQ(DamageFrom(*direct, SourceTakeDamage::Bullet), kRocketDamage);
    EXPECT_GT(DamageFrom(*direct, SourceTakeDamage::Explosion), 0.0f) << "the struck target is in the splash too";
    EXPECT_GT(DamageFrom(*beside, SourceTakeDamage::Explosion), 0.0f);
    EXPECT_LT(DamageFrom(*beside, SourceTakeDamage::Explosion), kRocketDamage);
    EXPECT_TRUE(far->hits.empty());
    // This target sits above the point of impact, so a push away from the blast has to be upwards.
    EXPECT_GT(beside->gameObject().GetComponent<ry::RigidBody>()->velocity().y, 0.0f) << "thrown outwards";
    EXPECT_NE(SimplePool::GetLastActiveobj(GunResources::Prefab(PrefabName::RocketExplosion)), nullptr);
}

TEST_F(ExplodingAndPiercingTest, TheSplashFallsLinearlyToNothingAtItsRadius) {
    // The rocket is never launched, so its splash uses the damage it carries itself and not one
    // handed over by a gun.
    ry::GameObject* go = SimplePool::Spawn(GunResources::Prefab(PrefabName::Rocket), {0, 0}, 0);
    ASSERT_NE(go, nullptr);
    auto* rocket = go->GetComponent<BulletRocketLauncher>();
    const float r = rocket->radiusEffect;
    struct Case {
        float distance;
        float damage;
    };
    // The expected damage is 300 * (1 - distance / r): 150 at half the radius, 30 at nine tenths
    // of it. The last box is 0.2 wide and centred 0.05 beyond r, so its near edge lies at r -
    // 0.05, still inside.
    const Case cases[] = {{0.001f, kRocketDamage}, {r / 2, kRocketDamage / 2}, {r * 0.9f, kRocketDamage * 0.1f},
                          {r + 0.05f, 0}};
    std::vector<HitRecorder*> targets;
    for (const Case& c : cases) targets.push_back(world.Target({c.distance, 0}, {0.2f, 0.2f}));
    // Each alone in the blast: every target has its own go.
    for (size_t i = 0; i < targets.size(); ++i) {
        SCOPED_TRACE(cases[i].distance);
        // Just one target is active at a time, and a frame runs after the switch before Splash
        // looks for what it reaches.
        for (size_t j = 0; j < targets.size(); ++j) targets[j]->gameObject().SetActive(i == j);
        world.host.RunFrames(1);
        rocket->Splash();
        // This holds for the last case as well: the target beyond the radius gets one hit of 0
        // damage, not no hit at all.
        ASSERT_EQ(targets[i]->hits.size(), 1u) << "caught once";
        EXPECT_NEAR(targets[i]->hits[0].damage, cases[i].damage, 0.5f);
        EXPECT_EQ(targets[i]->hits[0].source, SourceTakeDamage::Explosion);
    }
    // The loop leaves just the last target active, so the speed read here comes from its own
    // blast.
    world.host.RunFrames(3);
    EXPECT_GT(targets.back()->gameObject().GetComponent<ry::RigidBody>()->velocity().y, 0.0f)
        << "beyond the radius its collider still overlaps: no damage, but the upward push";
}

TEST_F(ExplodingAndPiercingTest, ASizedArrowHitsAsHardAsItsSizeOnce) {
    // Shot at scale s, an arrow pierces with s times the bow's damage: the blade
    // scales it, so the launch must not scale it as well.
    for (float scale : {1.0f, 2.0f}) {
        SCOPED_TRACE(scale);
        // A new scene for each scale, so the hit count and the skewered count start from nothing.
        WeaponScene scene;
        HitRecorder* target = scene.Target({3.0f, 0}, {0.3f, 2.0f});
        target->pierceable = true;
        // Turned by -90 degrees the arrow flies along +x, where the target stands.
        ry::GameObject* go = SimplePool::Spawn(GunResources::Prefab(PrefabName::CrossbowArrow), {0, 0}, -90);
        ASSERT_NE(go, nullptr);
        auto* arrow = go->GetComponent<ArrowController>();
        // The -1 means that no layer is spared, the same value TeamLayerToSpare gives for an
        // object without a team.
        arrow->StartMove(kCrossbowDamage, scale, -1, {});
        EXPECT_EQ(go->layer(), LayermaskConfig::LayerOf(LayermaskConfig::Layer_Weapon));
        EXPECT_EQ(go->localScale(), (ry::Vec2{scale, scale}));
        scene.host.RunSeconds(0.5);
        ASSERT_EQ(target->hits.size(), 1u);
        // 60 at scale 1 and 120 at scale 2. If launch and blade both scaled it, scale 2 would give
        // 240, while scale 1 could not show the difference.
        EXPECT_FLOAT_EQ(target->hits[0].damage, kCrossbowDamage * scale);
        EXPECT_EQ(target->hits[0].source, SourceTakeDamage::Trigger);
        EXPECT_EQ(arrow->SkeweredCount(), 1) << "it sticks in what it pierced";
    }
}

TEST_F(ExplodingAndPiercingTest, TheCrossbowLoosesOnItsDrawsReleaseAndAMirroredOneShootsTheOtherWay) {
    auto* crossbow = world.SpawnGun<CrossbowController>("Items/Crossbow");
    ASSERT_NE(crossbow, nullptr);
    auto* body = crossbow->gameObject().GetComponent<ry::RigidBody>();
    // Without gravity the bow stays at the height read below, which both targets share.
    body->SetGravityScale(0);
    const float y = crossbow->PointSpawnArrow()->position().y;
    HitRecorder* right = world.Target({4.0f, y}, {0.3f, 2.0f});
    HitRecorder* left = world.Target({-4.0f, y}, {0.3f, 2.0f});
    right->pierceable = left->pierceable = true;

    crossbow->Active();
    world.host.RunFrames(2);
    // Active only starts the draw, so two frames later the pool's first arrow must not be in the
    // scene yet. The 0.6 s that follow cover the rest of the draw and the flight.
    EXPECT_TRUE(world.scene().Find("crossbowArrow (1)") == nullptr) << "still drawing";
    world.host.RunSeconds(0.6);
    EXPECT_FLOAT_EQ(right->TotalDamage(), kCrossbowDamage);

    // The bow is put back at its start, level and at rest, so that the second shot leaves at the
    // height of the left target.
    body->SetPosition({0, 0});
    body->SetRotation(0);
    body->SetVelocity({0, 0});
    body->SetAngularVelocity(0);
    crossbow->Flip();
    crossbow->Active();
    world.host.RunSeconds(0.8);
    EXPECT_FLOAT_EQ(left->TotalDamage(), kCrossbowDamage) << "mirrored: the bolt flies left, as hard";
    // Still one arrow's worth: the second shot did not go right, and the first arrow did not hurt
    // its target again.
    EXPECT_FLOAT_EQ(right->TotalDamage(), kCrossbowDamage);
}

TEST_F(ExplodingAndPiercingTest, AHeldCrossbowShootsEveryThreeSecondsTheFirstAfterThree) {
    auto* crossbow = world.SpawnGun<CrossbowController>("Items/Crossbow");
    crossbow->gameObject().GetComponent<ry::RigidBody>()->SetGravityScale(0);
    // Counts active arrows at the top level of the scene; those waiting in the pool are inactive
    // and left out.
    auto arrowsOut = [&] {
        int n = 0;
        for (int i = 0; i < world.scene().rootCount(); ++i)
            n += world.scene().root(i)->GetComponent<ArrowController>() != nullptr &&
                 world.scene().root(i)->activeSelf();
        return n;
    };
    // Checked at 2.8 s (none), 3.2 s (one) and 6.2 s (two). Release comes at 6.2 s, and the 4 s
    // run after it passes 9 s, when a third arrow would have been due.
    crossbow->HoldActive();
    world.host.RunSeconds(2.8);
    EXPECT_EQ(arrowsOut(), 0);
    world.host.RunSeconds(0.4);
    EXPECT_EQ(arrowsOut(), 1);
    world.host.RunSeconds(3.0);
    EXPECT_EQ(arrowsOut(), 2);
    crossbow->StopHoldActive();
    world.host.RunSeconds(4.0);
    EXPECT_EQ(arrowsOut(), 2);
}

TEST_F(ExplodingAndPiercingTest, ACrossbowIsWoodenTwoHandedAndTintsWhenSelected) {
    auto* crossbow = world.SpawnGun<CrossbowController>("Items/Crossbow");
    auto* sprite = crossbow->gameObject().FindRecursive("mainSprite")->GetComponent<ry::SpriteRenderer>();
    EXPECT_EQ(crossbow->GetMaterialObject(), MaterialType::Wood);
    EXPECT_EQ(crossbow->HighlightObject(), nullptr) << "no silhouette: the tint shows the selection";
    crossbow->ShowHighLight(GameConfig::ColorHighlightYellow.ToColor());
    // The sprite takes the bow's own tint, not the colour handed to ShowHighLight.
    EXPECT_EQ(sprite->color(), BowController::kHighlightTint.ToColor());
    crossbow->HideHighLight();
    EXPECT_EQ(sprite->color(), ry::Color::White());
    EXPECT_TRUE(crossbow->IsHumanCanHold());
    crossbow->HumanPickup(LayermaskConfig::LayerOf("Human3"), nullptr);
    EXPECT_FALSE(crossbow->IsHumanCanHold());
    const ry::Vec2 grip = crossbow->gameObject().FindRecursive("pointHandHold2")->localPosition();
    EXPECT_EQ(crossbow->GetOffsetPoint2Connected(), grip);

    ry::GameObject* bolt = SimplePool::Spawn(GunResources::Prefab(PrefabName::CrossbowArrow), {0, 3}, 0);
    auto* arrow = bolt->GetComponent<ArrowController>();
    EXPECT_EQ(arrow->GetMaterialObject(), MaterialType::Wood);
    EXPECT_FALSE(arrow->IsHumanCanHold()) << "an arrow is never in a hand";
}

TEST(TeamLayerToSpare, OnlyATeamIsSpared) {
    WeaponScene world;
    ry::GameObject* go = world.scene().CreateObject("weapon");
    struct Case {
        std::string_view layer;
        bool spared;
    };
    for (const Case& c : {Case{"TeamRed", true}, Case{"TeamGreen", true}, Case{"TeamYellow", true},
                          Case{"Human3", false}, Case{"Human", false}, Case{"Weapon", false}}) {
        SCOPED_TRACE(c.layer);
        go->SetLayer(LayermaskConfig::LayerOf(c.layer));
        // The result is the object's own layer number, not a yes or no, so it can be passed on as
        // the layer a shot spares. A numbered human layer counts as no team and gives -1.
        EXPECT_EQ(TeamLayerToSpare(*go), c.spared ? go->layer() : -1);
    }
}

}  // namespace
}  // namespace game
