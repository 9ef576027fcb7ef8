// The trebuchet: one swing per switch-on, the stone's launch towards a target
// in front (or 6 units forward), a throw too far for its speed, the stone as
// a placed item, and a pinned trebuchet holding its swing.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "engine/physics/rigid_body.hpp"
#include "engine/render/animator.hpp"
#include "game/mechanics/trebuchet_controller.hpp"
#include "game/mechanics/trebuchet_throw.hpp"
#include "vehicle_scene.hpp"

namespace game::testing {
namespace {

// Checks the launch calculation by itself, then a placed trebuchet that throws with it. The first
// tests feed TrebuchetLaunchVelocity a signed distance and a facing and look at the velocity that
// comes back. The others either switch the trebuchet on and wait for its animation to release a
// stone, or call SpawnProjectile to skip the swing, and then read the stone through LastStone. The
// two constants must match the item's row, which the target test confirms.
constexpr float kSpeed = 8.66f;  // the Trebuchet row's para2
constexpr float kTimeFly = 1.8f;  // and para3

TEST(TrebuchetThrowTest, ATargetInTheBandIsReachedInTimeFlyAndAnythingElseGetsSixUnitsForward) {
    struct Case {
        // Signed distance to the target, empty when there is none; facing is 1 for right and -1
        // for left.
        std::optional<float> dx;
        float facing;
        float expectVx;  // times timeFly: the distance covered
    };
    const Case cases[] = {
        {8.0f, 1, 8.0f},       {-8.0f, -1, -8.0f},   // in front, either way
        {2.01f, 1, 2.01f},     {11.99f, 1, 11.99f},  // just inside the band
        {2.0f, 1, 6.0f},       {1.5f, 1, 6.0f},      // too close
        {12.0f, 1, 6.0f},      {-12.5f, -1, -6.0f},  // too far
        {-8.0f, 1, 6.0f},      {8.0f, -1, -6.0f},    // behind
        {std::nullopt, 1, 6},  {std::nullopt, -1, -6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "dx " << (c.dx ? *c.dx : NAN) << " facing " << c.facing);
        const ry::Vec2 v = TrebuchetLaunchVelocity(c.dx, c.facing, kSpeed, kTimeFly);
        // Time of flight fixes the sideways speed and the rest of the full speed goes upwards: 8
        // units need 8 / 1.8 = 4.44 across, leaving about 7.43 up. Even 11.99 units need only
        // 6.66, so no case here runs out of speed.
        EXPECT_NEAR(v.x * kTimeFly, c.expectVx, 1e-4f);
        EXPECT_NEAR(v.Length(), kSpeed, 1e-3f) << "always thrown at full speed";
        EXPECT_GT(v.y, 0);
    }
}

TEST(TrebuchetThrowTest, AThrowTooFarForItsSpeedStaysFiniteAndRisesAtTheFlattestAngle) {
    // 11 units in 1 s needs 11 units/s across, more than the speed of 5:
    // √(5² − 11²) has no value.
    for (float facing : {1.0f, -1.0f}) {
        const ry::Vec2 v = TrebuchetLaunchVelocity(11.0f * facing, facing, 5.0f, 1.0f);
        ASSERT_TRUE(std::isfinite(v.x) && std::isfinite(v.y));
        EXPECT_NEAR(v.Length(), 5.0f, 1e-4f);
        // The absolute value folds a throw to the left onto the right, so one elevation fits both
        // facings.
        EXPECT_NEAR(std::atan2(v.y, std::fabs(v.x)) * ry::kRad2Deg, TrebuchetThrow::kMinElevationDegrees, 1e-3f);
        EXPECT_EQ(v.x > 0, facing > 0);
    }
}

class TrebuchetTest : public ::testing::Test {
protected:
    TrebuchetController* Place(float x = 0) { return world.Place<TrebuchetController>("Trebuchet", x, 0.9f); }
    VehicleScene world;
};

TEST_F(TrebuchetTest, TheStoneHitsATargetEightUnitsAhead) {
    for (float facing : {1.0f, -1.0f}) {
        SCOPED_TRACE(facing);
        TrebuchetController* t = Place();
        ASSERT_NE(t, nullptr);
        EXPECT_FLOAT_EQ(t->MaxVelocity(), kSpeed);
        EXPECT_FLOAT_EQ(t->TimeFly(), kTimeFly);
        // Turned before the target is placed and the swing starts, so that the target lies in
        // front.
        if (facing < 0) t->Flip();
        // A human-sized target standing on the ground.
        ry::GameObject* target = world.MakeTarget({t->gameObject().position().x + 8 * facing, 0.9f}, {0.5f, 1.8f});
        t->Active();
        EXPECT_FALSE(t->GetStateAction(ActionObjectType::Active)) << "one swing per press";
        ry::GameObject* stone = nullptr;
        // The stone appears only when the swing reaches its release, so up to 120 frames are
        // allowed for it.
        for (int i = 0; i < 120 && !stone; ++i) {
            world.host.RunFrames(1);
            stone = t->LastStone();
        }
        ASSERT_NE(stone, nullptr) << "the swing releases a stone";
        // The scene records each piece handed to the sandbox; exactly one means the throw
        // registered its stone once.
        ASSERT_EQ(world.loosePieces.size(), 1u) << "the stone is a placed item";
        EXPECT_EQ(world.loosePieces[0].Get(), stone);
        auto* body = stone->GetComponent<ry::RigidBody>();
        ASSERT_NE(body, nullptr);
        EXPECT_GT(body->velocity().x * facing, 0) << "towards the target";
        bool hit = false;
        // 240 frames are 4 seconds, well over the 1.8 of flight. The window is the target's half
        // size, 0.25 by 0.9, plus a margin for the stone.
        for (int i = 0; i < 240 && !hit; ++i) {
            world.host.RunFrames(1);
            // Struck: stopped by or bounced off the target's face.
            hit = std::fabs(stone->position().x - target->position().x) < 0.5f &&
                  std::fabs(stone->position().y - target->position().y) < 1.1f;
        }
        EXPECT_TRUE(hit) << "the stone came down at " << stone->position().x << ", " << stone->position().y;
        // The second facing reuses the same spot and again expects a single loose piece, so
        // everything from this round is cleared.
        t->gameObject().Destroy();
        stone->Destroy();
        target->Destroy();
        world.loosePieces.clear();
        world.host.RunFrames(2);
    }
}

TEST_F(TrebuchetTest, WithNothingInFrontTheStoneFliesSixUnitsForward) {
    TrebuchetController* t = Place();
    ASSERT_NE(t, nullptr);
    // Called directly, without a swing, and with no target made the search returns null.
    t->SpawnProjectile();
    ry::GameObject* stone = t->LastStone();
    ASSERT_NE(stone, nullptr);
    const ry::Vec2 v = stone->GetComponent<ry::RigidBody>()->velocity();
    EXPECT_NEAR(v.x * kTimeFly, 6.0f, 1e-3f);
    // Accepts any spin from 0 to 25, in either direction.
    EXPECT_NEAR(std::fabs(stone->GetComponent<ry::RigidBody>()->angularVelocity()), 12.5f, 12.5f);
}

TEST_F(TrebuchetTest, ABiggerTrebuchetThrowsABiggerStone) {
    TrebuchetController* t = Place();
    ASSERT_NE(t, nullptr);
    t->Resize(1.5f);
    // Mirrored before the throw, so a stone that copied the sign of the scale would show -1.5.
    t->Flip();
    t->SpawnProjectile();
    ASSERT_NE(t->LastStone(), nullptr);
    EXPECT_EQ(t->LastStone()->localScale(), (ry::Vec2{1.5f, 1.5f})) << "uniform, never mirrored";
}

TEST_F(TrebuchetTest, APinnedTrebuchetHoldsItsSwing) {
    TrebuchetController* t = Place();
    ASSERT_NE(t, nullptr);
    auto* animator = t->gameObject().GetComponent<ry::Animator>();
    ASSERT_NE(animator, nullptr);
    t->Pin(true);
    EXPECT_FLOAT_EQ(animator->speed(), 0);
    // Switched on while pinned; after the release below, the swing goes on without a second press.
    t->Active();
    world.host.RunSeconds(1.0);
    EXPECT_EQ(t->LastStone(), nullptr) << "pinned, the arm does not move";
    t->Pin(false);
    EXPECT_FLOAT_EQ(animator->speed(), 1);
    world.host.RunSeconds(1.0);
    EXPECT_NE(t->LastStone(), nullptr);
}

}  // namespace
}  // namespace game::testing
