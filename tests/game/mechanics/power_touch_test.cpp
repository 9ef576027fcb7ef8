// The powers through real touches on the map: chosen from the Power menu, a
// touch spawns the power at the finger; lifting the finger takes the pull and
// the fire away at once, while a blast or a lightning strike plays out. None
// of them is an item.

#include <gtest/gtest.h>

#include "engine/resources/template_library.hpp"
#include "game/mechanics/base_power_item_controller.hpp"
#include "game/mechanics/blast_item_controller.hpp"
#include "game/mechanics/pull_item_controller.hpp"
#include "tests/game/sandbox/sandbox_fixture.hpp"

namespace game::testing {
namespace {

struct TouchCase {
    ObjectID id;
    const char* templatePath;
    bool goesWithTheFinger;
};

class PowerUnderTheFinger : public SandboxTest, public ::testing::WithParamInterface<TouchCase> {};

const TouchCase kPowers[] = {{ObjectID::Blast, "Items/Blast", false},
                             {ObjectID::Lightning, "Items/Lightning", false},
                             {ObjectID::Pull, "Items/Pull", true},
                             {ObjectID::Fire, "Items/Fire", true}};

TEST_P(PowerUnderTheFinger, SpawnsAtTheTouchAndGoesOnReleaseOnlyWhenItLastsWhileHeld) {
    const TouchCase c = GetParam();
    const ry::Vec2 at{1, 2};
    const int items = LiveEntries();
    Choose(CategoryItemType::Power, c.id);
    in().FingerDown(0, Screen(at));
    host->RunFrames(3);
    ry::Ref<ry::GameObject> power = SimplePool::GetLastActiveobj(ry::LoadTemplate(c.templatePath));
    ASSERT_TRUE(power) << c.templatePath;
    EXPECT_TRUE(power->activeSelf());
    EXPECT_NEAR(power->position().x, at.x, 0.05f);
    EXPECT_NEAR(power->position().y, at.y, 0.05f);
    auto* controller = power->GetComponent<BasePowerItemController>();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->objectID, c.id);
    EXPECT_EQ(LiveEntries(), items) << "a power is not an item";
    EXPECT_EQ(CountEvents("itemSpawned"), 0);
    ASSERT_EQ(CountEvents("powerSpawned"), 1);
    EXPECT_EQ(LastEvent("powerSpawned")->value("objectID", ""), EnumToString(c.id));

    in().FingerUp(0, Screen(at));
    host->RunFrames(2);
    EXPECT_EQ(power->activeSelf(), !c.goesWithTheFinger);
    if (auto* blast = power->GetComponent<BlastItemController>()) {
        EXPECT_EQ(blast->explosions(), 1);
    }
    host->RunSeconds(2.5);
    EXPECT_FALSE(power->activeSelf()) << "every power is gone in the end";
    EXPECT_EQ(LiveEntries(), items);
}

INSTANTIATE_TEST_SUITE_P(Powers, PowerUnderTheFinger, ::testing::ValuesIn(kPowers),
                         [](const auto& info) { return std::string(EnumToString(info.param.id)); });

class PullOnAHuman : public SandboxTest {
protected:
    bool UsesPlaceholderLiving() const override { return false; }
};

// A real tomato human under the finger: its head (the root, on no hinge) and
// three of its thirteen jointed limbs are pulled each frame, and it comes.
TEST_F(PullOnAHuman, PullsTheHeadAndThreeLimbsEachFrameAndDragsTheHumanIn) {
    Choose(CategoryItemType::Living, ObjectID::TomatoMan);
    Tap({0, 0});
    host->RunSeconds(2);
    ry::Ref<ry::GameObject> human = Last();
    ASSERT_TRUE(human);
    const float startX = human->position().x;
    Choose(CategoryItemType::Power, ObjectID::Pull);
    const ry::Vec2 finger{startX + 2.5f, human->position().y + 0.5f};
    in().FingerDown(0, Screen(finger));
    host->RunFrames(3);
    auto* pull = SimplePool::GetLastActiveobj(ry::LoadTemplate("Items/Pull"))->GetComponent<PullItemController>();
    ASSERT_NE(pull, nullptr);
    EXPECT_EQ(pull->pulledLastFrame(), 1 + PullItemController::kMaxLimbsPerHuman);
    host->RunSeconds(1.0);
    EXPECT_GT(human->position().x, startX + 0.3f) << "dragged towards the finger";
    in().FingerUp(0, Screen(finger));
    host->RunFrames(2);
    EXPECT_FALSE(pull->gameObject().activeSelf());
}

}  // namespace
}  // namespace game::testing
