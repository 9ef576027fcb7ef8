// The alien bug as the player meets it: tapped in from the Living menu it
// lands, starts hunting by itself, walks, turns to its prey and leaps at it;
// a wound kills it, so do bullets and blasts, and a blade's blow alone does
// not. Humans are the real tomato men.

#include <algorithm>
#include <cmath>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/constant_force.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/render/animator.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/resources/instantiate.hpp"
#include "engine/resources/template_library.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/event_trigger.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/characters/alien_bug_controller.hpp"
#include "game/characters/alien_hunt.hpp"
#include "game/core/config/layermask_config.hpp"
#include "game/core/game_events.hpp"
#include "game/core/general_variables.hpp"
#include "game/core/time_control.hpp"
#include "game/data/game_data_mgr.hpp"
#include "game/sandbox/target_search.hpp"
#include "game/weapons/pistol_gun_controller.hpp"
#include "tests/game/characters/human_fixture.hpp"

namespace game::testing {
namespace {

// --- the decision of one hunting tick -----------------------------------------------------

TEST(AlienHuntStep, ActsOnlyOnTheGroundTurnsToPreyBehindAndLeapsOnlyWithinTheLeapDistance) {
    struct Case {
        const char* what;
        bool legs;
        float facing;
        std::optional<ry::Vec2> target;
        bool flip, leap;
    };
    const float r = 2.5f;
    const Case cases[] = {
        {"in the air, prey close", false, 1, ry::Vec2{1, 0}, false, false},
        {"no prey", true, 1, std::nullopt, false, false},
        {"prey ahead, just inside", true, 1, ry::Vec2{r - 0.01f, 0}, false, true},
        {"prey ahead, exactly at the distance", true, 1, ry::Vec2{r, 0}, false, false},
        {"prey ahead, just outside", true, 1, ry::Vec2{r + 0.01f, 0}, false, false},
        {"prey behind a right-facing bug", true, 1, ry::Vec2{-1, 0.5f}, true, true},
        {"prey behind a left-facing bug", true, -1, ry::Vec2{1, 0.5f}, true, true},
        {"prey ahead of a left-facing bug", true, -1, ry::Vec2{-1, 0.5f}, false, true},
        {"prey behind, out of reach", true, 1, ry::Vec2{-4, 0}, true, false},
        {"prey straight above", true, 1, ry::Vec2{0, 1}, false, true},
        {"prey on the very spot", true, 1, ry::Vec2{0, 0}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const HuntStep step = DecideHuntStep(
            {.legsOnGround = c.legs, .position = {0, 0}, .facing = c.facing, .target = c.target, .radiusAttack = r});
        EXPECT_EQ(step.flip, c.flip);
        ASSERT_EQ(step.leap, c.leap);
        if (!c.leap) continue;
        // Straight at the prey at the leap speed.
        EXPECT_NEAR(step.leapVelocity.Length(), kAlienLeapSpeed, 1e-4f);
        const ry::Vec2 dir = c.target->Normalized();
        EXPECT_NEAR(step.leapVelocity.x, dir.x * kAlienLeapSpeed, 1e-4f);
        EXPECT_NEAR(step.leapVelocity.y, dir.y * kAlienLeapSpeed, 1e-4f);
    }
}

// --- the bug in the sandbox -----------------------------------------------------------------

class AlienTest : public HumanTest {
protected:
    void TearDown() override {
        UltilsFuntion::ChangeTimeScale(1);
        HumanTest::TearDown();
    }

    AlienBugController* PlaceAlien(ry::Vec2 at) {
        Choose(CategoryItemType::Living, ObjectID::AlienBug);
        Tap(at);
        if (gm->livingObjects().empty()) return nullptr;
        return gm->livingObjects().back()->GetComponent<AlienBugController>();
    }
    // Taps it in and runs until a leg is down (at most 4 s).
    AlienBugController* PlaceLanded(ry::Vec2 at) {
        AlienBugController* bug = PlaceAlien(at);
        for (double t = 0; bug && bug->TotalLegTrigger() == 0 && t < 4; t += kLandingStep) host->RunSeconds(kLandingStep);
        return bug;
    }
    static ry::RigidBody& Body(AlienBugController& bug) { return *bug.gameObject().GetComponent<ry::RigidBody>(); }
    static bool FacesRight(AlienBugController& bug) { return bug.gameObject().localScale().x > 0; }
    // Runs `seconds` in small steps; true if a leap was in the air at any of them.
    bool RunWatchingLeaps(AlienBugController& bug, double seconds) {
        bool leapt = false;
        for (double t = 0; t < seconds; t += kLandingStep) {
            host->RunSeconds(kLandingStep);
            leapt = leapt || bug.IsAttacking();
        }
        return leapt;
    }
    // The ground of map 0 is flat around the middle; a standing tomato man there.
    HumanController* StandingTomato(float x) {
        HumanController* h = Place(ObjectID::TomatoMan, {x, 1});
        if (h) RunUntilLanded(*h, 5);
        return h;
    }
    GeneralVariables& Flags() { return *hub->generalVariables; }
};

TEST_F(AlienTest, TappedInItLandsAndStartsHuntingByItself) {
    AlienBugController* bug = PlaceAlien({0, 1});
    ASSERT_NE(bug, nullptr);
    // A living item: in the living list, with no human layer taken.
    EXPECT_EQ(gm->livingObjects().size(), 1u);
    EXPECT_EQ(gm->layerHumanAvailables().size(), 13u);
    EXPECT_FALSE(bug->GetStateAction(ActionObjectType::AutoAttack));
    EXPECT_EQ(bug->LegCount(), 6u);
    EXPECT_FLOAT_EQ(bug->GetCurrentRadiusAttack(), AlienBugController::kStartHuntRadius);
    EXPECT_FLOAT_EQ(bug->RadiusAttack(), 2.5f);  // the data row's para1

    host->RunSeconds(2);
    ASSERT_GT(bug->TotalLegTrigger(), 0);
    EXPECT_TRUE(bug->IsHunting());
    EXPECT_TRUE(bug->GetStateAction(ActionObjectType::AutoAttack));
    EXPECT_TRUE(bug->GetStateAction(ActionObjectType::Walk));
    ASSERT_NE(bug->RangeRing(), nullptr);
    EXPECT_TRUE(bug->RangeRing()->activeSelf());
    EXPECT_EQ(bug->Animator()->currentState(), "Move");
    auto* force = bug->gameObject().GetComponent<ry::ConstantForce>();
    EXPECT_EQ(force->force.x, bug->DefForceMove().x);

    // It walks the way it faces, and stays on its feet doing it.
    const float x0 = bug->gameObject().position().x;
    host->RunSeconds(2);
    EXPECT_GT(bug->gameObject().position().x - x0, 0.5f);
    EXPECT_LT(std::fabs(ry::DeltaAngle(Body(*bug).rotation(), 0)), 10.0f);
    EXPECT_GT(bug->TotalLegTrigger(), 0);

    // The ring goes when the selection changes and comes back when the
    // hunting bug is selected; a new radius scales it.
    GameEvents::Raise(hub->gameEvents->onHideRangeAttack);
    EXPECT_FALSE(bug->RangeRing()->activeSelf());
    bug->CheckAutoAttack();
    EXPECT_TRUE(bug->RangeRing()->activeSelf());
    bug->ChangeRangeAttack(4.5f);
    EXPECT_FLOAT_EQ(bug->GetCurrentRadiusAttack(), 4.5f);
    EXPECT_FLOAT_EQ(bug->RangeRing()->localScale().x, 4.5f);
    EXPECT_EQ(bug->RangeRing()->GetComponent<ry::Animator>()->currentState(), "Show");

    // Hunting off: it stops and forgets its timer.
    bug->AutoAttack(false);
    EXPECT_FALSE(bug->IsHunting());
    EXPECT_EQ(force->force.x, 0);
    EXPECT_EQ(bug->Animator()->currentState(), "Idle");
    EXPECT_FALSE(bug->RangeRing()->activeSelf());
    bug->CheckAutoAttack();
    EXPECT_FALSE(bug->RangeRing()->activeSelf());
}

TEST_F(AlienTest, FlippingTurnsTheWalkAndPinningStopsTheLegs) {
    AlienBugController* bug = PlaceLanded({0, 1});
    ASSERT_NE(bug, nullptr);
    host->RunSeconds(0.6);
    auto* force = bug->gameObject().GetComponent<ry::ConstantForce>();
    for (bool right : {false, true}) {
        SCOPED_TRACE(right ? "flipped back to the right" : "flipped to the left");
        bug->Flip();
        EXPECT_EQ(FacesRight(*bug), right);
        EXPECT_EQ(bug->DefForceMove().x > 0, right);
        EXPECT_EQ(force->force.x, bug->DefForceMove().x);  // still walking, the new way
    }
    bug->Pin(true);
    EXPECT_EQ(bug->Animator()->speed(), 0);
    EXPECT_TRUE(bug->GetStateAction(ActionObjectType::Freeze));
    bug->Pin(false);
    EXPECT_EQ(bug->Animator()->speed(), 1);
    // A cleaned bug is a fresh one: not hunting, not walking, facing +x.
    bug->Flip();
    bug->Pin(true);
    bug->Clear();
    EXPECT_FALSE(bug->IsHunting());
    EXPECT_TRUE(FacesRight(*bug));
    EXPECT_GT(bug->DefForceMove().x, 0);
    EXPECT_EQ(force->force.x, 0);
    EXPECT_EQ(bug->Animator()->speed(), 1);
}

TEST_F(AlienTest, ALivingBugRightsItselfAndADeadOneDoesNot) {
    for (bool dead : {false, true}) {
        SCOPED_TRACE(dead ? "dead" : "alive");
        // Floating where nothing touches it, so only its own routine turns it.
        AlienBugController* bug = PlaceAlien({dead ? 3.0f : -3.0f, 1});
        ASSERT_NE(bug, nullptr);
        bug->ChangeGravity(0);
        Body(*bug).SetVelocity({});
        if (dead) bug->Dead();
        Body(*bug).SetRotation(60);
        host->RunSeconds(2);
        const float tilt = std::fabs(ry::DeltaAngle(Body(*bug).rotation(), 0));
        if (dead)
            EXPECT_NEAR(tilt, 60, 1);
        else
            EXPECT_LT(tilt, 10);
    }
}

TEST_F(AlienTest, ABugInTheAirNeverLeapsAndLeapsOnceItsLegsAreDown) {
    HumanController* prey = StandingTomato(0);
    ASSERT_NE(prey, nullptr);
    // Held up in the air beside the prey, within the leap distance: its legs touch nothing.
    AlienBugController* bug = PlaceAlien(prey->gameObject().position() + ry::Vec2{-1.6f, 1.2f});
    ASSERT_NE(bug, nullptr);
    bug->Pin(true);
    bug->AutoAttack(true);
    EXPECT_EQ(bug->Target(), &prey->gameObject());
    ASSERT_LT(ry::Distance(bug->gameObject().position(), prey->gameObject().position()), bug->RadiusAttack());
    EXPECT_FALSE(RunWatchingLeaps(*bug, 2.0));
    EXPECT_EQ(bug->TotalLegTrigger(), 0);
    EXPECT_FLOAT_EQ(prey->Health(), prey->MaxHealth());

    // Let down, it lands and goes for the prey, which is bitten.
    bug->Pin(false);
    EXPECT_TRUE(RunWatchingLeaps(*bug, 4.0));
    EXPECT_LT(prey->Health(), prey->MaxHealth());
}

TEST_F(AlienTest, ALeapOntoAWallEndsOnTheLegsWithoutHurtingAnyone) {
    HumanController* prey = StandingTomato(1.5f);
    ASSERT_NE(prey, nullptr);
    Choose(CategoryItemType::Material, ObjectID::Wall);
    Tap({0.6f, -1.5f});
    host->RunSeconds(1);
    AlienBugController* bug = PlaceLanded({-0.4f, -1.5f});
    ASSERT_NE(bug, nullptr);
    bug->Pin(false);
    // It leaps at the tomato man behind the wall, again and again, and every
    // leap ends when a leg meets the wall or the ground.
    int leaps = 0, landings = 0;
    bool wasAttacking = false;
    for (int frame = 0; frame < 4 * 60; ++frame) {
        host->RunFrames(1);
        if (bug->IsAttacking() && !wasAttacking) ++leaps;
        if (!bug->IsAttacking() && wasAttacking) {
            ++landings;
            EXPECT_GT(bug->TotalLegTrigger(), 0) << "a leap ended without a leg down";
        }
        wasAttacking = bug->IsAttacking();
    }
    EXPECT_GE(leaps, 2);
    EXPECT_GE(landings, leaps - 1);
    EXPECT_LT(bug->gameObject().position().x, 0.6f);  // still on its side of the wall
    EXPECT_FLOAT_EQ(prey->Health(), prey->MaxHealth());
    EXPECT_FALSE(prey->IsDied());
}

TEST_F(AlienTest, APreyThatLeavesTheHuntingRadiusStaysTheTargetUntilAnotherIsInside) {
    HumanController* first = StandingTomato(0);
    ASSERT_NE(first, nullptr);
    // Out of leap distance but inside the hunting radius.
    AlienBugController* bug = PlaceLanded({-2.8f, 1});
    ASSERT_NE(bug, nullptr);
    host->RunSeconds(0.6);
    ASSERT_EQ(bug->Target(), &first->gameObject());
    // Carried far off to the prey's other side while it hunts: the prey is
    // behind it and beyond the radius, and still hunted, so the bug turns
    // round and walks back to it.
    Body(*bug).SetPosition({5.5f, bug->gameObject().position().y});
    Body(*bug).SetVelocity({});
    host->RunSeconds(1.2);
    EXPECT_EQ(bug->Target(), &first->gameObject());
    EXPECT_FALSE(FacesRight(*bug));
    EXPECT_GT(ry::Distance(bug->gameObject().position(), first->gameObject().position()),
              bug->GetCurrentRadiusAttack());
    EXPECT_LT(Body(*bug).velocity().x, 0);

    // A second tomato man inside the radius takes over.
    HumanController* second = StandingTomato(bug->gameObject().position().x + 1.5f);
    ASSERT_NE(second, nullptr);
    host->RunSeconds(1.2);
    EXPECT_EQ(bug->Target(), &second->gameObject());
    EXPECT_TRUE(FacesRight(*bug));
}

TEST_F(AlienTest, AHuntDoesNotActWhileTheGameIsPaused) {
    HumanController* prey = StandingTomato(0);
    ASSERT_NE(prey, nullptr);
    AlienBugController* bug = PlaceLanded({-5.5f, 1});
    ASSERT_NE(bug, nullptr);
    host->RunSeconds(1);
    ASSERT_TRUE(bug->IsHunting());
    ASSERT_FALSE(bug->IsAttacking());
    TimeControl::PauseOrResume(*hub->gameEvents, Flags());
    ASSERT_TRUE(Flags().isPauseGame);
    // Paused, the prey is set behind it and within the leap distance: nothing
    // may happen however long the pause lasts.
    Body(*bug).SetPosition({prey->gameObject().position().x + 1.6f, bug->gameObject().position().y});
    host->RunSeconds(2);
    EXPECT_TRUE(FacesRight(*bug));
    EXPECT_FALSE(bug->IsAttacking());
    EXPECT_LT(Body(*bug).velocity().Length(), 2.0f);
    // Going on, it turns and leaps at once.
    TimeControl::PauseOrResume(*hub->gameEvents, Flags());
    EXPECT_TRUE(RunWatchingLeaps(*bug, 1.0));
    EXPECT_FALSE(FacesRight(*bug));
}

// --- wounds and death -------------------------------------------------------------------------

TEST_F(AlienTest, OnlyBulletsBlastsAndWoundsKillIt) {
    struct Case {
        const char* what;
        SourceTakeDamage source;
        bool bleed;
        bool kills;
    };
    const Case cases[] = {
        {"a blade's blow alone", SourceTakeDamage::Trigger, false, false},
        {"a blade's blow and its wound", SourceTakeDamage::Trigger, true, true},
        {"a bullet", SourceTakeDamage::Bullet, false, true},
        {"a blast", SourceTakeDamage::Explosion, false, true},
    };
    float x = -6;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AlienBugController* bug = PlaceLanded({x, 1});
        x += 3;
        ASSERT_NE(bug, nullptr);
        host->RunSeconds(0.6);
        const ry::Vec2 hit = bug->gameObject().position() + ry::Vec2{-0.2f, 0.05f};
        bug->TakeDamage(500, hit, c.source);
        if (c.bleed) bug->BleedingEffect(hit, 3, 0.8f);
        host->RunSeconds(0.7);
        ASSERT_EQ(bug->IsDied(), c.kills);
        if (!c.kills) {
            EXPECT_TRUE(bug->IsHunting());
            continue;
        }
        // Dead: still, off the hunt, on the layer that meets only the ground,
        // legs without their grip, its death played.
        EXPECT_FALSE(bug->IsHunting());
        EXPECT_EQ(bug->gameObject().GetComponent<ry::ConstantForce>()->force.x, 0);
        EXPECT_EQ(bug->Animator()->currentState(), "Dead");
        const int triggerGround = LayermaskConfig::LayerOf(LayermaskConfig::Layer_TriggerGround);
        for (ry::Collider* col : bug->gameObject().GetComponentsInChildren<ry::Collider>())
            EXPECT_EQ(col->gameObject().layer(), triggerGround) << col->gameObject().name();
        for (const char* side : {"front", "back"}) {
            ry::GameObject* legs = bug->gameObject().FindChild(side);
            ASSERT_NE(legs, nullptr);
            for (int i = 0; i < legs->childCount(); ++i)
                EXPECT_EQ(legs->child(i)->GetComponent<ry::Collider>()->material(), ry::PhysicsMaterial{});
        }
        // Dead is for good: hunting again only records the wish, and the ring
        // stays away even when the bug is selected.
        EXPECT_FALSE(bug->RangeRing()->activeSelf());
        bug->AutoAttack(true);
        EXPECT_FALSE(bug->IsHunting());
        bug->CheckAutoAttack();
        EXPECT_FALSE(bug->RangeRing()->activeSelf());
        bug->RunAnimWalk(true);
        EXPECT_EQ(bug->gameObject().GetComponent<ry::ConstantForce>()->force.x, 0);
    }
}

TEST_F(AlienTest, AKnifeDroppedOnItKillsItThroughTheWoundItLeaves) {
    AlienBugController* bug = PlaceLanded({0, 1});
    ASSERT_NE(bug, nullptr);
    host->RunSeconds(0.6);
    bug->AutoAttack(false);  // standing still under the blade
    host->RunSeconds(0.5);
    Choose(CategoryItemType::Stabbing, ObjectID::Knife);
    Tap(bug->gameObject().position() + ry::Vec2{-0.2f, 1.2f});
    for (int frame = 0; frame < 90 && !bug->IsDied(); ++frame) host->RunFrames(1);
    EXPECT_TRUE(bug->IsDied());
    EXPECT_GE(bug->Splats().count(), 1u);
}

TEST_F(AlienTest, APistolShotKillsItAndLeavesGreenBloodWhereItHit) {
    AlienBugController* bug = PlaceLanded({0, 1});
    ASSERT_NE(bug, nullptr);
    host->RunSeconds(0.6);
    bug->AutoAttack(false);
    host->RunSeconds(0.5);
    ry::GameObject* gunObject = ry::Instantiate("Items/Pistol", {-4, 0}, 0);
    ASSERT_NE(gunObject, nullptr);
    auto* gun = gunObject->GetComponent<PistolGunController>();
    ASSERT_NE(gun, nullptr);
    auto* body = gunObject->GetComponent<ry::RigidBody>();
    body->SetGravityScale(0);
    // Level with the bug's body, two units to its left.
    const ry::Vec2 muzzleOffset = gun->PointSpawnBullet()->position() - gunObject->position();
    body->SetPosition(bug->gameObject().position() + ry::Vec2{-2, 0} - muzzleOffset);
    body->SetVelocity({});
    host->RunFrames(1);
    gun->SpawnBullet();
    host->RunSeconds(0.3);
    EXPECT_TRUE(bug->IsDied());
    EXPECT_EQ(bug->Splats().count(), 1u);
}

TEST_F(AlienTest, AWoundPaintsGreenAndTheSplatsStayAtThreeAndGoBackToThePool) {
    AlienBugController* bug = PlaceLanded({0, 1});
    ASSERT_NE(bug, nullptr);
    ASSERT_NE(bug->Texture(), nullptr);
    const ry::GameObject* main = bug->gameObject().FindChild("mainSprite");
    const ry::Vec2 at = main->TransformPoint({-0.25f, 0.02f});
    const Vector2Int px = bug->Texture()->GetWorldPosInMatrix(main->worldPose(), at);
    // How far a pixel's colour is from the blood's.
    auto offGreen = [&](Vector2Int p) {
        const ry::Color32 c = bug->Texture()->texture().GetPixel(p.x, p.y);
        const ry::Color32 g = AlienBugController::kBloodColour;
        return std::abs(c.r - g.r) + std::abs(c.g - g.g) + std::abs(c.b - g.b);
    };
    const Vector2Int far = bug->Texture()->GetWorldPosInMatrix(main->worldPose(), main->TransformPoint({0.4f, 0.05f}));
    const int before = offGreen(px);
    const ry::Color32 farBefore = bug->Texture()->texture().GetPixel(far.x, far.y);
    // A soft wound: tinted, not holed, and only where it is.
    bug->BleedingEffect(at, 4, 0.3f);
    EXPECT_TRUE(bug->IsDied());
    EXPECT_LT(offGreen(px), before - 20);
    EXPECT_GT(bug->Texture()->texture().GetPixel(px.x, px.y).a, 0);
    EXPECT_EQ(bug->Texture()->texture().GetPixel(far.x, far.y), farBefore);
    ASSERT_EQ(bug->Splats().count(), 1u);
    // More wounds move the splats around instead of piling them up.
    for (float dx : {-0.4f, -0.1f, 0.1f, 0.3f, 0.4f})
        bug->BleedingEffect(main->TransformPoint({dx, 0}), 3, 0.5f);
    ASSERT_EQ(bug->Splats().count(), 3u);
    for (const auto& splat : bug->Splats().splats()) {
        ASSERT_TRUE(splat);
        EXPECT_EQ(splat->parent(), &bug->gameObject());
    }
    // Switched off, the bug gives them back to the pool.
    std::vector<ry::Ref<ry::GameObject>> splats(bug->Splats().splats().begin(), bug->Splats().splats().end());
    bug->gameObject().SetActive(false);
    host->RunFrames(2);
    EXPECT_EQ(bug->Splats().count(), 0u);
    for (const auto& splat : splats) {
        ASSERT_TRUE(splat);
        EXPECT_FALSE(splat->activeSelf());
        EXPECT_EQ(splat->parent(), nullptr);
    }
}

TEST_F(AlienTest, HumansTakeItForAnEnemyOfEveryTeam) {
    AlienBugController* bug = PlaceLanded({0, 1});
    ASSERT_NE(bug, nullptr);
    HumanController* human = StandingTomato(2);
    ASSERT_NE(human, nullptr);
    EXPECT_EQ(bug->GetTeamType(), TeamLivingType::None);
    EXPECT_EQ(bug->GetRandomPosBody().x, bug->gameObject().position().x);
    for (TeamLivingType team : {TeamLivingType::Red, TeamLivingType::Green, TeamLivingType::Yellow}) {
        SCOPED_TRACE(EnumToString(team));
        EXPECT_EQ(target_search::NearestEnemy(gm->livingObjects(), human->gameObject(), 10, &human->gameObject(),
                                              team, true),
                  &bug->gameObject());
    }
    // A dead bug is no longer a living target.
    bug->Dead();
    EXPECT_EQ(target_search::NearestEnemy(gm->livingObjects(), human->gameObject(), 10, &human->gameObject(),
                                          TeamLivingType::Red, true),
              nullptr);
}

// --- broken data ----------------------------------------------------------------------------------

// Error lines logged while it is alive.
class ErrorLines {
public:
    ErrorLines() {
        ry::SetLogSink([this](ry::LogLevel level, std::string_view line) {
            if (level == ry::LogLevel::Error) lines.emplace_back(line);
        });
    }
    ~ErrorLines() { ry::SetLogSink(nullptr); }
    bool Has(const std::string& part) const {
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != l.npos; });
    }
    std::vector<std::string> lines;
};

TEST_F(AlienTest, UnusableLeapNumbersInTheItemDataAreNamedAndTheBugStillHunts) {
    DataWeapon& row = hub->gameDataMgr->dictDataWeapons[ObjectID::AlienBug];
    row.para1 = "far";
    row.para2 = "-3";
    AlienBugController* bug = nullptr;
    {
        ErrorLines errors;
        bug = PlaceAlien({0, 1});
        EXPECT_TRUE(errors.Has("dataItems, row AlienBug, column para1 (leap distance): \"far\"")) << errors.lines.size();
        EXPECT_TRUE(errors.Has("dataItems, row AlienBug, column para2 (impact force): \"-3\" is negative"));
    }
    ASSERT_NE(bug, nullptr);
    EXPECT_FLOAT_EQ(bug->RadiusAttack(), 2.5f);
    host->RunSeconds(2);
    EXPECT_TRUE(bug->IsHunting());
}

// A bug template with nothing but its body: every missing part is named, and
// the bug still lands, hunts and dies without them.
class BareAlienTest : public AlienTest {
protected:
    // The shipped template may be cached from an earlier test of this run;
    // this one reads its own, and the next test the shipped one again.
    void SetUp() override {
        ry::ClearTemplateCache();
        AlienTest::SetUp();
    }
    void TearDown() override {
        AlienTest::TearDown();
        ry::ClearTemplateCache();
    }
    void WriteTestTemplates() override {
        std::ofstream(assetDir + "/templates/Items/AlienBug.json") << R"({ "name": "AlienBug", "layer": "Weapon",
  "components": [
    { "type": "RigidBody", "mass": 25 },
    { "type": "BoxCollider", "size": [0.9, 0.4] },
    { "type": "AlienBugController", "objectID": "AlienBug" } ] })";
    }
};

TEST_F(BareAlienTest, EveryMissingPartIsNamedAndTheBugStillWorks) {
    AlienBugController* bug = nullptr;
    {
        ErrorLines errors;
        bug = PlaceAlien({0, 1});
        for (const char* missing : {"no \"front\" legs", "no \"back\" legs", "no ConstantForce", "no Animator",
                                    "no \"headCollider\"", "no \"mainSprite\" sprite"})
            EXPECT_TRUE(errors.Has(missing)) << missing;
        EXPECT_TRUE(errors.Has("alien bug \"AlienBug"));
    }
    ASSERT_NE(bug, nullptr);
    EXPECT_EQ(bug->LegCount(), 0u);
    host->RunSeconds(2);
    // The first touch starts the hunt; with no legs it never leaps.
    EXPECT_TRUE(bug->IsHunting());
    bug->Flip();
    bug->Pin(true);
    bug->Pin(false);
    bug->ChangeRangeAttack(4);
    bug->CheckAutoAttack();
    bug->BleedingEffect(bug->gameObject().position(), 4, 0.5f);
    EXPECT_TRUE(bug->IsDied());
    EXPECT_EQ(bug->Splats().count(), 1u);
    host->RunSeconds(0.5);
}

// --- dragged out of the menu ------------------------------------------------------------------

class AlienDragOutTest : public AlienTest {
protected:
    void SetUp() override {
        AlienTest::SetUp();
        ry::GameObject* canvas = host->scene().CreateObject("TestMenuCanvas");
        canvas->AddComponent<ry::Canvas>();
        ry::GameObject* button = host->scene().CreateObject("itemButton", canvas);
        auto* rt = button->AddComponent<ry::RectTransform>();
        rt->SetAnchors({0, 0.5f}, {0, 0.5f});
        rt->SetAnchoredPosition({60, 0});
        rt->SetSizeDelta({120, 120});
        button->AddComponent<ry::Image>();
        button->AddComponent<ry::EventTrigger>()->onPointerDown.Add([this](ry::PointerEventData&) {
            gm->ClickItem(CategoryItemType::Living, ObjectID::AlienBug);
            gm->OnPointerDownItem(ObjectID::AlienBug);
        });
        host->RunFrames(1);
    }
    // Pulls a bug out of the menu and lets it go at `drop`.
    void DragOut(ry::Vec2 drop) {
        const ry::Vec2 buttonPx{60, 300};
        in().FingerDown(0, buttonPx);
        host->RunFrames(1);
        in().FingerMove(0, buttonPx + ry::Vec2{40, 0});
        host->RunSeconds(0.15);
        for (int i = 1; i <= 10; ++i) {
            in().FingerMove(0, ry::Lerp(buttonPx + ry::Vec2{40, 0}, Screen(drop), static_cast<float>(i) / 10.0f));
            host->RunFrames(1);
        }
        in().FingerUp(0, Screen(drop));
        host->RunFrames(2);
    }
};

TEST_F(AlienDragOutTest, ABugDraggedOutOfTheMenuTakesNoHumanLayerSoNoneIsLostWhenItGoes) {
    for (const char* gone : {"deleted", "undone", "cleared"}) {
        SCOPED_TRACE(gone);
        DragOut({0, 2});
        ASSERT_FALSE(gm->livingObjects().empty());
        ry::Ref<ry::GameObject> bug(gm->livingObjects().back().Get());
        ASSERT_TRUE(bug);
        ASSERT_NE(bug->GetComponent<AlienBugController>(), nullptr);
        EXPECT_EQ(gm->layerHumanAvailables().size(), 13u);
        host->RunSeconds(2.5);
        EXPECT_TRUE(bug->GetComponent<AlienBugController>()->IsHunting());  // it landed
        if (std::string(gone) == "deleted") {
            gm->AddToSelection(*bug.Get());
            gm->DestroyObjectSelected();
        } else if (std::string(gone) == "undone") {
            gm->Undo();
        } else {
            gm->ClearEverything();
        }
        host->RunFrames(2);
        EXPECT_FALSE(bug);
        EXPECT_EQ(gm->layerHumanAvailables().size(), 13u);
    }
    // All thirteen humans still fit.
    Choose(CategoryItemType::Living, ObjectID::TomatoMan);
    for (int i = 0; i < 13; ++i) Tap({-7.2f + 1.2f * static_cast<float>(i), 3.0f});
    EXPECT_TRUE(gm->layerHumanAvailables().empty());
    EXPECT_NE(RefusalReason(), "Limit Human");
}

}  // namespace
}  // namespace game::testing
