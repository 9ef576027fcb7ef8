// The gun model: the cooldown on the game clock, holding fire on the real
// clock, the shotgun's fan, recoil, who a shot spares, and what size and
// mirroring do to a shot.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "game/core/config/layermask_config.hpp"
#include "game/core/utilities.hpp"
#include "game/objects/i_two_hand_hold_weapon.hpp"
#include "game/weapons/shotgun_gun_controller.hpp"
#include "game/weapons/two_hand_gun_controller.hpp"
#include "weapon_scene.hpp"

namespace game {
namespace {

using testing::HitRecorder;
using testing::WeaponScene;

// The waits below stay 0.05 s either side of this value: 0.20 s is too early for a shot, 0.30 s is
// late enough.
constexpr float kPistolCooldown = 0.25f;  // the Pistol row's para1
constexpr float kPistolDamage = 30.0f;

int Layer(std::string_view name) { return LayermaskConfig::LayerOf(name); }

class GunTest : public ::testing::Test {
protected:
    // The time scale is global and outlives the test's scene, so it is put back here even when a
    // test ends early.
    void TearDown() override { UltilsFuntion::ChangeTimeScale(1); }

    // Counts bullets in the air, not shots fired. The two agree only while no bullet has struck
    // something or reached the end of its life, so tests that use it place no targets.
    size_t Shots() { return world.FlyingBullets().size(); }

    WeaponScene world;
};

TEST_F(GunTest, AFreshGunWaitsOutOneCooldownBeforeItsFirstShot) {
    // The false leaves out the wait for the first cooldown; guns spawned without it can fire at
    // once, as the next test does.
    PistolGunController* gun = world.SpawnGun("Items/Pistol", {0, 0}, false);
    ASSERT_NE(gun, nullptr);
    EXPECT_FLOAT_EQ(gun->DelaySpawnBullet(), kPistolCooldown);
    world.host.RunSeconds(kPistolCooldown - 0.05);
    gun->Active();
    EXPECT_EQ(Shots(), 0u) << "dropped: the cooldown has not run out";
    world.host.RunSeconds(0.1);
    gun->Active();
    EXPECT_EQ(Shots(), 1u);
}

TEST_F(GunTest, ActiveCallsWithinOneCooldownFireOneShot) {
    PistolGunController* gun = world.SpawnGun("Items/Pistol");
    gun->Active();
    gun->Active();
    world.host.RunSeconds(kPistolCooldown - 0.05);
    // This call, 0.20 s after the shot, is dropped and must not restart the cooldown: if it did,
    // the one at 0.30 s would be dropped as well and the count would stay at 1.
    gun->Active();
    EXPECT_EQ(Shots(), 1u);
    world.host.RunSeconds(0.1);
    gun->Active();
    EXPECT_EQ(Shots(), 2u) << "the next cooldown has passed";
}

TEST_F(GunTest, HoldingFireShootsAtOnceThenOncePerCooldown) {
    PistolGunController* gun = world.SpawnGun("Items/Pistol");
    gun->HoldActive();
    world.host.RunFrames(2);
    EXPECT_EQ(Shots(), 1u) << "the cooldown had run out: the first shot comes at once";
    world.host.RunSeconds(1.0);
    // One shot at once and one each 0.25 s make about 5 in the second; the bounds leave room for a
    // shot falling just before or after a frame.
    EXPECT_GE(Shots(), 4u);
    EXPECT_LE(Shots(), 6u);
    gun->StopHoldActive();
    // The comparison a second later also relies on these bullets still flying then.
    const size_t stopped = Shots();
    world.host.RunSeconds(1.0);
    EXPECT_EQ(Shots(), stopped) << "released: no more shots";
}

TEST_F(GunTest, HoldingFireMidCooldownShootsAsSoonAsTheCooldownRunsOut) {
    PistolGunController* gun = world.SpawnGun("Items/Pistol");
    gun->Active();
    world.host.RunSeconds(0.05);
    gun->HoldActive();
    // The first timer call waits for the rest of the cooldown (0.2 s), not for
    // the time already gone, which would come too early and be dropped.
    world.host.RunSeconds(kPistolCooldown - 0.05 + 0.05);
    // Shots come at 0 and 0.25 s, and the test looks at 0.30 s. Had the timer waited the 0.05 s
    // already gone, it would call at 0.10 s, be dropped, and call again only at 0.35 s, leaving
    // one shot.
    EXPECT_EQ(Shots(), 2u);
}

TEST_F(GunTest, InSlowMotionTheRealTimeTimerIsCheckedAgainstTheGameClock) {
    // The same real time held at full speed and at half speed: at half speed
    // every other timer call comes before the cooldown has run out on the game
    // clock and is dropped, not delayed.
    auto shotsHeldFor = [&](float timeScale) {
        // Each run has a scene of its own, so the bullets of the first are not counted in the
        // second. The time scale changes only after the gun is ready, so both runs start with the
        // cooldown run out.
        WeaponScene scene;
        PistolGunController* gun = scene.SpawnGun("Items/Pistol");
        UltilsFuntion::ChangeTimeScale(timeScale);
        gun->HoldActive();
        scene.host.RunSeconds(2.0);
        UltilsFuntion::ChangeTimeScale(1);
        return static_cast<int>(scene.FlyingBullets().size());
    };
    const int full = shotsHeldFor(1.0f), half = shotsHeldFor(0.5f);
    EXPECT_GE(full, 8);
    // In 2 s at full speed about 9 shots come. At half speed the 0.25 s cooldown lasts 0.5 s of
    // real time, so about 5 do; with 9 the bounds allow 3 to 5.
    EXPECT_LE(half, full / 2 + 1);
    EXPECT_GE(half, full / 2 - 1);
}

TEST_F(GunTest, TheShotgunFansFivePelletsAndKicksOnce) {
    auto* gun = world.SpawnGun<ShotgunController>("Items/Shotgun");
    ASSERT_NE(gun, nullptr);
    auto* body = gun->gameObject().GetComponent<ry::RigidBody>();
    body->SetGravityScale(0);
    body->SetVelocity({0, 0});
    body->SetAngularVelocity(0);
    gun->Active();
    std::vector<float> angles;
    for (BaseBulletController* b : world.FlyingBullets()) angles.push_back(b->gameObject().rotation());
    ASSERT_EQ(angles.size(), 5u);
    // Pellet angles are relative to the muzzle, so its rotation is added to each expected angle.
    // The pellets may come in any order.
    const float aim = gun->PointSpawnBullet()->rotation();
    for (float expected : ShotgunController::kPelletAngles)
        EXPECT_TRUE(std::any_of(angles.begin(), angles.end(),
                                [&](float a) { return std::fabs(a - (aim + expected)) < 0.01f; }))
            << "no pellet at " << expected << " degrees";

    world.host.RunFrames(3);  // exactly one physics step has used the kick
    // The kick is a force that acts for one physics step, so the speed it gives is force * step /
    // mass. A kick for each pellet would give five times that, far outside the 5 percent allowed.
    const float expected = gun->ForceBack() * ry::Time::FixedDeltaTime() / body->mass();
    EXPECT_NEAR(body->velocity().x, -expected, expected * 0.05f) << "one kick for the five pellets";
}

TEST_F(GunTest, EachShotKicksTheGunBackAlongItsBarrel) {
    PistolGunController* gun = world.SpawnGun("Items/Pistol");
    auto* body = gun->gameObject().GetComponent<ry::RigidBody>();
    // The gun is brought to rest first, so the speed measured is the kick's alone. It is negative
    // because the barrel points along +x.
    body->SetVelocity({0, 0});
    body->SetAngularVelocity(0);
    gun->Active();
    world.host.RunFrames(3);
    EXPECT_NEAR(body->velocity().x, -gun->ForceBack() * ry::Time::FixedDeltaTime() / body->mass(), 0.01f);
}

// Who a shot passes through: a gun held by a human carries the holder's layer.
struct SpareCase {
    const char* name;
    const char* gun;
    const char* heldOn;        // nullptr: lying free
    const char* nearLayer;     // the first target's layer
    // Also settles the second target: exactly one of the two is hit in each case.
    bool nearIsHit;
};

class WhoAShotSpares : public GunTest, public ::testing::WithParamInterface<SpareCase> {};

TEST_P(WhoAShotSpares, TheNearTargetOrTheOneBehindIt) {
    const SpareCase& c = GetParam();
    auto* gun = world.SpawnGun(c.gun);
    ASSERT_NE(gun, nullptr);
    // The pickup comes before the shot because the holder's layer decides whom the shot spares.
    // With heldOn null the gun stays free.
    if (c.heldOn) gun->HumanPickup(Layer(c.heldOn), nullptr);
    const float y = gun->PointSpawnBullet()->position().y;
    HitRecorder* near = world.Target({1.5f, y}, {0.3f, 1.0f}, Layer(c.nearLayer));
    HitRecorder* behind = world.Target({3.0f, y});
    gun->Active();
    world.host.RunSeconds(0.5);
    EXPECT_EQ(!near->hits.empty(), c.nearIsHit);
    EXPECT_EQ(!behind->hits.empty(), !c.nearIsHit) << "what the shot passed through does not stop it";
}

// The same holder layer, Human3, gives opposite results: the pistol spares it, while the shotgun
// spares a team only. The rifle case aims at another human's layer than its holder's.
INSTANTIATE_TEST_SUITE_P(
    Guns, WhoAShotSpares,
    ::testing::Values(SpareCase{"PistolHeldSparesItsHolder", "Items/Pistol", "Human3", "Human3", false},
                      SpareCase{"PistolHeldByATeamSparesTheTeam", "Items/Pistol", "TeamRed", "TeamRed", false},
                      SpareCase{"PistolLyingFreeSparesNoLayer", "Items/Pistol", nullptr, "Human3", true},
                      SpareCase{"ShotgunSparesATeam", "Items/Shotgun", "TeamRed", "TeamRed", false},
                      SpareCase{"ShotgunHitsAHolderWithoutATeam", "Items/Shotgun", "Human3", "Human3", true},
                      SpareCase{"RifleHeldHitsOtherHumans", "Items/Ak47", "Human3", "Human4", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GunTest, ASizedGunFiresSizedBulletsThatHitHarderFlyFasterAndPushTheSame) {
    struct Shot {
        float damage, speed, push;
    };
    auto shoot = [&](float scale) {
        WeaponScene scene;
        PistolGunController* gun = scene.SpawnGun("Items/Pistol");
        // Resized before the muzzle is read, since the muzzle moves with the gun's size and the
        // target has to stand at its height.
        gun->Resize(scale);
        const float y = gun->PointSpawnBullet()->position().y;
        // Far enough away that the bullet is still flying while its speed is measured over 0.1 s;
        // the second that follows lets it arrive.
        HitRecorder* target = scene.Target({20.0f, y});
        gun->Active();
        BaseBulletController* bullet = scene.FlyingBullets().at(0);
        EXPECT_FLOAT_EQ(bullet->Scale(), scale);
        EXPECT_FLOAT_EQ(bullet->gameObject().localScale().y, scale);
        const float x0 = bullet->gameObject().position().x;
        scene.host.RunSeconds(0.1);
        const float speed = (bullet->gameObject().position().x - x0) / 0.1f;
        scene.host.RunSeconds(1.0);
        // The push is read as the speed the target has afterwards, which can be compared because
        // both runs use the same kind of target.
        return Shot{target->TotalDamage(), speed, target->gameObject().GetComponent<ry::RigidBody>()->velocity().x};
    };
    const Shot one = shoot(1), two = shoot(2);
    EXPECT_FLOAT_EQ(one.damage, kPistolDamage);
    EXPECT_FLOAT_EQ(two.damage, 2 * kPistolDamage);
    EXPECT_NEAR(two.speed, 2 * one.speed, one.speed * 0.1f);
    EXPECT_GT(one.push, 0.0f);
    EXPECT_NEAR(two.push, one.push, one.push * 0.01f) << "the push does not grow with the bullet";
}

TEST_F(GunTest, AMirroredGunFiresTheOtherWayWithTheSameDamage) {
    PistolGunController* gun = world.SpawnGun("Items/Pistol");
    gun->Flip();
    const ry::Vec2 muzzle = gun->PointSpawnBullet()->position();
    EXPECT_LT(muzzle.x, 0.0f) << "the muzzle went round with the gun";
    HitRecorder* left = world.Target({-2.0f, muzzle.y});
    HitRecorder* right = world.Target({2.0f, muzzle.y});
    gun->Active();
    world.host.RunSeconds(0.5);
    EXPECT_FLOAT_EQ(left->TotalDamage(), kPistolDamage);
    EXPECT_TRUE(right->hits.empty());

    // The kick turned the floating gun; put it back level before the next shot.
    auto* body = gun->gameObject().GetComponent<ry::RigidBody>();
    body->SetPosition({0, 0});
    body->SetRotation(0);
    body->SetVelocity({0, 0});
    body->SetAngularVelocity(0);
    // Sets the direction outright, where Flip would turn whatever it finds; true on both axes
    // means unmirrored.
    gun->ForceSetScale(true, true);
    gun->Active();
    world.host.RunSeconds(0.5);
    EXPECT_FLOAT_EQ(right->TotalDamage(), kPistolDamage) << "unmirrored again, it fires to the right";
}

TEST_F(GunTest, LongGunsGiveTheSecondHandItsGripMirroredWithTheGun) {
    auto* rifle = world.SpawnGun<Ak47Controller>("Items/Ak47");
    ASSERT_NE(rifle, nullptr);
    const ry::Vec2 grip = rifle->gameObject().FindRecursive("pointHandHold2")->localPosition();
    EXPECT_EQ(rifle->GetOffsetPoint2Connected(), grip);
    rifle->Flip();
    EXPECT_EQ(rifle->GetOffsetPoint2Connected(), (ry::Vec2{-grip.x, grip.y}));
    rifle->FlipVerticle();
    // Flip and FlipVerticle have already mirrored both axes, so this must change nothing. If it
    // toggled instead, the grip would be back at its unmirrored place.
    rifle->ForceSetScale(false, false);
    EXPECT_EQ(rifle->GetOffsetPoint2Connected(), (ry::Vec2{-grip.x, -grip.y}));

    PistolGunController* pistol = world.SpawnGun("Items/Pistol", {0, 3});
    EXPECT_EQ(dynamic_cast<ITwoHandHoldWeapon*>(pistol), nullptr) << "the pistol is held in one hand";
    EXPECT_TRUE(pistol->IsHumanCanHold());
    pistol->HumanPickup(Layer("Human3"), nullptr);
    EXPECT_FALSE(pistol->IsHumanCanHold()) << "already in a hand";
    EXPECT_EQ(pistol->GetMaterialObject(), MaterialType::Metal);
}

TEST_F(GunTest, ABrokenCooldownInTheItemDataIsNamedAndTheGunStillFires) {
    GameDataMgr data(nullptr);
    // Only this one cell is broken, so exactly one error is expected, naming its table, row and
    // column as well as the text found there.
    data.dictDataWeapons[ObjectID::Pistol].para1 = "fast";
    ItemStandIns::Get().gameDataMgr = &data;
    std::vector<std::string> errors;
    // The sink is in place before the gun is spawned, because the cooldown is read during the
    // spawn. It is removed straight after, since it writes to a list local to this test.
    ry::SetLogSink([&](ry::LogLevel level, std::string_view line) {
        if (level == ry::LogLevel::Error) errors.emplace_back(line);
    });
    PistolGunController* gun = world.SpawnGun("Items/Pistol");
    ry::SetLogSink(nullptr);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("dataItems, row Pistol, column para1"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("\"fast\""), std::string::npos) << errors[0];
    // One shot shows that the unreadable cooldown neither blocks the gun nor leaves it waiting for
    // ever.
    gun->Active();
    EXPECT_EQ(Shots(), 1u);
}

}  // namespace
}  // namespace game
