// The four powers from their shipped templates: the blast and the lightning go
// off once where they are spawned (lightning also sets everything in range
// burning), the pull drags bodies to the finger with at most three limbs of a
// human per frame, and the fire's flames set alight what they touch.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/log.hpp"
#include "engine/render/spline_line.hpp"
#include "game/data/game_data_mgr.hpp"
#include "game/mechanics/fire_item_controller.hpp"
#include "game/mechanics/lightning_bolt.hpp"
#include "game/mechanics/lightning_item_controller.hpp"
#include "game/mechanics/pull_item_controller.hpp"
#include "power_fixture.hpp"

namespace game {
namespace {

using testing::BurnLog;
using testing::DamageBurnLog;
using testing::FleshLog;
using testing::LivingRoot;
using testing::PowerTest;

struct BlastCase {
    const char* id;
    bool burns;  // everything in range catches fire
};

class EachBlastPower : public PowerTest, public ::testing::WithParamInterface<BlastCase> {};

const BlastCase kBlasts[] = {{"Blast", false}, {"Lightning", true}};

// Targets at the centre, at R/2, just inside R and just outside it, for the
// power at scale 1: damage falls linearly to nothing at the edge, the push
// outwards falls with it while the upward push stays whole.
TEST_P(EachBlastPower, GoesOffOnceWhereSpawnedWithDamageAndPushFallingOffToTheEdge) {
    const BlastCase c = GetParam();
    NoGravity();
    const ry::Vec2 at{0, 5};
    // The data row's numbers, read the way the power reads them.
    const DataWeapon row = testing::ShippedItemData().dictDataWeapons.at(*EnumFromName<ObjectID>(c.id));
    const float radius = std::stof(row.para1), force = std::stof(row.para2), upward = std::stof(row.para3);
    ASSERT_GT(radius, 0);
    ASSERT_GT(upward, 0);
    DamageBurnLog* centre = Target(at);
    DamageBurnLog* half = Target(at + ry::Vec2{radius / 2, 0});
    DamageBurnLog* edge = Target(at + ry::Vec2{-radius - 0.05f, 0});
    DamageBurnLog* outside = Target(at + ry::Vec2{0, radius + 0.2f});
    const float mass = 1000;

    auto* power = Power<BlastItemController>(c.id, at);
    ASSERT_NE(power, nullptr);
    EXPECT_EQ(power->explosions(), 1);
    EXPECT_FLOAT_EQ(power->damage, row.damage);
    ASSERT_EQ(centre->damage.size(), 1u);
    EXPECT_FLOAT_EQ(centre->damage[0], row.damage);
    EXPECT_EQ(centre->sources[0], SourceTakeDamage::Explosion);
    ASSERT_EQ(half->damage.size(), 1u);
    EXPECT_NEAR(half->damage[0], row.damage / 2, 0.01f);
    ASSERT_EQ(edge->damage.size(), 1u);
    EXPECT_NEAR(edge->damage[0], 0, 0.01f);
    EXPECT_TRUE(outside->damage.empty());

    Step();
    EXPECT_NEAR(Velocity(*half).x, force / 2 * kStep / mass, 1e-3f);
    EXPECT_NEAR(Velocity(*half).y, upward * kStep / mass, 1e-3f) << "the full upward push at R/2";
    EXPECT_NEAR(Velocity(*centre).y, upward * kStep / mass, 1e-3f);
    EXPECT_NEAR(Velocity(*edge).x, 0, 1e-4f);
    EXPECT_EQ(Velocity(*outside), (ry::Vec2{0, 0}));

    for (DamageBurnLog* t : {centre, half, edge}) EXPECT_EQ(t->burns, c.burns ? 1 : 0) << t->gameObject().name();
    EXPECT_EQ(outside->burns, 0);

    // Staying in the scene does nothing more; it is gone after its own time.
    Run(0.5);
    EXPECT_EQ(power->explosions(), 1);
    EXPECT_EQ(half->damage.size(), 1u);
    Run(2);
    EXPECT_FALSE(power->gameObject().activeSelf()) << "back in its pool when its effect is over";
}

TEST_P(EachBlastPower, GrowsWithItsSizeAndGoesOffAgainEachTimeThePoolHandsItOut) {
    const BlastCase c = GetParam();
    NoGravity();
    auto* first = Power<BlastItemController>(c.id, {0, 5});
    ASSERT_NE(first, nullptr);
    const float radius = first->radiusEffect;
    Run(3);
    ASSERT_FALSE(first->gameObject().activeSelf());

    // Beyond the radius at scale 1, within it at scale 2.
    DamageBurnLog* far = Target({radius * 1.5f, -5});
    first->gameObject().SetLocalScale({2, 2});
    auto* again = Power<BlastItemController>(c.id, {0, -5});
    ASSERT_EQ(again, first) << "the pooled copy comes back";
    EXPECT_EQ(again->explosions(), 2);
    ASSERT_EQ(far->damage.size(), 1u);
    EXPECT_NEAR(far->damage[0], again->damage * (1 - 1.5f / 2), 0.01f);
    EXPECT_EQ(far->burns, c.burns ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Powers, EachBlastPower, ::testing::ValuesIn(kBlasts),
                         [](const auto& info) { return std::string(info.param.id); });

TEST_F(PowerTest, LightningSetsFleshAndUndamageableItemsBurningAndDrawsItsBoltFromTheSky) {
    NoGravity();
    const ry::Vec2 at{1, 2};
    BurnLog* crate = Target<BurnLog>(at + ry::Vec2{0.5f, 0});
    ry::GameObject* part = Body("arm", at + ry::Vec2{-0.5f, 0}, 5);
    auto* flesh = part->AddComponent<FleshLog>();
    part->SetActive(true);

    auto* lightning = Power<LightningItemController>("Lightning", at);
    ASSERT_NE(lightning, nullptr);
    EXPECT_EQ(crate->burns, 1) << "no damage, but it burns";
    EXPECT_EQ(flesh->burns, 1);
    EXPECT_FALSE(flesh->fromSource) << "set alight by a fire source, not by a burning part";

    auto* bolt = lightning->gameObject().GetComponentInChildren<LightningBolt>();
    ASSERT_NE(bolt, nullptr);
    const std::vector<ry::Vec2>& path = bolt->path();
    ASSERT_GE(path.size(), 3u);
    EXPECT_NEAR(path.front().y, at.y + bolt->skyHeight, 1e-4f);
    EXPECT_EQ(path.back(), at) << "it strikes the finger";
    EXPECT_FLOAT_EQ(bolt->alpha(), 1);
    int drawn = 0;
    for (ry::SplineLine* line : lightning->gameObject().GetComponentsInChildren<ry::SplineLine>()) {
        ++drawn;
        EXPECT_GT(line->color.a, 0);
    }
    EXPECT_GE(drawn, static_cast<int>(path.size()) - 1);

    Run(bolt->fadeSeconds + 0.1);
    EXPECT_FLOAT_EQ(bolt->alpha(), 0) << "the flash is over";
}

// --- pull ----------------------------------------------------------------------------

class PullTest : public PowerTest {
protected:
    // A living root at `at` with `limbs` jointed limbs and one torn-off part
    // around it, all within reach of a pull at the origin.
    void MakeHuman(ry::Vec2 at, int limbs) {
        ry::GameObject* root = Body("human", at, 10);
        root->AddComponent<LivingRoot>();
        root->AddComponent<FleshLog>();
        root->SetActive(true);
        for (int i = 0; i < limbs; ++i) {
            ry::GameObject* limb = Body("limb", at + ry::Vec2{0.1f * static_cast<float>(i + 1), 0}, 2, 0.05f, root);
            limb->AddComponent<FleshLog>();
            limb->AddComponent<ry::HingeJoint>()->SetConnectedBody(root->GetComponent<ry::RigidBody>());
            limb->SetActive(true);
            jointed.push_back(limb->GetComponent<ry::RigidBody>());
        }
        ry::GameObject* loose = Body("torn hand", at + ry::Vec2{0, 0.3f}, 1, 0.05f, root);
        loose->AddComponent<FleshLog>();
        loose->SetActive(true);
        others.push_back(loose->GetComponent<ry::RigidBody>());
        others.push_back(root->GetComponent<ry::RigidBody>());
    }
    int Pushed(const std::vector<ry::Ref<ry::RigidBody>>& bodies) const {
        int n = 0;
        for (const auto& b : bodies) n += b->pendingForce().Length() > 0;
        return n;
    }

    std::vector<ry::Ref<ry::RigidBody>> jointed, others;
};

TEST_F(PullTest, DragsAtMostThreeLimbsOfEachHumanPerFrameAndEverythingElseFully) {
    NoGravity();
    auto* pull = Power<PullItemController>("Pull", {0, 0});
    ASSERT_NE(pull, nullptr);
    ASSERT_GT(pull->radiusEffect, 1.5f);
    pull->StopAttrack();  // the test drives the frames
    MakeHuman({-1, 0}, 6);
    const size_t firstHuman = jointed.size();
    MakeHuman({0.5f, 0.5f}, 2);
    BurnLog* crate = Target<BurnLog>({0.3f, -0.6f}, 20);
    others.push_back(&RigidOf(*crate));

    for (int frame = 0; frame < 2; ++frame) {
        SCOPED_TRACE(frame);
        pull->Attract();
        int firstLimbs = 0;
        for (size_t i = 0; i < firstHuman; ++i) firstLimbs += jointed[i]->pendingForce().Length() > 0;
        EXPECT_EQ(firstLimbs, PullItemController::kMaxLimbsPerHuman);
        EXPECT_EQ(Pushed(jointed) - firstLimbs, 2) << "the second human's two limbs";
        EXPECT_EQ(Pushed(others), static_cast<int>(others.size())) << "roots, torn parts and crates always";
        EXPECT_EQ(pull->pulledLastFrame(), 3 + 2 + static_cast<int>(others.size()));
        Step();  // the pushes are spent; the count starts again next frame
    }
}

// Full strength at the finger, two thirds at the edge, nothing beyond, always
// towards the finger.
TEST_F(PullTest, PullsTowardsTheFingerWithTwoThirdsOfTheForceAtTheEdge) {
    NoGravity();
    auto* pull = Power<PullItemController>("Pull", {0, 0});
    ASSERT_NE(pull, nullptr);
    pull->StopAttrack();
    const float r = pull->radiusEffect, f = pull->forceAttract;
    ASSERT_GT(f, 0);
    struct Case {
        ry::Vec2 at;
        float expected;
    };
    const Case cases[] = {{{0.01f, 0}, f},
                          {{0, -r / 2}, f * (1 - 0.5f / 3)},
                          {{-(r - 0.01f), 0}, f / 1.5f},
                          {{0, r + 0.2f}, 0}};
    std::vector<BurnLog*> targets;
    for (const Case& c : cases) targets.push_back(Target<BurnLog>(c.at));
    pull->Attract();
    for (size_t i = 0; i < targets.size(); ++i) {
        SCOPED_TRACE(i);
        const ry::Vec2 push = RigidOf(*targets[i]).pendingForce();
        EXPECT_NEAR(push.Length(), cases[i].expected, f * 0.01f);
        if (cases[i].expected > 0) {
            EXPECT_LT(push.x * cases[i].at.x + push.y * cases[i].at.y, 0) << "inwards";
        }
    }
}

// Right under the finger there is no direction to pull in: the body is left
// as it is rather than handed a force of NaN.
TEST_F(PullTest, ABodyRightUnderTheFingerGetsNoPushAndStaysFinite) {
    NoGravity();
    auto* pull = Power<PullItemController>("Pull", {2, 3});
    ASSERT_NE(pull, nullptr);
    pull->StopAttrack();
    BurnLog* crate = Target<BurnLog>({2, 3});
    pull->Attract();
    EXPECT_EQ(pull->pulledLastFrame(), 1);
    EXPECT_EQ(RigidOf(*crate).pendingForce(), (ry::Vec2{0, 0}));
    Step();
    EXPECT_TRUE(std::isfinite(Velocity(*crate).x) && std::isfinite(Velocity(*crate).y));
}

TEST_F(PullTest, PullsEveryFrameUntilReturnedToItsPool) {
    auto* pull = Power<PullItemController>("Pull", {0, 2});
    ASSERT_NE(pull, nullptr);
    BurnLog* crate = Target<BurnLog>({1.5f, 2}, 5);
    EXPECT_TRUE(pull->IsAttracting());
    Run(0.5);
    EXPECT_LT(crate->gameObject().position().x, 1.4f) << "dragged towards the finger";
    SimplePool::Despawn(&pull->gameObject());
    EXPECT_FALSE(pull->IsAttracting());
    const ry::Vec2 v = Velocity(*crate);
    Run(0.3);
    EXPECT_GE(Velocity(*crate).x, v.x - 1e-3f) << "no pull once it is gone";
}

// --- fire ----------------------------------------------------------------------------

TEST_F(PowerTest, FireSetsAlightWhatItsFlamesTouchAndNothingOnceReturned) {
    NoGravity();
    auto* fire = Power<FireItemController>("Fire", {0, 0});
    ASSERT_NE(fire, nullptr);
    EXPECT_GE(fire->flameEmitters(), 1u);
    // Straight above the finger, where the flames go at rotation 0.
    BurnLog* crate = Target<BurnLog>({0, 1.2f}, 1000, 0.4f);
    ry::GameObject* part = Body("arm", {2.5f, 0}, 5, 0.3f);
    auto* flesh = part->AddComponent<FleshLog>();
    part->SetActive(true);
    Run(0.5);
    EXPECT_GE(crate->burns, 1);
    EXPECT_EQ(flesh->burns, 0) << "out of the flames' way";

    // Turned towards the arm, as a drag to the side does.
    fire->gameObject().SetRotation(-90);
    Run(0.6);
    EXPECT_GE(flesh->burns, 1);

    SimplePool::Despawn(&fire->gameObject());
    const int before = crate->burns + flesh->burns;
    Run(0.5);
    EXPECT_EQ(crate->burns + flesh->burns, before);
}

// --- bad data ------------------------------------------------------------------------

TEST_F(PowerTest, AnUnusableRowGivesAnErrorNamingRowAndColumnAndAHarmlessPower) {
    GameDataMgr data = testing::ShippedItemData();
    data.dictDataWeapons.at(ObjectID::Blast).para2 = "lots";
    data.dictDataWeapons.at(ObjectID::Blast).para1 = "";
    ItemStandIns::Get().gameDataMgr = &data;
    std::vector<std::string> errors;
    ry::SetLogSink([&](ry::LogLevel level, std::string_view line) {
        if (level == ry::LogLevel::Error) errors.emplace_back(line);
    });
    DamageBurnLog* near = Target({0.2f, 0});
    auto* blast = Power<BlastItemController>("Blast", {0, 0});
    ry::SetLogSink(nullptr);
    ItemStandIns::Get().gameDataMgr = &testing::ShippedItemData();
    ASSERT_NE(blast, nullptr);
    EXPECT_EQ(blast->radiusEffect, 0);
    EXPECT_EQ(blast->maxForceExplosion, 0);
    EXPECT_TRUE(near->damage.empty());
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("dataItems, row Blast, column para1"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("empty"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("column para2"), std::string::npos) << errors[1];
    EXPECT_NE(errors[1].find("lots"), std::string::npos) << errors[1];
}

}  // namespace
}  // namespace game
