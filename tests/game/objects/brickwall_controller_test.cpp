// The brick wall: health and thresholds from its data row, contact damage and
// the cracked looks one step per change, saw bites, and breaking once into
// pieces that become items of the sandbox.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/resources/template_library.hpp"
#include "game/core/config/layermask_config.hpp"
#include "game/objects/brickwall_controller.hpp"
#include "block_fixture.hpp"

namespace game {
namespace {

class BrickwallTest : public testing::BlockTest {
protected:
    // The wall of the shipped template with a row of health 100, contacts
    // hurting above impulse 10 and breaking it above 1000.
    BrickwallController* Wall() {
        SetRow(ObjectID::Wall, "100", "1000", "10");
        return Block<BrickwallController>("Items/Wall");
    }
    static const ry::Sprite& Look(BrickwallController& w) {
        return w.gameObject().FindChild("mainSprite")->GetComponent<ry::SpriteRenderer>()->sprite();
    }
    static bool Shows(BrickwallController& w, size_t state) {
        return Look(w).texture == w.spriteState.at(state).texture;
    }
};

TEST_F(BrickwallTest, EnablingReadsTheRowAndStartsIntact) {
    BrickwallController* wall = Wall();
    ASSERT_NE(wall, nullptr);
    EXPECT_FLOAT_EQ(wall->maxHealthValue(), 100);
    EXPECT_FLOAT_EQ(wall->currentHealthValue(), 100);
    EXPECT_FLOAT_EQ(wall->forceBreakValue(), 1000);
    EXPECT_FLOAT_EQ(wall->forceImpactValue(), 10);
    EXPECT_EQ(wall->currentStateValue(), 3);
    EXPECT_TRUE(Shows(*wall, 0));
    EXPECT_EQ(wall->GetMaterialObject(), MaterialType::Concrete);
    EXPECT_FALSE(wall->IsCanPierce());
    ASSERT_NE(wall->ContainBreak(), nullptr);
    EXPECT_FALSE(wall->ContainBreak()->activeSelf());
}

TEST_F(BrickwallTest, ContactsAboveTheImpactThresholdCostThreeTimesTheImpulse) {
    struct Case {
        float impulse;
        float health;  // after the contact
        int state;     // the next look to come
    };
    const Case cases[] = {
        {9.0f, 100, 3},   // below the threshold
        {10.0f, 100, 3},  // at it: still nothing
        {12.0f, 64, 2},   // -36: 0.64 passes the first fraction (0.75), one step
        {30.0f, 10, 2},   // -90: 0.1 passes three fractions, still one step
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.impulse);
        BrickwallController* wall = Wall();
        wall->OnCollisionEnter(Contact(c.impulse));
        EXPECT_FLOAT_EQ(wall->currentHealthValue(), c.health);
        EXPECT_EQ(wall->currentStateValue(), c.state);
        EXPECT_TRUE(Shows(*wall, c.state == 3 ? 0 : 3));
        EXPECT_FALSE(wall->IsBroken());
    }
}

TEST_F(BrickwallTest, CrossingTwoFractionsAtOnceAdvancesTheLookOneStep) {
    BrickwallController* wall = Wall();
    wall->TakeDamage(60, {}, SourceTakeDamage::Explosion);  // 0.4: below 0.75 and 0.5
    EXPECT_EQ(wall->currentStateValue(), 2);
    EXPECT_TRUE(Shows(*wall, 3));
    wall->TakeDamage(1, {}, SourceTakeDamage::Bullet);  // the next change catches up one more
    EXPECT_EQ(wall->currentStateValue(), 1);
    EXPECT_TRUE(Shows(*wall, 2));
    wall->TakeDamage(20, {}, SourceTakeDamage::Bullet);  // 0.19: the worst look, and no further
    wall->TakeDamage(1, {}, SourceTakeDamage::Bullet);
    EXPECT_EQ(wall->currentStateValue(), 0);
    EXPECT_TRUE(Shows(*wall, 1));
}

TEST_F(BrickwallTest, ASawTakesFifteenEveryFifthOfASecondUntilItLeaves) {
    SetRow(ObjectID::Wall, "1000", "100000", "100000");
    BrickwallController* wall = Block<BrickwallController>("Items/Wall");
    wall->SawTrigger(wall->gameObject().position(), nullptr);
    Run(1.0 + 1e-3);
    EXPECT_FLOAT_EQ(wall->currentHealthValue(), 1000 - 75);
    wall->SawExit(nullptr);
    EXPECT_FALSE(wall->IsSawing());
    Run(1.0);
    EXPECT_FLOAT_EQ(wall->currentHealthValue(), 1000 - 75);
}

TEST_F(BrickwallTest, BreakingSetsEveryPieceLooseAsAnItemOfTheSandbox) {
    BrickwallController* wall = Wall();
    wall->EndDrag();  // as the spawner does
    ry::Ref<ry::GameObject> go = &wall->gameObject();
    const int pieces = wall->ContainBreak()->childCount();
    ASSERT_GT(pieces, 0);
    wall->OnCollisionEnter(Contact(1001));
    EXPECT_TRUE(Gone(go));
    EXPECT_EQ(breaks, 1);
    EXPECT_EQ(menuHides, 1);
    ASSERT_EQ(static_cast<int>(registered.size()), pieces);
    for (const auto& piece : registered) {
        ASSERT_TRUE(piece);
        EXPECT_EQ(piece->parent(), nullptr);
        EXPECT_TRUE(piece->activeInHierarchy());
        EXPECT_EQ(piece->layer(), LayermaskConfig::LayerOf(LayermaskConfig::Layer_TriggerGround));
        auto* item = piece->GetComponent<BaseMaterialObject>();
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->GetMaterialObject(), MaterialType::Concrete);
    }
    // Pushed by an impulse from 80 to 119 in a random direction: none faster
    // than the strongest push could make it.
    Run(0.02);
    for (const auto& piece : registered) {
        auto* body = piece->GetComponent<ry::RigidBody>();
        EXPECT_LE(body->velocity().Length(), 119.0f / body->mass() + 1.0f);
    }
}

// A contact hard enough to break the wall also empties its health: it broke
// twice, sounding twice and closing the menus twice.
TEST_F(BrickwallTest, AContactThatBothEmptiesTheHealthAndBreaksItBreaksItOnce) {
    BrickwallController* wall = Wall();
    const int pieces = wall->ContainBreak()->childCount();
    wall->OnCollisionEnter(Contact(2000));  // -6000 health, and above forceBreak
    EXPECT_TRUE(wall->IsBroken());
    EXPECT_EQ(breaks, 1);
    EXPECT_EQ(menuHides, 1);
    EXPECT_EQ(static_cast<int>(registered.size()), pieces);
    // Further hits on the going wall change nothing.
    wall->TakeDamage(50, {}, SourceTakeDamage::Bullet);
    wall->OnCollisionEnter(Contact(2000));
    EXPECT_EQ(breaks, 1);
}

// The saw kept biting the broken wall until the end of the frame: a bite
// there broke it a second time.
TEST_F(BrickwallTest, TheSawDiesWithTheWall) {
    BrickwallController* wall = Wall();
    wall->SawTrigger({}, nullptr);
    ASSERT_TRUE(wall->IsSawing());
    wall->TakeDamage(100, {}, SourceTakeDamage::Explosion);
    EXPECT_TRUE(wall->IsBroken());
    EXPECT_FALSE(wall->IsSawing());
    Run(0.5);
    EXPECT_EQ(breaks, 1);
    // Nor does a saw start on a broken wall that has not gone yet.
    BrickwallController* other = Wall();
    other->TakeDamage(100, {}, SourceTakeDamage::Explosion);
    other->SawTrigger({}, nullptr);
    EXPECT_FALSE(other->IsSawing());
}

TEST_F(BrickwallTest, UnusableDataCellsAreReportedAndTheWallStillWorks) {
    std::vector<std::string> errors;
    ry::SetLogSink([&](ry::LogLevel level, std::string_view m) {
        if (level == ry::LogLevel::Error) errors.emplace_back(m);
    });
    SetRow(ObjectID::Wall, "strong", "", "-3");
    BrickwallController* wall = Block<BrickwallController>("Items/Wall");
    ry::SetLogSink(nullptr);
    ASSERT_NE(wall, nullptr);
    auto saw = [&](const std::string& part) {
        for (const std::string& e : errors)
            if (e.find(part) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(saw("dataItems, row Wall, column para1 (maxHealth): \"strong\""));
    EXPECT_TRUE(saw("dataItems, row Wall, column para2 (forceBreak): the cell is empty"));
    EXPECT_TRUE(saw("dataItems, row Wall, column para3 (forceImpact): \"-3\" is negative"));
    EXPECT_FLOAT_EQ(wall->maxHealthValue(), 100);
    wall->OnCollisionEnter(Contact(1e6f));  // contacts never hurt such a wall
    EXPECT_FALSE(wall->IsBroken());
    wall->TakeDamage(100, {}, SourceTakeDamage::Bullet);  // weapons still break it
    EXPECT_TRUE(wall->IsBroken());
}

TEST_F(BrickwallTest, TemplatesWithLooksThatDoNotMatchAreRefusedNamingTheField) {
    struct Case {
        const char* fields;
        const char* problem;
    };
    const Case cases[] = {
        {R"("spriteState": ["Items/Wall", "Items/Wall"], "percentHealthChangeState": [1.0])",
         "needs one health fraction for each entry of spriteState (2)"},
        {R"("percentHealthChangeState": [])", "needs at least the intact look"},
        {R"("spriteState": ["Items/Wall"], "percentHealthChangeState": [1.5])", "health fractions lie from 0 to 1"},
        {R"("spriteState": ["Items/Wall"], "percentHealthChangeState": [1.0], "materialType": "Wood")",
         "a brick wall is Concrete"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        const std::string text = std::string(R"({"name": "badWall", "components": [{"type": "BrickwallController", )"
                                             R"("objectID": "Wall", )") +
                                 c.fields + "}]}";
        const ry::TemplateLoadResult loaded = ry::LoadTemplateText(text, "badWall.json", "Items/badWall");
        EXPECT_EQ(loaded.value, nullptr);
        bool named = false;
        for (const std::string& e : loaded.errors) named |= e.find("badWall.json") != std::string::npos &&
                                                            e.find(c.problem) != std::string::npos;
        EXPECT_TRUE(named) << (loaded.errors.empty() ? "no error" : loaded.errors.front());
    }
}

}  // namespace
}  // namespace game
