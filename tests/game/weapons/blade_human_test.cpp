// Blades against the real humans, chosen from the Stabbing menu and dropped
// point-first as a player drops them.

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "game/characters/human_controller.hpp"
#include "game/weapons/sword_controller.hpp"
#include "tests/game/characters/human_fixture.hpp"

namespace game::testing {
namespace {

using BladeHumanTest = HumanTest;

TEST_F(BladeHumanTest, AKnifeDroppedOnATomatoManSkewersHimAndOnAMetalManDoesNot) {
    struct Case {
        ObjectID human;
        bool skewered;
    };
    for (Case c : {Case{ObjectID::TomatoMan, true}, Case{ObjectID::MetalMan, false}}) {
        SCOPED_TRACE(EnumToString(c.human));
        HumanController* human = PlaceStanding(c.human);
        ASSERT_NE(human, nullptr);
        const ry::Vec2 chest = human->GetPart({BodyType::UpperBody, true})->position();
        Choose(CategoryItemType::Stabbing, ObjectID::Knife);
        Tap(chest + ry::Vec2{0, 1.2f});
        ry::GameObject* knife = Last();
        ASSERT_NE(knife, nullptr);
        auto* sword = knife->GetComponent<SwordController>();
        ASSERT_NE(sword, nullptr);
        // (The body it goes into falls dead, and may slide off the blade later.)
        int most = 0;
        for (int frame = 0; frame < 90; ++frame) {
            host->RunFrames(1);
            most = std::max(most, sword->SkeweredCount());
        }
        EXPECT_EQ(most > 0, c.skewered);
        if (c.skewered) {
            EXPECT_TRUE(human->IsDied()) << "a blade in a tomato's body kills";
        }
        gm->ClearEverything();
        host->RunFrames(2);
    }
}

}  // namespace
}  // namespace game::testing
