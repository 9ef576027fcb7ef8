// The gravity gun's grab shot, which reports to its gun only while the gun
// exists, and the sonic wave, which pushes and hurts every body part it
// passes through.

#include <gtest/gtest.h>

#include "engine/core/game_object.hpp"
#include "game/objects/i_body_part_send_event.hpp"
#include "game/weapons/gravity_bullet.hpp"
#include "game/weapons/gun_resources.hpp"
#include "game/weapons/sonic_bullet_controller.hpp"
#include "weapon_scene.hpp"

namespace game {
namespace {

using testing::WeaponScene;

// Stands in for the gravity gun.
class GravityGunDouble : public ry::Component, public IGravityBulletOwner {
public:
    // The count is kept beside the last target because a second report of the same body would
    // leave the pointer unchanged.
    void TriggerTarget(ry::RigidBody* target) override {
        ++reports;
        last = target;
    }
    int reports = 0;
    ry::RigidBody* last = nullptr;
};

// Stands in for a body part: registers with a human, takes damage.
class BodyPartDouble : public ry::Component, public IBodyPartSendEvent, public IDamage {
public:
    // Nothing to do here: the tests have no human, and implementing the interface is enough to
    // make the object a body part to the wave.
    void Register(HumanController*) override {}
    void TakeDamage(float _damage, ry::Vec2, SourceTakeDamage source) override {
        // Each hit is stored separately instead of summed, so a test can tell one hit of 15 from
        // several smaller ones.
        damage.push_back(_damage);
        sources.push_back(source);
    }
    std::vector<float> damage;
    std::vector<SourceTakeDamage> sources;
};

class GravityAndSonicShotsTest : public ::testing::Test {
protected:
    // The object is created inactive and switched on once layer, position, body and collider are
    // set. With gravity off, a speed it later shows comes from what struck it.
    ry::GameObject* Box(ry::Vec2 at, ry::Vec2 size) {
        ry::GameObject* go = world.scene().CreateObject("box", nullptr, false);
        go->SetLayer(LayermaskConfig::LayerOf(LayermaskConfig::Layer_Human));
        go->SetPosition(at);
        go->AddComponent<ry::RigidBody>()->SetGravityScale(0);
        go->AddComponent<ry::BoxCollider>()->SetSize(size);
        go->SetActive(true);
        return go;
    }
    // Gives nullptr when the pool yields no object. The shot starts at the origin facing +x and
    // stands still until StartMove.
    BulletGravity* GravityShot() {
        ry::GameObject* go = SimplePool::Spawn(GunResources::Prefab(PrefabName::BulletGravityGun), {0, 0}, 0);
        return go ? go->GetComponent<BulletGravity>() : nullptr;
    }

    WeaponScene world;
};

TEST_F(GravityAndSonicShotsTest, AGravityShotTellsItsGunWhatItMetWithinItsReach) {
    ry::GameObject* gunObject = world.scene().CreateObject("gravity gun");
    auto* gun = gunObject->AddComponent<GravityGunDouble>();
    ry::GameObject* near = Box({4, 0}, {0.3f, 1});
    // At height 2 it is off the first shot's line but straight ahead of the second one, 2 units
    // past the reach, so only the distance keeps it from being reported.
    ry::GameObject* far = Box({BulletGravity::kReach + 2, 2}, {0.3f, 1});

    BulletGravity* shot = GravityShot();
    ASSERT_NE(shot, nullptr);
    // The owner is set before the launch, so the shot already knows whom to tell when it meets
    // something.
    shot->SetParentControll(gun);
    shot->StartMove(99, 1, -1, {gunObject});
    world.host.RunSeconds(0.5);
    EXPECT_EQ(gun->reports, 1);
    EXPECT_EQ(gun->last, near->GetComponent<ry::RigidBody>());
    EXPECT_FALSE(shot->gameObject().activeSelf()) << "back in its pool";

    // Nothing within its reach: back in the pool at the end, nobody told.
    near->SetActive(false);
    shot = GravityShot();
    shot->SetParentControll(gun);
    shot->gameObject().SetPosition({0, 2});
    shot->StartMove(0, 1, -1, {});
    world.host.RunSeconds(1.0);
    // The count is still the 1 from the first shot: running out of reach ends the shot without a
    // report.
    EXPECT_EQ(gun->reports, 1);
    EXPECT_FALSE(shot->gameObject().activeSelf());
    (void)far;
}

TEST_F(GravityAndSonicShotsTest, AGravityShotWhoseGunWasDeletedInFlightTellsNoOne) {
    ry::GameObject* gunObject = world.scene().CreateObject("gravity gun");
    auto* gun = gunObject->AddComponent<GravityGunDouble>();
    Box({4, 0}, {0.3f, 1});
    BulletGravity* shot = GravityShot();
    shot->SetParentControll(gun);
    shot->StartMove(0, 1, -1, {});
    // Two frames leave the shot short of the box at x = 4, so the gun goes while the shot is in
    // the air.
    world.host.RunFrames(2);
    gunObject->Destroy();
    world.host.RunSeconds(0.5);
    // The double went with its object, so its count can't be read; the test checks instead that
    // the shot's reference to the gun now gives null.
    EXPECT_EQ(shot->gunOwer.Get(), nullptr);
    EXPECT_FALSE(shot->gameObject().activeSelf()) << "it still ends at what it met";
}

TEST_F(GravityAndSonicShotsTest, ASonicWavePushesAndHurtsEachBodyPartItPassesOnce) {
    std::vector<BodyPartDouble*> parts;
    // The three parts stand in one row, so the wave reaches the second and third only by passing
    // through the one before.
    for (float x : {2.0f, 3.0f, 4.0f}) parts.push_back(Box({x, 0}, {0.2f, 0.4f})->AddComponent<BodyPartDouble>());
    // Same layer and same row as the parts but without the body part component, which makes that
    // component the only difference.
    ry::GameObject* plain = Box({5, 0}, {0.2f, 0.4f});
    ry::GameObject* gun = world.scene().CreateObject("sonic gun");

    ry::GameObject* go = SimplePool::Spawn(GunResources::Prefab(PrefabName::BulletSonicGun), {0, 0}, 0);
    ASSERT_NE(go, nullptr);
    go->GetComponent<SonicBulletController>()->StartMove(*gun, -1, 15, 200, false);
    world.host.RunSeconds(0.6);
    for (BodyPartDouble* p : parts) {
        // The whole list is compared: a part hurt again in a later frame of the overlap would hold
        // {15, 15} and fail.
        EXPECT_EQ(p->damage, std::vector<float>{15});
        EXPECT_EQ(p->sources, std::vector<SourceTakeDamage>{SourceTakeDamage::Explosion});
        EXPECT_GT(p->gameObject().GetComponent<ry::RigidBody>()->velocity().x, 0.0f) << "pushed away from the wave";
    }
    EXPECT_EQ(plain->GetComponent<ry::RigidBody>()->velocity(), (ry::Vec2{0, 0})) << "only body parts feel it";
    world.host.RunSeconds(0.5);
    EXPECT_FALSE(go->activeSelf()) << "gone when its life is over";

    // From a mirrored gun it goes the other way.
    gun->SetLocalScale({-1, 1});
    go = SimplePool::Spawn(GunResources::Prefab(PrefabName::BulletSonicGun), {0, 0}, 0);
    go->GetComponent<SonicBulletController>()->StartMove(*gun, -1, 15, 200, false);
    world.host.RunSeconds(0.2);
    EXPECT_LT(go->position().x, -1.0f);
}

}  // namespace
}  // namespace game
