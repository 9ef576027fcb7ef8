// Turrets from their shipped templates: they fire only once the barrel is
// within their tolerance of the target and the cooldown has run out, break
// once at their health with one burst of flame and never fire again, keep
// the naval gun inside its mounting's arc (mirrored too), and the ceiling
// turret sweeps when idle and hangs wherever it is dropped.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/joints.hpp"
#include "engine/render/animator.hpp"
#include "game/objects/i_live_object.hpp"
#include "game/objects/item_stand_ins.hpp"
#include "game/weapons/ceiling_turret_controller.hpp"
#include "game/weapons/gatling_turret_controller.hpp"
#include "game/weapons/naval_turret_controller.hpp"
#include "weapon_scene.hpp"

namespace game {
namespace {

using testing::WeaponScene;

// A living thing standing still: it is aimed at its own centre.
class StillLife : public ry::Component, public ILiveObject {
public:
    bool IsDied() override { return false; }
    TeamLivingType GetTeamType() override { return TeamLivingType::None; }
    void EndDrag() override {}
    void SetInitLayer(int) override {}
    // Returning the centre, not a random point, keeps the aim angle constant, so a test can read
    // it once and compare against it for many frames.
    ry::Vec2 GetRandomPosBody() override { return gameObject().position(); }
};

// The expected numbers are written out here and compared with what the spawned turret reports, so
// a change to the shipped data has to be made here too.
struct TurretCase {
    const char* item;
    float tolerance;
    float cooldown;  // the row's para1
    float health;    // the row's para4
};

const TurretCase kTurrets[] = {
    {"CeilingTurret", 5, 0.3f, 300},
    {"GatlingTurret", 5, 0.1f, 500},
    {"NavalTurret", 2, 2.0f, 1000},
};

class TurretTest : public ::testing::TestWithParam<TurretCase> {
protected:
    void SetUp() override {
        // The lookup captures this fixture and reads the list at call time, so targets added after
        // the turret has spawned are still found.
        ItemStandIns::Get().findNearestLiveObject = [this](ry::GameObject& from, float range) -> ry::GameObject* {
            ry::GameObject* best = nullptr;
            // Each hit narrows the range to its own distance, which leaves the nearest. With a
            // range of 10 and targets at 6, 8 and 4, the first cuts the range to 6, the second is
            // skipped and the third wins. On a tie the later entry wins, and entries whose object
            // is gone are passed over.
            for (auto& l : living)
                if (l && Distance(l->position(), from.position()) <= range) {
                    range = Distance(l->position(), from.position());
                    best = l.Get();
                }
            return best;
        };
    }

    // Gives null when the template does not spawn or carries no turret controller, so callers
    // assert on the result before using it.
    BaseTurretController* Turret(const std::string& item, ry::Vec2 at = {0, 0}) {
        ry::GameObject* go = world.Spawn("Items/" + item, at);
        return go ? go->GetComponent<BaseTurretController>() : nullptr;
    }

    // Being in the list is what makes the object findable: the lookup above never searches the
    // scene itself.
    ry::GameObject* Living(ry::Vec2 at) {
        testing::HitRecorder* t = world.Target(at);
        t->gameObject().AddComponent<StillLife>();
        living.emplace_back(&t->gameObject());
        return &t->gameObject();
    }

    // Shells fired so far: the turret's muzzle shots leave its cooldown clock behind.
    int Shells() {
        int n = 0;
        for (int i = 0; i < world.scene().rootCount(); ++i) {
            ry::GameObject* r = world.scene().root(i);
            // Matched by prefix, so anything appended to the name does not matter. Inactive
            // objects are left out, which makes this a count of shells still live, not of every
            // shot taken.
            if (r->activeInHierarchy() && (r->name().starts_with("bulletCeilingTurret") ||
                                           r->name().starts_with("BulletNaval")))
                ++n;
        }
        return n;
    }

    int Bursts() {
        int n = 0;
        for (int i = 0; i < world.scene().rootCount(); ++i)
            n += world.scene().root(i)->name().starts_with("PetrolBombExplosion");
        return n;
    }

    static void Hang(BaseTurretController& t) {
        // A static body is moved by neither gravity nor recoil, so the angle to the target stays
        // put for the whole test.
        if (auto* body = t.gameObject().GetComponent<ry::RigidBody>()) body->SetBodyType(ry::BodyType::Static);
    }

    // Declared before the world and therefore destroyed after it, so the lookup can still read the
    // list while the scene is being torn down.
    std::vector<ry::Ref<ry::GameObject>> living;
    WeaponScene world;
};

TEST_P(TurretTest, FiresOnlyOnceTheBarrelIsWithinItsToleranceAndTheCooldownHasRunOut) {
    const TurretCase& c = GetParam();
    BaseTurretController* turret = Turret(c.item);
    ASSERT_NE(turret, nullptr);
    Hang(*turret);
    EXPECT_FLOAT_EQ(turret->AimTolerance(), c.tolerance);
    EXPECT_FLOAT_EQ(turret->DelaySpawnBullet(), c.cooldown);
    // Nothing to shoot at until the cooldown has run out.
    world.host.RunSeconds(c.cooldown + 0.1);
    Living({3, -3});
    // Searching at once fixes the target and its angle before the barrel is displaced below,
    // without waiting for the turret's own search.
    turret->SearchTargetNow();
    ASSERT_NE(turret->Target(), nullptr);
    const float target = turret->targetAngle;

    // The barrel starts well off target and closes a tenth of the gap a frame.
    turret->currentAngleGun = target + 40;
    float before = 40;
    bool fired = false;
    // From 40 degrees, a tenth less each frame gives 5.40 after 19 frames and 4.86 after 20, so a
    // tolerance of 5 is met on the 20th; a tolerance of 2 takes 29. The limit of 200 only stops a
    // turret that never fires.
    for (int frame = 0; frame < 200 && !fired; ++frame) {
        const double last = turret->LastTimeAttack();
        // Taken before the frame runs, so it is the error the turret starts that frame with. The
        // variable before holds the same figure for the previous frame.
        const float gap = std::fabs(turret->currentAngleGun - target);
        world.host.RunFrames(1);
        // A shot is recognised by its changed attack time, which still works if the shell itself
        // has already gone.
        fired = turret->LastTimeAttack() != last;
        if (fired) {
            // Together these two checks pin the shot to one frame: with a tolerance of 5 it must
            // come when the gap is 4.86 and the one before was 5.40.
            EXPECT_LT(gap, c.tolerance) << "fired with the barrel " << gap << " degrees off";
            EXPECT_GE(before, c.tolerance) << "should have fired a frame earlier";
        } else if (frame > 0) {
            EXPECT_NEAR(std::fabs(turret->currentAngleGun - target), 0.9f * gap, 1e-3f);
        }
        before = gap;
    }
    EXPECT_TRUE(fired);
    EXPECT_GE(Shells(), 1);

    // On target: shot after shot, never two within one cooldown.
    std::vector<double> shots;
    shots.push_back(turret->LastTimeAttack());
    for (int frame = 0; frame < 400; ++frame) {
        world.host.RunFrames(1);
        if (turret->LastTimeAttack() != shots.back()) shots.push_back(turret->LastTimeAttack());
    }
    ASSERT_GE(shots.size(), 2u);
    // The small allowance absorbs rounding in the clock; anything shorter means the cooldown was
    // cut.
    for (size_t i = 1; i < shots.size(); ++i) EXPECT_GT(shots[i] - shots[i - 1], c.cooldown - 1e-4);
}

TEST_P(TurretTest, BreaksAtItsHealthWithOneBurstAndNeverFiresAgain) {
    const TurretCase& c = GetParam();
    BaseTurretController* turret = Turret(c.item);
    ASSERT_NE(turret, nullptr);
    Hang(*turret);
    EXPECT_FLOAT_EQ(turret->maxHealth, c.health);
    ASSERT_NE(turret->BreakEffect(), nullptr);
    EXPECT_FALSE(turret->BreakEffect()->activeSelf());

    // For the 300 health turret this deals 299 and leaves 1, the value the next checks rely on.
    turret->TakeDamage(c.health - 1, {0, 0}, SourceTakeDamage::Bullet);
    EXPECT_FALSE(turret->isBreaked) << "one point short";
    turret->TakeDamage(NAN, {0, 0}, SourceTakeDamage::Bullet);
    EXPECT_FLOAT_EQ(turret->Health(), 1) << "a broken number does not touch the health";
    // The last point is taken by a different damage source, so breaking does not depend on
    // bullets.
    turret->TakeDamage(1, {0, 0}, SourceTakeDamage::Trigger);
    EXPECT_TRUE(turret->isBreaked);
    EXPECT_TRUE(turret->BreakEffect()->activeSelf());
    EXPECT_FALSE(turret->IsAutoAttacking());
    EXPECT_EQ(Bursts(), 1);

    // Three separate ways to break it again: more damage, a health set below zero and a direct
    // call. None may add a burst.
    turret->TakeDamage(50, {0, 0}, SourceTakeDamage::Bullet);
    turret->SetHealth(-5);
    turret->BreakGun();
    EXPECT_EQ(Bursts(), 1) << "it breaks once";

    Living({3, 0});
    // Everything that could wake it is tried with a target close by, and the wait outlasts the
    // cooldown, so silence can only come from its being broken.
    turret->Active();
    turret->StartAutoAttack();
    turret->Pin(false);
    world.host.RunSeconds(c.cooldown + 1.0);
    EXPECT_EQ(Shells(), 0);
}

TEST_P(TurretTest, EveryPartOfItLightsUpWhenSelected) {
    BaseTurretController* turret = Turret(GetParam().item);
    ASSERT_NE(turret, nullptr);
    ASSERT_EQ(turret->HighlightCount(), 2u) << "the housing and the barrel";
    turret->ShowHighLight(ry::Color::White());
    int shown = 0;
    // Only direct children of the two sprites are counted, so each part must carry its own
    // highlight.
    for (ry::GameObject* o : {turret->gameObject().FindRecursive("mainSprite"), turret->Barrel()->FindRecursive("barrelSprite")})
        for (int i = 0; i < o->childCount(); ++i) shown += o->child(i)->name() == "highlight" && o->child(i)->activeSelf();
    EXPECT_EQ(shown, 2);
    turret->HideHighLight();
    EXPECT_FALSE(turret->Barrel()->FindRecursive("highlight")->activeSelf());
}

TEST_P(TurretTest, PinningRestsItAndTakingThePinOutWakesIt) {
    BaseTurretController* turret = Turret(GetParam().item);
    ASSERT_NE(turret, nullptr);
    EXPECT_TRUE(turret->IsAutoAttacking());
    turret->Pin(true);
    EXPECT_FALSE(turret->IsAutoAttacking());
    turret->Pin(false);
    EXPECT_TRUE(turret->IsAutoAttacking());
    // Deactivating the object must stop the attack too, without a pin.
    turret->gameObject().SetActive(false);
    EXPECT_FALSE(turret->IsAutoAttacking());
}

TEST_P(TurretTest, EachShotKicksTheBarrelBackAndFliesFromItsMuzzle) {
    BaseTurretController* turret = Turret(GetParam().item);
    ASSERT_NE(turret, nullptr);
    Hang(*turret);
    auto* kick = turret->Barrel()->GetComponent<ry::Animator>();
    ASSERT_NE(kick, nullptr);
    EXPECT_TRUE(kick->currentState().empty()) << "at rest until it fires";
    // No target is listed and no frame runs before the checks, so the shot and the kick must both
    // happen inside this call.
    turret->Active();
    EXPECT_EQ(kick->currentState(), "Attack");
    EXPECT_EQ(Shells(), 1);
}

// The item name becomes the end of each test's name, so a failure shows which turret it was. It
// has to stay unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Turrets, TurretTest, ::testing::ValuesIn(kTurrets),
                         [](const auto& info) { return std::string(info.param.item); });

// Tests on this fixture use TEST_F and name their turret themselves; there is no parameter for
// GetParam to return.
class GatlingTurretTest : public TurretTest {};

TEST_F(GatlingTurretTest, ATurretOnATeamsLayerSparesThatTeam) {
    struct Case {
        std::string_view turretLayer, targetLayer;
        bool hit;
    };
    const Case cases[] = {
        {LayermaskConfig::Layer_TeamRed, LayermaskConfig::Layer_TeamRed, false},
        {LayermaskConfig::Layer_TeamRed, LayermaskConfig::Layer_TeamGreen, true},
        {LayermaskConfig::Layer_Weapon, LayermaskConfig::Layer_Weapon, true},
    };
    for (const Case& c : cases) {
        // A scene of its own for each case keeps shells and hits from reaching the next one.
        WeaponScene scene;
        ry::GameObject* go = scene.Spawn("Items/GatlingTurret");
        go->GetComponent<ry::RigidBody>()->SetBodyType(ry::BodyType::Static);
        // Set on the whole hierarchy before firing, so the turret and all its children are on the
        // team's layer when the shot is made.
        go->SetLayerRecursive(LayermaskConfig::LayerOf(c.turretLayer));
        // Straight ahead of the barrel, which starts level.
        testing::HitRecorder* target = scene.Target({3, 0.15f}, {0.3f, 1.0f}, LayermaskConfig::LayerOf(c.targetLayer));
        go->GetComponent<BaseTurretController>()->Active();
        scene.host.RunSeconds(0.5);
        EXPECT_EQ(!target->hits.empty(), c.hit) << c.turretLayer << " turret, " << c.targetLayer << " target";
    }
}

class NavalTurretTest : public TurretTest {};

TEST_F(NavalTurretTest, AimsOnlyWithinItsArcAndTheMirroredArcWhenFlipped) {
    // The cast is unchecked and relies on the template carrying this controller. A null from a
    // failed spawn stays null and is caught by the assert.
    auto* naval = static_cast<NavalTurretController*>(Turret("NavalTurret"));
    ASSERT_NE(naval, nullptr);
    Hang(*naval);
    // A full circle of directions, some outside the arc. Seen from the origin, the point at 4, -3
    // lies at about -37 degrees, below the lower limit of -20, so the aim has to be held back.
    const ry::Vec2 around[] = {{5, 0}, {4, 4}, {0, 5}, {-4, 4}, {-5, 0}, {-4, -3}, {0, -5}, {4, -3}, {5, -1}};
    for (bool mirrored : {false, true}) {
        if (mirrored) naval->Flip();
        // Mirroring negates both limits and swaps them: -20 to 200 becomes -200 to 20.
        EXPECT_FLOAT_EQ(naval->minAngle, mirrored ? -200 : -20);
        EXPECT_FLOAT_EQ(naval->maxAngle, mirrored ? 20 : 200);
        for (ry::Vec2 at : around) {
            // Leaves one candidate per search, so the nearest-target lookup cannot return an
            // earlier point.
            living.clear();
            ry::GameObject* target = Living(at);
            naval->SearchTargetNow();
            EXPECT_GE(naval->targetAngle, naval->minAngle) << "target at " << at.x << ", " << at.y;
            EXPECT_LE(naval->targetAngle, naval->maxAngle) << "target at " << at.x << ", " << at.y;
            ry::Destroy(target);
        }
    }
    // Straight overhead is 90 facing right and -90 (the mirrored barrel's
    // own axis) facing left; level behind the mirrored gun is its 0.
    living.clear();
    Living({0, 5});
    naval->SearchTargetNow();
    EXPECT_NEAR(naval->targetAngle, -90, 1e-3f);
    // The gun is still mirrored from the loop; this turns it back, and the same overhead target
    // must then read 90.
    naval->ForceSetScale(true, true);
    EXPECT_FLOAT_EQ(naval->maxAngle, 200) << "a forced scale updates the arc as a flip does";
    naval->SearchTargetNow();
    EXPECT_NEAR(naval->targetAngle, 90, 1e-3f);
}

class CeilingTurretTest : public TurretTest {};

TEST_F(CeilingTurretTest, WithNothingInRangeItSweepsToANewDownwardAngleEveryOneAndAHalfSecondsAndHoldsFire) {
    auto* turret = static_cast<CeilingTurretController*>(Turret("CeilingTurret"));
    ASSERT_NE(turret, nullptr);
    Living({30, 0});  // far out of range
    std::vector<float> angles;
    float last = turret->targetAngle;
    for (int i = 0; i < 30; ++i) {
        // The searches are called back to back with no frames between them, so idle time here
        // advances by the search count and not by the clock.
        turret->SearchTargetNow();
        // Also updates the last angle, so an angle is recorded only when it differs from the one
        // before. Thirty searches give five sweeps, and the bound of four below allows for one
        // repeat.
        if (turret->targetAngle != last) angles.push_back(last = turret->targetAngle);
        if (i == 3) {
            EXPECT_TRUE(angles.empty()) << "1.2 s: not yet";
        }
    }
    // 30 searches of 0.3 s = 9 s: a new angle at every sixth search.
    EXPECT_GE(angles.size(), 4u) << "a repeat of the same whole angle may hide one";
    for (float a : angles) {
        // Sweep angles are whole degrees from -180 to -1, which keeps the barrel pointing below
        // the horizontal.
        EXPECT_EQ(a, std::round(a));
        EXPECT_GE(a, -180);
        EXPECT_LE(a, -1);
    }
    world.host.RunSeconds(3);
    EXPECT_EQ(Shells(), 0);
}

TEST_F(CeilingTurretTest, ItHangsWhereItIsPutAndWhereverItIsDroppedEvenInMidAir) {
    // Gravity is what gives the test its meaning: a free body would fall about 4.9 units in the
    // one second run below.
    ry::PhysicsWorld::Of(world.scene())->SetGravity({0, -9.81f});
    auto* turret = static_cast<CeilingTurretController*>(Turret("CeilingTurret", {0, 4}));
    ASSERT_NE(turret, nullptr);
    world.host.RunSeconds(1);
    ASSERT_NE(turret->PinToWall(), nullptr);
    EXPECT_NEAR(turret->gameObject().position().y, 4, 1e-3f);

    // While held, the joint is off, so the turret can be carried away from its old anchor.
    turret->HoldObject();
    EXPECT_FALSE(turret->PinToWall()->enabled());
    // Body and object are both moved, so they agree on the position when the drop pins the turret
    // again.
    turret->gameObject().GetComponent<ry::RigidBody>()->SetPosition({2, 6});
    turret->gameObject().SetPosition({2, 6});
    turret->DropObject();
    EXPECT_TRUE(turret->PinToWall()->enabled());
    world.host.RunSeconds(1);
    // Holding the new point after another second of gravity shows that the joint was anchored
    // afresh and does not pull back to the old place at 0, 4.
    EXPECT_NEAR(turret->gameObject().position().x, 2, 1e-3f);
    EXPECT_NEAR(turret->gameObject().position().y, 6, 1e-3f);
}

}  // namespace
}  // namespace game
