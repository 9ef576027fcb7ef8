// The player's finger grabs a standing human by the part it touches and
// carries it by that part; letting go leaves it to fall and stand again.

#include <string>

#include "engine/physics/joints.hpp"
#include "tests/game/characters/human_fixture.hpp"

namespace game::testing {
namespace {

TEST_F(HumanTest, AFingerDragsAHumanByTheTouchedPart) {
    HumanController* h = Place(ObjectID::WoodMan, {0, 3});
    ASSERT_NE(h, nullptr);
    host->RunSeconds(3);
    ASSERT_TRUE(Upright(*h));
    // The head (the root) and a shin: places no other part covers.
    for (const char* name : {"head", "LowerLegFront"}) {
        SCOPED_TRACE(name);
        ry::GameObject* part = name == std::string("head") ? &h->gameObject() : h->gameObject().FindRecursive(name);
        const ry::Vec2 from = part->position();
        in().FingerDown(0, Screen(from));
        host->RunFrames(2);
        ASSERT_NE(gm->relativeJointHoldObject(), nullptr);
        EXPECT_EQ(gm->relativeJointHoldObject()->gameObject().name(), part->name());
        for (int i = 1; i <= 30; ++i) {
            in().FingerMove(0, Screen(from + ry::Vec2{0, 2.0f * i / 30}));
            host->RunFrames(1);
        }
        host->RunSeconds(0.5);
        // The touched part follows the finger up; the rest hangs from it.
        EXPECT_GT(part->position().y, from.y + 1.5f);
        in().FingerUp(0, Screen(from + ry::Vec2{0, 2}));
        host->RunFrames(2);
        EXPECT_EQ(gm->relativeJointHoldObject(), nullptr);
        host->RunSeconds(4);
        EXPECT_TRUE(Upright(*h));
        EXPECT_FALSE(h->IsDied());
    }
}

}  // namespace
}  // namespace game::testing
