// The four mechanisms from their shipped templates: the hydraulic ladder's
// platform travel and scissor stages, the jetpack's thrust in its own axes,
// the spring table's travel under resize and its springs following the roof,
// and the bear trap that snaps on a hard step and bites each body once.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/constant_force.hpp"
#include "engine/render/animator.hpp"
#include "game/mechanics/hydraulic_ladder_controller.hpp"
#include "game/mechanics/jetpack_controller.hpp"
#include "game/mechanics/spring_table_controller.hpp"
#include "game/mechanics/trap_controller.hpp"
#include "power_fixture.hpp"

namespace game {
namespace {

using testing::DamageBurnLog;
using testing::PowerTest;

// Shared base for the ladder, jetpack, spring table and trap tests. It keeps PowerTest's recording
// targets and velocity helpers, and adds a way to place a shipped item straight into the test
// world, where Power goes through SimplePool.
class MechanismTest : public PowerTest {
protected:
    // Gives null both when nothing was spawned and when the object has no component T, so callers
    // assert on the result before using it.
    template <class T>
    T* Item(const std::string& id, ry::Vec2 at = {0, 0}, float rotation = 0) {
        ry::GameObject* go = world.Spawn("Items/" + id, at, rotation);
        return go ? go->GetComponent<T>() : nullptr;
    }
};

// --- hydraulic ladder ------------------------------------------------------------------

TEST_F(MechanismTest, LadderStartsAtThreeTenthsAndRisesAtFourTenthsPerSecondWithItsStagesFollowing) {
    world.Ground(0);
    auto* ladder = Item<HydraulicLadderController>("HydraulicLadder", {0, 0.05f});
    ASSERT_NE(ladder, nullptr);
    // The literal heights and stage positions below are worked out from 3, so the test stops here
    // if the template's height changes.
    ASSERT_FLOAT_EQ(ladder->maxHeight, 3.0f) << "the shipped ladder is 3 units tall";
    EXPECT_NEAR(ladder->minHeight, 0.9f, 1e-5f);
    EXPECT_NEAR(ladder->Height(), 0.9f, 1e-5f);
    ry::GameObject* parts = ladder->gameObject().FindRecursive("containPart");
    ry::GameObject* middle = ladder->gameObject().FindRecursive("trMiddeCollider");
    ASSERT_TRUE(parts && middle);
    // The stages are reached by index 0 to 2 below, so the count must hold first.
    ASSERT_EQ(parts->childCount(), 3);
    // Retracted: c = (3 - 0.9) / 3 = 0.7, far past one segment, so the arms are at ±45°.
    EXPECT_NEAR(parts->child(0)->localPosition().y, 0.5f - 0.7f * 0.5f, 1e-4f);
    // The top stage sits at 2.5 when fully raised and is scaled by height over full height: 2.5 -
    // 0.7 * 2.5 = 0.75, which is 2.5 * 0.3.
    EXPECT_NEAR(parts->child(2)->localPosition().y, 2.5f - 0.7f * 2.5f, 1e-4f);
    EXPECT_NEAR(parts->child(1)->child(0)->localRotation(), 45, 1e-3f);
    EXPECT_NEAR(parts->child(1)->child(1)->localRotation(), -45, 1e-3f);
    // The middle collider stretches with the platform: 0.9 / 3 = 0.3 of its full length.
    EXPECT_NEAR(middle->localScale().y, 0.3f, 1e-4f);

    ladder->Active();
    EXPECT_TRUE(ladder->GetStateAction(ActionObjectType::Active));
    Run(1.0);
    // The tolerance of 0.03 is 0.075 seconds of travel at 0.4 per second, which leaves room for a
    // few steps of start-up delay.
    EXPECT_NEAR(ladder->Height(), 0.9f + 0.4f, 0.03f);
    // Working c out again from the measured height keeps the loose timing out of the stage checks,
    // so they can stay tight. At a height of 1.3, c is about 0.567 and the top stage is at about
    // 1.083.
    const float h = ladder->Height(), c = (3 - h) / 3;
    EXPECT_NEAR(parts->child(2)->localPosition().y, 2.5f - c * 2.5f, 1e-4f) << "the stages follow every step";
    EXPECT_NEAR(middle->localScale().y, h / 3, 1e-4f);

    // Pinned, it waits; unpinned, it goes on.
    ladder->Pin(true);
    // Without the pin, half a second would add 0.2 to the height, far more than the tolerance
    // below.
    Run(0.5);
    EXPECT_NEAR(ladder->Height(), h, 1e-4f);
    ladder->Pin(false);
    // About 1.7 units remain, or 4.25 seconds at 0.4 per second. The time left over shows that the
    // platform stops at the limit and does not run past it.
    Run(6);
    EXPECT_NEAR(ladder->Height(), 3.0f, 1e-4f) << "stops at full height";
    EXPECT_NEAR(parts->child(0)->child(0)->localRotation(), 0, 1e-3f) << "arms straight at full reach";
    EXPECT_NEAR(middle->localScale().y, 1, 1e-4f);

    ladder->Deactive();
    EXPECT_FALSE(ladder->GetStateAction(ActionObjectType::Active));
    Run(1.0);
    EXPECT_NEAR(ladder->Height(), 3.0f - 0.4f, 0.03f);
    Run(6);
    EXPECT_NEAR(ladder->Height(), 0.9f, 1e-4f);
}

// A pinned ladder stays where it is whatever it is told, and sets off once
// the pin is taken out.
TEST_F(MechanismTest, APinnedLadderWaitsForItsPinToComeOut) {
    world.Ground(0);
    auto* ladder = Item<HydraulicLadderController>("HydraulicLadder", {0, 0.05f});
    ASSERT_NE(ladder, nullptr);
    ladder->Pin(true);
    ladder->Active();
    Run(1.0);
    EXPECT_NEAR(ladder->Height(), ladder->minHeight, 1e-4f);
    // The order is remembered while the pin holds the platform, which is why taking the pin out is
    // enough and Active is not called again.
    EXPECT_TRUE(ladder->GetStateAction(ActionObjectType::Active));
    ladder->Pin(false);
    Run(1.0);
    // Only the second after unpinning counts. Had the pinned second been saved up, the rise would
    // be 0.8.
    EXPECT_NEAR(ladder->Height(), ladder->minHeight + 0.4f, 0.03f);
}

// Between straight and fully turned: Lerp(0, 45, c / 0.165) on both sides of the
// one-segment threshold.
TEST_F(MechanismTest, LadderArmsTurnWithinTheLastSegmentOfTravel) {
    // No physics step runs in this test, so the platform stays exactly where the loop puts it.
    auto* ladder = Item<HydraulicLadderController>("HydraulicLadder", {0, 5});
    ASSERT_NE(ladder, nullptr);
    ry::GameObject* top = ladder->gameObject().FindRecursive("topLadder");
    ry::GameObject* arm = ladder->gameObject().FindRecursive("containPart")->child(0)->child(0);
    for (float c : {0.0f, 0.05f, 0.1f, 0.165f, 0.2f}) {
        SCOPED_TRACE(c);
        // Placing the platform at 3 - 3c makes UpdateLadder arrive back at the wanted c. For c =
        // 0.1 the platform is at 2.7 and the arm turns 45 * 0.1 / 0.165, about 27.3 degrees; for
        // 0.2 the min caps it at 45.
        top->SetLocalPosition({0, 3.0f - 3 * c});
        ladder->UpdateLadder();
        EXPECT_NEAR(arm->localRotation(), 45 * std::min(c / ladder->sizeLadderPart, 1.0f), 1e-3f);
    }
}

// --- jetpack -------------------------------------------------------------------------

TEST_F(MechanismTest, JetpackThrustsAlongItsOwnUpAxisWithItsFlameOnlyWhileActive) {
    // With gravity off, the velocity after one step comes from the thrust alone.
    NoGravity();
    for (float rotation : {0.0f, 90.0f}) {
        SCOPED_TRACE(rotation);
        auto* jetpack = Item<JetpackController>("Jetpack", {rotation, 5}, rotation);
        ASSERT_NE(jetpack, nullptr);
        // A mechanism: it answers bullets and the menus as the mechanisms' base does.
        EXPECT_NE(dynamic_cast<BaseMechanicObject*>(jetpack), nullptr);
        // A zero thrust would make the active and inactive forces equal, and the checks below
        // could not tell them apart.
        ASSERT_GT(jetpack->forceEngine, 0);
        ASSERT_NE(jetpack->EngineEffect(), nullptr);
        EXPECT_FALSE(jetpack->EngineEffect()->activeSelf());
        auto* push = jetpack->gameObject().GetComponent<ry::ConstantForce>();
        ASSERT_NE(push, nullptr);

        jetpack->Active();
        // The force is given in the jetpack's own axes, so the same value is expected at both
        // rotations; the physics step turns it into a world direction.
        EXPECT_EQ(push->relativeForce, (ry::Vec2{0, jetpack->forceEngine}));
        EXPECT_TRUE(jetpack->EngineEffect()->activeSelf());
        Step();
        const ry::Vec2 v = Velocity(*jetpack);
        const ry::Vec2 up = rotation == 0 ? ry::Vec2{0, 1} : ry::Vec2{-1, 0};  // lying on its side: sideways
        // The dot product is the speed along the jetpack's up axis, and the cross product on the
        // next line is the sideways drift. Lying at 90 degrees with v = (-k, 0), they come to k
        // and 0.
        EXPECT_GT(v.x * up.x + v.y * up.y, 0.01f);
        EXPECT_NEAR(v.x * up.y - v.y * up.x, 0, 1e-3f);

        jetpack->Deactive();
        EXPECT_EQ(push->relativeForce, (ry::Vec2{0, 0}));
        EXPECT_FALSE(jetpack->EngineEffect()->activeSelf());
        jetpack->gameObject().Destroy();
        Run(0.05);
    }
}

// --- spring table ----------------------------------------------------------------------

TEST_F(MechanismTest, SpringTableResizedTwiceAsLargeSinksTwiceAsFarAndNeverRises) {
    auto* table = Item<SpringTableController>("SpringTable", {0, 5});
    ASSERT_NE(table, nullptr);
    ASSERT_NE(table->Slider(), nullptr);
    const float lower = table->defLimitTranslation.x;
    // The travel runs from a negative lower limit up to 0. A lower limit of 0 would stay 0 at
    // every size and prove nothing.
    ASSERT_LT(lower, 0);
    EXPECT_EQ(table->currentLimitTransation, (ry::Vec2{0, 0}));
    ASSERT_NE(table->Spring(), nullptr);
    EXPECT_FLOAT_EQ(table->Spring()->maxForce(), 2500) << "the spring's strength is the data row's para1";

    table->Resize(2);
    EXPECT_FLOAT_EQ(table->currentLimitTransation.x, 2 * lower);
    EXPECT_FLOAT_EQ(table->Slider()->lowerTranslation(), 2 * lower);
    EXPECT_FLOAT_EQ(table->Slider()->upperTranslation(), 0);
    // Each resize starts from the default limit, not the current one: half the size after double
    // gives 0.5 * lower, where compounding would give 1 * lower.
    table->Resize(0.5f);
    EXPECT_FLOAT_EQ(table->Slider()->lowerTranslation(), 0.5f * lower);
}

// The roof is first placed by hand and FollowRoof called directly, which allows exact numbers;
// then physics moves the roof and the same relation must hold without that call.
TEST_F(MechanismTest, SpringTableSpringsAndBracesFollowTheRoofEveryStep) {
    auto* table = Item<SpringTableController>("SpringTable", {0, 5});
    ASSERT_NE(table, nullptr);
    ry::GameObject& self = table->gameObject();
    ry::GameObject* roof = self.FindRecursive("roof");
    ry::GameObject* springs = self.FindRecursive("containSping");
    ry::GameObject* braces = self.FindRecursive("containDiagonal");
    ASSERT_TRUE(roof && springs && braces);
    const float rest = table->defLocalHeight;
    for (float p : {1.0f, 0.75f, 0.5f}) {
        SCOPED_TRACE(p);
        roof->SetLocalPosition({0, rest * p});
        table->FollowRoof();
        EXPECT_NEAR(springs->localScale().y, p, 1e-4f);
        // The braces stay midway between the base and the roof. At p = 0.5 they sit at a quarter
        // of the rest height and are turned 22.5 degrees either way.
        EXPECT_NEAR(braces->localPosition().y, rest * p * 0.5f, 1e-4f);
        EXPECT_NEAR(braces->child(0)->localRotation(), 45 * (1 - p), 1e-3f);
        EXPECT_NEAR(braces->child(1)->localRotation(), -45 * (1 - p), 1e-3f);
    }
    // Left alone, the physics steps keep the drawing on the roof.
    world.Ground(0);
    table->gameObject().SetPosition({0, 0.05f});
    Run(1.0);
    // Where the roof settles is not fixed here, so the springs are compared with its actual
    // height.
    EXPECT_NEAR(springs->localScale().y, roof->localPosition().y / rest, 1e-3f);
}

// --- trap ----------------------------------------------------------------------------

class TrapTest : public MechanismTest {
protected:
    // The inherited set-up comes first, then the ground, then the trap just above it. A failed
    // assertion here makes gtest skip the test body, so the tests use trap without a null check.
    // The short run lets it settle before anything is dropped.
    void SetUp() override {
        MechanismTest::SetUp();
        world.Ground(0);
        trap = Item<TrapController>("Trap", {0, 0.01f});
        ASSERT_NE(trap, nullptr);
        Run(0.3);
    }
    // A body dropped on the plate from `height`.
    DamageBurnLog* Drop(float height, float mass) {
        DamageBurnLog* body = Target({0, height}, mass, 0.05f);
        return body;
    }
    // Set anew for each test, since gtest builds a fresh fixture every time.
    TrapController* trap = nullptr;
};

// Landing impulse is roughly mass times landing speed, so the two drops differ mainly by mass,
// 0.05 against 40, with a little more height for the heavy one.
TEST_F(TrapTest, ALightStepLeavesItOpenAndAHeavyOneSnapsItBitingEachBodyOnce) {
    // A feather set down gently: impulse well under 3.
    DamageBurnLog* light = Drop(0.2f, 0.05f);
    Run(0.5);
    EXPECT_FALSE(trap->IsShut());
    EXPECT_TRUE(light->damage.empty());
    // The light body is removed so that the later bite can only concern the heavy one.
    light->gameObject().Destroy();
    Run(0.1);

    DamageBurnLog* heavy = Drop(0.45f, 40);
    Run(0.6);
    ASSERT_TRUE(trap->IsShut());
    EXPECT_TRUE(trap->GetStateAction(ActionObjectType::Active));
    // The two flags differ: the Active state lasts as long as the trap is shut, while IsActiving
    // covers only the snap itself.
    EXPECT_FALSE(trap->IsActiving()) << "the jaws have closed";
    ASSERT_EQ(heavy->damage.size(), 1u) << "bitten once, however often the jaws touch it";
    EXPECT_FLOAT_EQ(heavy->damage[0], 80.0f) << "the data row's damage at scale 1";
    EXPECT_EQ(heavy->sources[0], SourceTakeDamage::Bullet);

    // Opened again, it is armed for the next step, which is bitten afresh.
    heavy->gameObject().Destroy();
    trap->Deactive();
    EXPECT_FALSE(trap->IsShut());
    EXPECT_FALSE(trap->GetStateAction(ActionObjectType::Active));
    // The trap gets time to open and settle before the next body lands.
    Run(0.6);
    DamageBurnLog* next = Drop(0.45f, 40);
    Run(0.6);
    EXPECT_TRUE(trap->IsShut());
    EXPECT_EQ(next->damage.size(), 1u);
}

// Two bodies caught together are each bitten once.
TEST_F(TrapTest, EveryBodyInTheJawsIsBittenOncePerSnap) {
    // These two land to either side of the centre, on the jaws, while the foot falls at x = 0 onto
    // the plate.
    DamageBurnLog* left = Target({-0.3f, 0.2f}, 2, 0.06f);
    DamageBurnLog* right = Target({0.3f, 0.2f}, 2, 0.06f);
    Run(0.4);
    ASSERT_FALSE(trap->IsShut()) << "resting on the jaws does not press the plate";
    DamageBurnLog* foot = Drop(0.45f, 40);
    Run(0.6);
    ASSERT_TRUE(trap->IsShut());
    EXPECT_EQ(left->damage.size(), 1u);
    EXPECT_EQ(right->damage.size(), 1u);
    EXPECT_EQ(foot->damage.size(), 1u);
    // The count covers every body caught in this snap: left, right and foot.
    EXPECT_EQ(trap->bites(), 3);
}

// The bite list starts afresh with each snap and holds each body once.
TEST_F(TrapTest, TheJawsBiteOnlyBetweenTheClipsEvents) {
    DamageBurnLog* body = Drop(0.3f, 1);
    Run(0.3);
    auto* animator = trap->gameObject().GetComponent<ry::Animator>();
    ASSERT_NE(animator, nullptr);
    ASSERT_TRUE(animator->HasState("Active"));
    ASSERT_TRUE(animator->HasState("Open"));
    // The clip's events are called by hand with no step between them, so the biting window opens
    // and closes without the body being bitten.
    trap->StartActiveAnimEvent();
    EXPECT_TRUE(trap->IsActiving());
    trap->EndActiveAnimEvent();
    EXPECT_FALSE(trap->IsActiving());
    EXPECT_TRUE(body->damage.empty()) << "no bite outside the snap";
}

TEST_F(TrapTest, BothJawsLightUpWhenSelected) {
    // The loops below would pass on an empty list, so the count of two is checked first.
    ASSERT_EQ(trap->HighLightObjects().size(), 2u);
    for (auto& h : trap->HighLightObjects()) EXPECT_FALSE(h->activeSelf());
    trap->ShowHighLight(ry::Color(1, 1, 0, 0.5f));
    for (auto& h : trap->HighLightObjects()) EXPECT_TRUE(h->activeSelf());
    trap->HideHighLight();
    for (auto& h : trap->HighLightObjects()) EXPECT_FALSE(h->activeSelf());
}

}  // namespace
}  // namespace game
