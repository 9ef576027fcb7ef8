// Scenario steps that give a touched body part what the syringes give it:
// acid that kills, revive that brings the human back, the zombie blots and
// the death stain; and the steps' checks when a scenario is read.

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "engine/core/random.hpp"
#include "game/characters/body_texture.hpp"
#include "tests/game/shell/operation_step_fixture.hpp"

namespace game::testing {
namespace {

// Takes one human through acid, revival, zombie blots and the death stain in turn, each step
// starting from the state the last one left, so their order matters. Results are read from the
// life flag, the counts of running effects and the pixels of the part textures. Malformed steps go
// only through the check.
class InjectionStepsTest : public OperationStepTest {
protected:
    // Returns pixels in a vector of their own, so later drawing on the texture cannot alter the
    // saved picture.
    static std::vector<ry::Color32> Copy(BaseBodyPartController& part) {
        const auto p = part.PartTexture()->texture().pixels();
        return {p.begin(), p.end()};
    }
};

TEST_F(InjectionStepsTest, TheInjectStepsActOnTheTouchedPart) {
    ry::Random::Seed(3);
    HumanController* human = PlaceStanding(ObjectID::TomatoMan);
    ASSERT_NE(human, nullptr);
    BaseBodyPartController& head = Part(*human, nullptr);
    // Worked out anew at each call, because the head may have moved by the time the revive step
    // aims at it.
    auto crown = [&] { return head.gameObject().position() + ry::Vec2{0, 0.1f}; };

    Play(Step("injectAcid", crown()));
    EXPECT_EQ(head.RunningErosions(), 1u);
    host->RunSeconds(1);
    EXPECT_TRUE(human->IsDied());

    Play(Step("injectRevive", crown()));
    EXPECT_FALSE(human->IsDied());
    // Reviving must end the erosion the acid began as well as start a regrowth.
    EXPECT_EQ(head.RunningErosions(), 0u);
    EXPECT_EQ(head.RunningRegrowths(), 1u);

    std::vector<std::vector<ry::Color32>> before;
    for (BaseBodyPartController* part : human->BodyParts()) before.push_back(Copy(*part));
    Play(Step("injectZombie", Part(*human, "UpperBody").gameObject().position()));
    int blotted = 0;
    // Parts are paired by index, so BodyParts() must keep its order across the step; each changed
    // picture adds one.
    for (size_t i = 0; i < before.size(); ++i) blotted += Copy(*human->BodyParts()[i]) != before[i];
    // A blot that lands beside the art leaves no mark.
    EXPECT_GT(blotted, 4) << "most parts take a blot";

    const ry::Vec2 forehead = head.gameObject().position();
    Play(Step("injectDead", forehead));
    EXPECT_TRUE(human->IsDied());
    const Vector2Int at = head.PixelOfWorld(forehead);
    // Samples four pixels to the side of the needle's own pixel.
    const ry::Color32 stain = head.PartTexture()->texture().GetPixel(at.x + 4, at.y);
    // The three channels must average below 128: 100, 120 and 90 add up to 310, under the limit of
    // 384.
    EXPECT_LT(stain.r + stain.g + stain.b, 3 * 128) << "a dark stain round the needle";
}

TEST_F(InjectionStepsTest, BadInjectStepsAreRefusedWhenTheScenarioIsRead) {
    struct Case {
        nlohmann::json step;
        const char* problem;
    };
    nlohmann::json bleedWithoutValue = Step("bleed", {0, 0});
    nlohmann::json bleedTooWide = Step("bleed", {0, 0});
    bleedTooWide["value"] = 50;
    nlohmann::json acidWithValue = Step("injectAcid", {0, 0});
    acidWithValue["value"] = 1;
    // The last row differs from a known operation only in its capital letter, so names are matched
    // by case.
    const Case cases[] = {
        {bleedWithoutValue, "\"bleed\" needs \"value\", a number"},
        {bleedTooWide, "\"bleed\" takes a radius of 1 to 20 pixels as \"value\", not 50"},
        {acidWithValue, "\"injectAcid\" takes no \"value\""},
        {Step("InjectAcid", {0, 0}), "unknown operation \"InjectAcid\""},
    };
    for (const Case& c : cases) EXPECT_NE(action->check(c.step).find(c.problem), std::string::npos) << c.step.dump();
    nlohmann::json bleed = Step("bleed", {0, 0});
    bleed["value"] = 3;
    EXPECT_EQ(action->check(bleed), "");
}

}  // namespace
}  // namespace game::testing
