// A human resized through its head, the part the player's resize handle
// works on, grows up from the ground it stands on and shrinks down onto it,
// keeps every joint together and the way it faces, and reset to its own size
// stands up again.

#include <algorithm>
#include <string>

#include "engine/physics/joints.hpp"
#include "game/characters/hinge_stretch.hpp"
#include "tests/game/characters/human_fixture.hpp"

namespace game::testing {
namespace {

constexpr float kTearStretch = 1.2f;

class HumanResizeTest : public HumanTest {
protected:
    static float Lowest(HumanController& h) {
        float low = Head(h).y;
        for (BaseBodyPartController* part : h.BodyParts()) low = std::min(low, part->gameObject().position().y);
        return low;
    }
    // The most stretched hinge of the human.
    static float MostStretched(HumanController& h) {
        float most = 1;
        for (BaseBodyPartController* part : h.BodyParts())
            if (ry::HingeJoint* hinge = part->Hinge()) most = std::max(most, HingeStretch(*hinge));
        return most;
    }
    static bool FacesLeft(HumanController& h) { return h.gameObject().localScale().x < 0; }
};

TEST_F(HumanResizeTest, ResizedAHumanGrowsFromTheGroundHoldsTogetherAndStandsAgainWhenCleared) {
    struct Case {
        ObjectID id;
        float scale;
        bool facingLeft;
    };
    const Case cases[] = {
        {ObjectID::TomatoMan, 5, false},  {ObjectID::MetalMan, 5, true},
        {ObjectID::PlasticMan, 0.3f, true}, {ObjectID::WoodMan, 0.3f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(EnumToString(c.id) + " to " + std::to_string(c.scale) + (c.facingLeft ? " facing left" : ""));
        HumanController* h = PlaceStanding(c.id);
        ASSERT_NE(h, nullptr);
        if (c.facingLeft) Part(*h, "LowerBody").Flip();
        host->RunSeconds(1);
        const float ground = Lowest(*h);
        const float standingHead = Head(*h).y;

        Part(*h, nullptr).Resize(c.scale);
        // Scaled about its feet, not its head.
        EXPECT_NEAR(Lowest(*h), ground, 0.05f);
        // The joints may give a little as the bodies take their new size, and
        // then hold.
        for (int i = 0; i < 40; ++i) {
            host->RunSeconds(kLandingStep);
            if (i >= 10) {
                ASSERT_LT(MostStretched(*h), kTearStretch) << i * kLandingStep << " s after the resize";
            }
            ASSERT_GT(Lowest(*h), ground - 0.3f * c.scale) << "sank into the ground";
        }
        EXPECT_EQ(FacesLeft(*h), c.facingLeft);
        EXPECT_EQ(h->IsBreakedPart(), false);

        Part(*h, nullptr).Clear();
        EXPECT_FLOAT_EQ(std::fabs(h->gameObject().localScale().x), 1);
        EXPECT_EQ(FacesLeft(*h), c.facingLeft);
        host->RunSeconds(4);
        EXPECT_LT(MostStretched(*h), kTearStretch);
        EXPECT_TRUE(Upright(*h));
        EXPECT_NEAR(Head(*h).y, standingHead, 0.15f);
        EXPECT_FALSE(h->IsDied());
    }
}

}  // namespace
}  // namespace game::testing
