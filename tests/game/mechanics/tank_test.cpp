// The T-90: its guns aim at the target in front of them and fire on their
// cooldowns, mirroring turns its aim round, the drawn tracks follow the
// wheels, and a destroyed tank rolls on but never fires.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <set>
#include <vector>

#include "engine/core/time.hpp"
#include "engine/physics/constant_force.hpp"
#include "game/core/simple_pool.hpp"
#include "game/mechanics/tank_t90_controller.hpp"
#include "game/mechanics/tank_tracks.hpp"
#include "game/mechanics/vehicle_part.hpp"
#include "game/weapons/base_bullet_controller.hpp"
#include "game/weapons/explosion_bullet_controller.hpp"
#include "vehicle_scene.hpp"

namespace game::testing {
namespace {

// Runs a T-90 built from its template in a headless scene and checks how it fires, aims, mirrors,
// breaks, moves its tracks and lights up. A test places a tank, registers a box as the target that
// the scene's searches hand back, switches the tank on and steps the host frame by frame. Shots
// are not reported by the guns: Watch finds them by comparing the bullets in flight from one frame
// to the next. Tests that measure aim or firing from a fixed spot pin the tank first, because an
// active tank drives. kFrame is the time Watch counts for each frame it runs.
constexpr float kFrame = 1.0f / 60.0f;

class TankTest : public ::testing::Test {
protected:
    // The body of a destructor runs before the members are destroyed, so the pool is emptied while
    // the world still exists.
    ~TankTest() override { SimplePool::Clear(); }

    // The tank has already settled for 1.5 seconds when this returns. It is null if the template
    // did not spawn or carries no such controller, hence the assertion after each call.
    TankT90Controller* PlaceTank(float x = 0) { return world.Place<TankT90Controller>("TankT90", x, 1.4f); }

    // Counts the shots that leave each gun, frame by frame: a shell or bullet
    // seen flying that was not flying the frame before.
    struct Shots {
        // Game times of the shots in the order they were seen, so neighbours can be subtracted to
        // get the cooldown.
        std::vector<double> main, mini;
    };
    // Bullets already in the air when the call starts are in the first snapshot and are not
    // counted. Game time moves on by the whole span, so a test that calls this also lets the tank
    // act for that long.
    Shots Watch(double seconds) {
        Shots shots;
        std::set<BaseBulletController*> before = Flying();
        for (double t = 0; t < seconds; t += kFrame) {
            world.host.RunFrames(1);
            const std::set<BaseBulletController*> now = Flying();
            // The bullet's class tells the guns apart: one that casts to the explosion controller
            // is a main gun shell, anything else belongs to the minigun.
            for (BaseBulletController* b : now)
                if (!before.count(b))
                    (dynamic_cast<BaseBulletExplosionController*>(b) ? shots.main : shots.mini)
                        .push_back(ry::Time::GameTime());
            // The snapshot is replaced, not added to, so a bullet object that stops and is later
            // fired again counts as a new shot.
            before = now;
        }
        return shots;
    }

    // Searches below every root of the scene, since a bullet need not hang under the tank. The
    // pointers serve as identities from one frame to the next.
    std::set<BaseBulletController*> Flying() {
        std::set<BaseBulletController*> out;
        for (int i = 0; i < world.scene().rootCount(); ++i)
            for (auto* b : world.scene().root(i)->GetComponentsInChildren<BaseBulletController>())
                if (b->IsFlying()) out.insert(b);
        return out;
    }

    VehicleScene world;
};

TEST_F(TankTest, TheMainGunFiresAtATargetAheadAtMostEveryTwoSeconds) {
    TankT90Controller* tank = PlaceTank();
    ASSERT_NE(tank, nullptr);
    EXPECT_FLOAT_EQ(tank->Health(), 2000);
    EXPECT_FLOAT_EQ(tank->RadiusAutoAttack(), 10);
    tank->Pin(true);  // recoil must not walk it off the test
    // Nine units from the muzzle is inside the attack radius of 10 checked above, though the
    // scene's search returns its target whatever the radius.
    world.MakeTarget(tank->MainGun()->position() + ry::Vec2{9, 0});
    tank->Active();
    EXPECT_TRUE(tank->IsAutoAttacking());
    // With 2 seconds between shots, a first shot at 0.5 s gives four (0.5, 2.5, 4.5, 6.5) and one
    // at 1 s gives three (1, 3, 5), hence the bounds below.
    const Shots shots = Watch(6.6);
    ASSERT_GE(shots.main.size(), 3u);
    EXPECT_LE(shots.main.size(), 4u);
    // One frame of slack is allowed because shots are only noticed at frame steps.
    for (size_t i = 1; i < shots.main.size(); ++i)
        EXPECT_GE(shots.main[i] - shots.main[i - 1], 2.0 - kFrame) << "shot " << i;
    EXPECT_TRUE(shots.mini.empty()) << "in front of the main gun the minigun stays quiet";
}

TEST_F(TankTest, EachGunTakesOnlyTheTargetsInFrontOfItsOwnMuzzle) {
    struct Case {
        const char* where;
        ry::Vec2 offset;  // from the tank's centre
        bool main, mini;
    };
    // The minigun's muzzle sits behind the main gun's: a target between the
    // two is the minigun's alone, one behind both is nobody's.
    const Case cases[] = {{"far ahead", {9, 0.4f}, true, false},
                          {"above, between the muzzles", {1.0f, 3.0f}, false, true},
                          {"behind", {-6, 0.5f}, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        TankT90Controller* tank = PlaceTank();
        ASSERT_NE(tank, nullptr);
        tank->Pin(true);
        // The offset counts from the tank's centre here, not from a muzzle, and the box is small
        // so that it lies clearly on one side of each muzzle.
        world.MakeTarget(tank->gameObject().position() + c.offset, {0.3f, 0.3f});
        tank->Active();
        const Shots shots = Watch(3.0);
        EXPECT_EQ(!shots.main.empty(), c.main);
        EXPECT_EQ(!shots.mini.empty(), c.mini);
        if (c.mini) {
            // Three seconds at that rate could hold about 30 shots; asking for 5 leaves time for
            // the gun to swing round first.
            EXPECT_GE(shots.mini.size(), 5u) << "the minigun fires every 0.1 s once on target";
        }
        // The next case places its tank at the same spot, so this one must be gone before then.
        tank->gameObject().Destroy();
        world.host.RunFrames(30);
    }
}

TEST_F(TankTest, GunsAimWithinTheirLimits) {
    TankT90Controller* tank = PlaceTank();
    ASSERT_NE(tank, nullptr);
    tank->Pin(true);
    // High above and ahead: the main gun tops out at its upper limit.
    world.MakeTarget(tank->MainGun()->position() + ry::Vec2{5, 8}, {0.3f, 0.3f});
    tank->Active();
    // The target starts about 58 degrees above the muzzle (8 up, 5 across); four seconds give the
    // gun time to climb and stop.
    Watch(4.0);
    EXPECT_NEAR(tank->CurrentAngleMainGun(), tank->MaxAngleMainGun(), 0.5f);
    // The barrel's own rotation must agree with the angle the controller reports.
    EXPECT_NEAR(tank->MainGun()->localRotation(), tank->MaxAngleMainGun(), 0.5f);
}

TEST_F(TankTest, AMirroredTankAimsAndFiresTheOtherWay) {
    TankT90Controller* tank = PlaceTank();
    ASSERT_NE(tank, nullptr);
    // Read before the flip, because mirroring negates the limits and swaps them: a range of -5 to
    // 20 would become -20 to 5.
    const float lo = tank->MinAngleMainGun(), hi = tank->MaxAngleMainGun();
    tank->Flip();
    EXPECT_TRUE(tank->IsFlipLeft());
    EXPECT_FLOAT_EQ(tank->MinAngleMainGun(), -hi);
    EXPECT_FLOAT_EQ(tank->MaxAngleMainGun(), -lo);
    tank->Pin(true);
    world.MakeTarget(tank->MainGun()->position() + ry::Vec2{-9, 0});
    tank->Active();
    EXPECT_LT(tank->Engine()->relativeForce.x, 0) << "it drives left";
    // Stays empty until a shell is seen, so the loop ends at the first one or after 90 frames. The
    // direction is read in that same frame, before the flight can bend it much.
    std::optional<float> shellRightX;
    for (int i = 0; i < 90 && !shellRightX; ++i) {
        world.host.RunFrames(1);
        for (BaseBulletController* b : Flying())
            if (dynamic_cast<BaseBulletExplosionController*>(b)) shellRightX = b->gameObject().right().x;
    }
    ASSERT_TRUE(shellRightX) << "the main gun fired";
    // The x part of a unit direction below -0.9 means within about 26 degrees of straight left.
    const bool leftward = *shellRightX < -0.9f;
    EXPECT_TRUE(leftward) << "the shell leaves the barrel to the left";
    tank->Flip();
    EXPECT_FLOAT_EQ(tank->MinAngleMainGun(), lo);
    EXPECT_FLOAT_EQ(tank->MaxAngleMainGun(), hi);
}

TEST_F(TankTest, ATankAtHealthZeroKeepsRollingButNeverFires) {
    TankT90Controller* tank = PlaceTank();
    ASSERT_NE(tank, nullptr);
    ry::GameObject* breakEffect = tank->gameObject().FindRecursive("breakEffect");
    ASSERT_NE(breakEffect, nullptr);
    EXPECT_FALSE(breakEffect->activeSelf());
    // Far enough ahead to leave the tank room to roll.
    world.MakeTarget(tank->MainGun()->position() + ry::Vec2{16, 0});
    tank->Active();
    world.host.RunSeconds(1.0);
    const ry::Vec2 push = tank->Engine()->relativeForce;
    ASSERT_GT(push.x, 0);

    // Damage stops one short of the 2000 health first, so the next single point shows that the
    // break happens exactly at zero.
    tank->TakeDamage(1999, {}, SourceTakeDamage::Bullet);
    EXPECT_FALSE(tank->IsBreaked()) << "1 health left";
    tank->TakeDamage(1, {}, SourceTakeDamage::Bullet);
    EXPECT_TRUE(tank->IsBreaked());
    EXPECT_TRUE(breakEffect->activeSelf());
    EXPECT_FALSE(tank->IsAutoAttacking());
    EXPECT_EQ(tank->Engine()->relativeForce, push) << "the engine of the moment stays";

    const float x = tank->gameObject().position().x;
    tank->Active();
    EXPECT_FALSE(tank->IsAutoAttacking()) << "switched on again, it does not aim";
    const Shots shots = Watch(3.0);
    EXPECT_TRUE(shots.main.empty());
    EXPECT_TRUE(shots.mini.empty());
    tank->MaingunAttack();
    tank->MinigunAttack();
    EXPECT_TRUE(Watch(0.2).main.empty());
    // Measured from the position saved just after the break, across both watches.
    EXPECT_GT(tank->gameObject().position().x - x, 1.0f) << "it rolls on";
}

TEST_F(TankTest, TheDrawnTracksFollowTheWheelsAndStayOnTheirRun) {
    TankT90Controller* tank = PlaceTank();
    ASSERT_NE(tank, nullptr);
    ry::GameObject* wheel = tank->gameObject().FindRecursive("midWheel2");
    ry::GameObject* treads = tank->gameObject().FindRecursive("treads");
    ASSERT_NE(wheel, nullptr);
    ASSERT_NE(treads, nullptr);
    TankTracks* tracks = tank->Tracks();
    ASSERT_NE(tracks, nullptr);
    // The factor is track travel per degree of wheel turn: radius 0.3 times radians per degree, so
    // a quarter turn moves the track about 0.47 units.
    EXPECT_NEAR(tracks->mappingWheelAndChain(), 0.3f * ry::kDeg2Rad, 1e-6f) << "the physical wheel's radius";
    const float turned = wheel->localRotation();
    tank->Active();
    // The largest offset over all frames is kept, because the treads can jump back and the last
    // frame alone would not show how far they went.
    float biggest = 0;
    for (int i = 0; i < 240; ++i) {
        world.host.RunFrames(1);
        biggest = std::max(biggest, std::fabs(treads->localPosition().x));
    }
    EXPECT_LT(wheel->localRotation() - turned, -90.0f) << "driving right the wheels turn clockwise";
    EXPECT_LT(biggest, TankTracks::kMarkResetChain);
    EXPECT_GT(biggest, 0.2f) << "the treads move";
}

TEST_F(TankTest, SelectedEverySpriteLightsUpButTheTreads) {
    TankT90Controller* tank = PlaceTank();
    ASSERT_NE(tank, nullptr);
    // Null means either that the sprite was not found or that it has no highlight child, so the
    // lit ones are asserted before they are used.
    auto overlay = [&](const char* sprite) -> ry::GameObject* {
        ry::GameObject* go = tank->gameObject().FindRecursive(sprite);
        return go ? go->FindChild("highlight") : nullptr;
    };
    for (const char* lit : {"mainSprite", "trackBand", "midWheel0", "frontWheel"})
        ASSERT_NE(overlay(lit), nullptr) << lit;
    ASSERT_NE(tank->MainGun()->FindRecursive("highlight"), nullptr);
    EXPECT_EQ(overlay("treads"), nullptr);
    tank->ShowHighLight(ry::Color::White());
    EXPECT_TRUE(overlay("midWheel0")->activeSelf());
    EXPECT_TRUE(tank->MainGun()->FindRecursive("highlight")->activeSelf());
    tank->HideHighLight();
    EXPECT_FALSE(overlay("midWheel0")->activeSelf());
    EXPECT_FALSE(overlay("mainSprite")->activeSelf());
}

}  // namespace
}  // namespace game::testing
