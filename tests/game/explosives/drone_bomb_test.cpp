// The drone bomb: hovering, hunting, the ways it is set off, and one
// explosion however many blasts reach it.

#include <gtest/gtest.h>

#include <vector>

#include "game/explosives/drone_bomb_controller.hpp"
#include "game/explosives/grenade_controller.hpp"
#include "game/objects/i_bullet.hpp"
#include "explosive_fixture.hpp"

namespace game {
namespace {

using testing::DamageLog;
using testing::ExplosiveTest;

class DroneBombTest : public ExplosiveTest {
protected:
    DroneBombController* Drone(ry::Vec2 at) { return Explosive<DroneBombController>("Items/DroneBomb", at); }

    void HookSearch() {
        // The list is read at each call, not copied here, so a quarry added after the hook is
        // still found. These tests keep at most one quarry alive at a time, so the last match in
        // range is also the sole one.
        ItemStandIns::Get().findNearestLiveObject = [this](ry::GameObject& from, float range) -> ry::GameObject* {
            ry::GameObject* best = nullptr;
            for (const auto& l : living)
                if (l && ry::Distance(l->position(), from.position()) <= range) best = l.Get();
            return best;
        };
    }
};

TEST_F(DroneBombTest, WithNothingToHuntItHoversAboutTwoUnitsAboveTheGroundUnderIt) {
    world.Ground(0);
    HookSearch();
    DroneBombController* drone = Drone({0, 0.3f});
    ASSERT_NE(drone, nullptr);
    Run(0.5);
    EXPECT_FALSE(drone->IsFlying());
    drone->Active();
    EXPECT_TRUE(drone->IsFlying());
    EXPECT_TRUE(drone->GetStateAction(ActionObjectType::Active));
    EXPECT_GE(drone->TargetHeightFlying(), 1.8f);
    EXPECT_LE(drone->TargetHeightFlying(), 2.3f);
    Run(6);
    // Both start outside any height expected here, so the first sample replaces them.
    float low = 100, high = -100;
    for (int i = 0; i < 120; ++i) {
        Run(1.0 / 30);
        low = std::min(low, drone->gameObject().position().y);
        high = std::max(high, drone->gameObject().position().y);
    }
    // The 120 samples cover four seconds. The band is 0.3 wider on each side than the allowed
    // target height of 1.8 to 2.3, which leaves room for bobbing around it.
    EXPECT_GT(low, 1.5f);
    EXPECT_LT(high, 2.6f);
    EXPECT_NEAR(drone->gameObject().position().x, 0, 0.3f);
    drone->Deactive();
    EXPECT_FALSE(drone->IsFlying());
    Run(2);
    EXPECT_LT(drone->gameObject().position().y, 0.6f) << "switched off, it falls";
    // Started again so that Clear has a flying drone to stop.
    drone->Active();
    drone->Clear();
    EXPECT_FALSE(drone->IsFlying()) << "cleared, it stops too";
}

TEST_F(DroneBombTest, ItHuntsALivingThingWithinFiveAndExplodesOnTouchingIt) {
    struct Case {
        float distance;
        bool hunts;
    };
    for (Case c : {Case{3.5f, true}, Case{6.5f, false}}) {
        SCOPED_TRACE(c.distance);
        world.Ground(0);
        HookSearch();
        DroneBombController* drone = Drone({0, 1.5f});
        ry::Ref<ry::GameObject> self = &drone->gameObject();
        Quarry({c.distance, 0.8f});
        drone->Active();
        Run(1.7);
        EXPECT_EQ(drone->Target() != nullptr, c.hunts) << "found within about 1.6 s";
        Run(3);
        EXPECT_EQ(Gone(self), c.hunts);
        // The drone that found nothing is still there and would disturb the next case; so would
        // its quarry.
        if (self) self->Destroy();
        for (auto& l : living)
            if (l) l->Destroy();
        living.clear();
        Run(0.1);
    }
}

TEST_F(DroneBombTest, ABulletDetonatesItAtOnce) {
    NoGravity();
    DroneBombController* drone = Drone({2, 0});
    ry::Ref<ry::GameObject> self = &drone->gameObject();
    // One unit above the drone: off the bullet's path along the x axis, but near enough to record
    // the blast.
    DamageLog* witness = Target({2, 1});
    ry::GameObject* go = SimplePool::Spawn("Bullets/bulletPistol", {0, 0}, 0);
    ASSERT_NE(go, nullptr);
    go->GetComponent<IBullet>()->StartMove(10, 1, -1, {});
    double t = 0;
    while (!Gone(self) && t < 1) {
        Run(1.0 / 60);
        t += 1.0 / 60;
    }
    EXPECT_TRUE(Gone(self));
    EXPECT_EQ(witness->damage.size(), 1u);
    // The bullet gets there within a few frames; there is no delay after.
    EXPECT_LT(t, 0.15);
}

TEST_F(DroneBombTest, ABlastWithinTwoDetonatesItWithinHalfASecondAndOneFartherOnlyPushesIt) {
    NoGravity();
    struct Case {
        float distance;
        bool explodes;
    };
    for (Case c : {Case{1.6f, true}, Case{1.9f, true}, Case{2.3f, false}}) {
        // Three fresh drones per distance, so the time limit has to hold on every run and not just
        // once.
        for (int run = 0; run < 3; ++run) {
            SCOPED_TRACE(c.distance);
            SCOPED_TRACE(run);
            DroneBombController* drone = Drone({c.distance, 0});
            ry::Ref<ry::GameObject> self = &drone->gameObject();
            auto* grenade = Explosive<GrenadeController>("Items/Grenade", {0, 0});
            grenade->Explosion();
            double t = 0;
            while (!Gone(self) && t < 1) {
                Run(1.0 / 60);
                t += 1.0 / 60;
            }
            EXPECT_EQ(Gone(self), c.explodes);
            if (c.explodes) {
                // Time is counted in whole frames, so two frames of slack are added to the half
                // second, about 0.533 in all.
                EXPECT_LE(t, 0.5 + 2.0 / 60);
            } else {
                EXPECT_GT(drone->gameObject().position().x, c.distance + 0.05f) << "pushed away";
                self->Destroy();
            }
            Run(0.1);
        }
    }
}

// Two blasts and a bullet reach it: it explodes once, and nothing of it runs
// afterwards while it waits in the pool.
TEST_F(DroneBombTest, ItExplodesOnceWhateverReachesItAndDoesNothingAfterwards) {
    NoGravity();
    // Taken straight from the pool, so that after the explosion the object is inactive but still
    // there to be questioned through go and drone.
    ry::GameObject* go = SimplePool::Spawn("Items/DroneBomb", {0, 0}, 0);
    ASSERT_NE(go, nullptr);
    auto* drone = go->GetComponent<DroneBombController>();
    drone->Active();
    DamageLog* witness = Target({0, 1.2f});
    drone->TakeDamage(100, {1, 0}, SourceTakeDamage::Explosion);
    drone->TakeDamage(100, {-1, 0}, SourceTakeDamage::Explosion);
    // Longer than the half second a blast may take to set it off, so the bullet on the next line
    // hits a drone that has already exploded.
    Run(0.6);
    drone->TakeDamage(10, {0, 0}, SourceTakeDamage::Bullet);
    EXPECT_EQ(witness->damage.size(), 1u);
    EXPECT_FALSE(go->activeSelf()) << "back in the pool";
    EXPECT_FALSE(drone->IsFlying());
    const ry::Vec2 parked = go->position();
    // A second delayed explosion or leftover flying would show up in this time as another log
    // entry or a changed position.
    Run(1.5);
    EXPECT_EQ(witness->damage.size(), 1u);
    EXPECT_EQ(go->position(), parked);

    // Between two real grenades, both within its reach.
    DroneBombController* second = Drone({0, 0});
    ry::Ref<ry::GameObject> self = &second->gameObject();
    witness->damage.clear();
    auto* left = Explosive<GrenadeController>("Items/Grenade", {-1.2f, 0});
    auto* right = Explosive<GrenadeController>("Items/Grenade", {1.2f, 0});
    left->Explosion();
    right->Explosion();
    // Both grenades deal their damage inside the Explosion call, while the drone waits for time to
    // pass. Hence two entries here and the third after Run.
    EXPECT_EQ(witness->damage.size(), 2u);
    Run(1);
    EXPECT_TRUE(Gone(self));
    EXPECT_EQ(witness->damage.size(), 3u) << "two grenades and one drone";
}

}  // namespace
}  // namespace game
