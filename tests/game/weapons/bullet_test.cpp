// The plain bullet: its flight, what its ray may skip, what it does to what it
// strikes, the sparks by material, and the look-ahead that covers the whole
// path flown in a frame.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/game_object.hpp"
#include "engine/resources/template_library.hpp"
#include "game/core/config/layermask_config.hpp"
#include "game/core/config/prefab_config.hpp"
#include "game/weapons/bullet_impact.hpp"
#include "game/weapons/gun_resources.hpp"
#include "game/weapons/two_hand_gun_controller.hpp"
#include "weapon_scene.hpp"

namespace game {
namespace {

using testing::HitRecorder;
using testing::WeaponScene;

// Takes damage but is no item: a bullet hurts and pushes it and shows nothing.
class BareTarget : public ry::Component, public IDamage {
public:
    // Only the sum is kept, which still shows a strike applied twice: the test below expects 30,
    // and a second one would make it 60.
    void TakeDamage(float _damage, ry::Vec2, SourceTakeDamage) override { taken += _damage; }
    float taken = 0;
};

// GoogleTest builds a new fixture for each test, so each one begins with its own WeaponScene.
class BulletTest : public ::testing::Test {
protected:
    WeaponScene world;
};

TEST_F(BulletTest, ABulletThatMeetsNothingGoesBackToItsPoolAfterAThousandUnits) {
    PistolGunController* gun = world.SpawnGun("Items/Pistol");
    gun->Active();
    ry::GameObject* bullet = gun->LastBullet();
    ASSERT_NE(bullet, nullptr);
    const ry::Vec2 start = bullet->position();
    auto* flight = bullet->GetComponent<BaseBulletController>();
    // The two runs bracket the flight time, kFlightDistance / speedMove: the first stops half a
    // second before it, the second half a second after.
    world.host.RunSeconds(BaseBulletController::kFlightDistance / flight->speedMove - 0.5);
    EXPECT_TRUE(bullet->activeSelf()) << "still on its way";
    world.host.RunSeconds(1.0);
    EXPECT_FALSE(bullet->activeSelf());
    EXPECT_TRUE(bullet->GetComponent<PoolMember>()->inPool);
    // The bullet was switched off and pooled, not destroyed, so its pointer still serves to read
    // where the flight ended.
    EXPECT_NEAR(ry::Distance(bullet->position(), start), BaseBulletController::kFlightDistance, 1.0f);
}

TEST_F(BulletTest, AStrikeHurtsWoundsSparksAndPushesThenTheBulletIsPooled) {
    PistolGunController* gun = world.SpawnGun("Items/Pistol");
    const float y = gun->PointSpawnBullet()->position().y;
    // Placed at the height of the spawn point, so a level shot meets it.
    HitRecorder* target = world.Target({2.0f, y});
    target->material = MaterialType::Metal;
    gun->Active();
    ry::GameObject* bullet = gun->LastBullet();
    world.host.RunSeconds(0.3);
    ASSERT_EQ(target->hits.size(), 1u);
    EXPECT_EQ(target->hits[0].source, SourceTakeDamage::Bullet);
    // The target is centred at x = 2 and its half width is 0.15, so the bullet meets its near face
    // at 1.85.
    EXPECT_NEAR(target->hits[0].point.x, 2.0f - 0.15f, 0.01f) << "at the face the bullet met";
    ASSERT_EQ(target->bleeds.size(), 1u);
    EXPECT_EQ(target->bleeds[0], (ry::Vec2{4, 0.9f}));
    // The push acts as a force over one fixed step, so the speed gained is push * FixedDeltaTime.
    // The sum has no division by mass, which fits a target of mass 1.
    const float push = BaseBulletController::kPushPerSpeed * bullet->GetComponent<BaseBulletController>()->speedMove;
    EXPECT_NEAR(target->gameObject().GetComponent<ry::RigidBody>()->velocity().x, push * ry::Time::FixedDeltaTime(),
                0.05f);
    EXPECT_FALSE(bullet->activeSelf());
    ry::GameObject* spark = SimplePool::GetLastActiveobj(GunResources::Prefab(PrefabName::MetalSpark));
    ASSERT_NE(spark, nullptr) << "a metal spark where it struck";
    EXPECT_NEAR(spark->position().x, target->hits[0].point.x, 1e-4f);
}

TEST_F(BulletTest, WithoutTheItemInterfaceAStrikeStillHurtsAndPushesButShowsNothing) {
    PistolGunController* gun = world.SpawnGun("Items/Pistol");
    const float y = gun->PointSpawnBullet()->position().y;
    // Created inactive and switched on only once the body, the collider and the target component
    // are in place, so it becomes active complete.
    ry::GameObject* go = world.scene().CreateObject("bare", nullptr, false);
    go->SetPosition({2.0f, y});
    // Without gravity the object stays at the bullet's height until it is struck.
    go->AddComponent<ry::RigidBody>()->SetGravityScale(0);
    go->AddComponent<ry::BoxCollider>()->SetSize({0.3f, 1.0f});
    auto* bare = go->AddComponent<BareTarget>();
    go->SetActive(true);
    gun->Active();
    world.host.RunSeconds(0.3);
    EXPECT_FLOAT_EQ(bare->taken, 30.0f);
    EXPECT_GT(go->GetComponent<ry::RigidBody>()->velocity().x, 0.0f);
    // A missing pool is the sign that no spark of that kind was made, so all five kinds are looked
    // up.
    for (PrefabName spark : {PrefabName::BloodSpark, PrefabName::PlasticSpark, PrefabName::WoodSpark,
                             PrefabName::MetalSpark, PrefabName::BrickSpark})
        EXPECT_EQ(SimplePool::FindPool(GunResources::Prefab(spark)), nullptr) << DescribeEnum(spark);
}

TEST(BulletImpactTable, EachMaterialHasItsSparkAndSound) {
    WeaponScene world;  // the game's component types, for the spark templates
    struct Row {
        MaterialType material;
        std::optional<SoundID> sound;
        std::optional<PrefabName> spark;
    };
    using M = MaterialType;
    // An empty optional means no sound or no spark. Fabric shares the brick spark with Concrete
    // but stays silent, and the value 42, which is cast in to test an unknown material, must give
    // nothing, just as None does.
    const Row rows[] = {
        {M::Meat, std::nullopt, PrefabName::BloodSpark},     {M::Plastic, std::nullopt, PrefabName::PlasticSpark},
        {M::Wood, SoundID::WallHit, PrefabName::WoodSpark},   {M::Metal, SoundID::SteelHit, PrefabName::MetalSpark},
        {M::Concrete, SoundID::WallHit, PrefabName::BrickSpark}, {M::Fabric, std::nullopt, PrefabName::BrickSpark},
        {M::None, std::nullopt, std::nullopt},                {static_cast<M>(42), std::nullopt, std::nullopt},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(static_cast<int>(r.material));
        const BulletImpact impact = BulletImpact::Of(r.material);
        EXPECT_EQ(impact.sound, r.sound);
        EXPECT_EQ(impact.spark, r.spark);
        // PathOf's result is dereferenced, so only rows that name a spark may reach it.
        if (r.spark) {
            const ry::TemplateLoadResult loaded = ry::LoadTemplateUncached(*PrefabConfig::PathOf(*r.spark));
            EXPECT_NE(loaded.value, nullptr) << "the spark template ships";
        }
    }
}

// The sniper's bullet moves two thirds of a unit a frame, three times its look-ahead;
// wherever a thin plate stands along its path, the frame's ray still covers it.
TEST_F(BulletTest, AFullSpeedBulletNeverStepsOverAThinPlate) {
    auto* gun = world.SpawnGun<SniperController>("Items/Sniper");
    ASSERT_NE(gun, nullptr);
    const float y = gun->PointSpawnBullet()->position().y;
    // The steps of 0.25 do not divide the bullet's two thirds of a unit evenly, so the plate falls
    // at a different place within a frame's flight each time. After eight steps, 2 units or three
    // frames, the pattern repeats, having tried eight places 1/12 of a unit apart.
    for (float x = 3.0f; x < 6.0f; x += 0.25f) {
        SCOPED_TRACE(x);
        // At 0.02 the plate is far thinner than one frame's flight, so testing only where the
        // bullet stands at each frame would usually miss it.
        HitRecorder* plate = world.Target({x, y}, {0.02f, 1.0f});
        auto* body = gun->gameObject().GetComponent<ry::RigidBody>();
        // The gun goes back to the same place at rest before each shot, so movement left from the
        // last pass cannot change the distance or the aim.
        body->SetPosition({0, 0});
        body->SetRotation(0);
        body->SetVelocity({0, 0});
        body->SetAngularVelocity(0);
        world.host.RunFrames(1);
        gun->SpawnBullet();
        // At 60 frames a second this is 12 frames, or about 8 units of flight, enough to reach the
        // farthest plate at x = 5.75.
        world.host.RunSeconds(0.2);
        // Exactly one hit is wanted: none means the plate was stepped over, two that it was struck
        // twice.
        EXPECT_EQ(plate->hits.size(), 1u);
        // Each new plate stands farther away, so the old one has to be gone or it would stop the
        // next bullet first.
        plate->gameObject().Destroy();
        world.host.RunFrames(1);
    }
}

}  // namespace
}  // namespace game
