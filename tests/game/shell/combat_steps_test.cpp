// Scenario steps that set a touched human's team and attack range, as the team
// panel and the range slider do, and their checks when a scenario is read.

#include <nlohmann/json.hpp>

#include <string>

#include "tests/game/shell/operation_step_fixture.hpp"

namespace game::testing {
namespace {

// Builds operation steps as JSON and uses them in two ways: played on a placed human, whose team
// and attack radius are then read back, or handed to the action's check alone, which answers with
// a problem text. An empty text means the step is accepted.
class CombatStepsTest : public OperationStepTest {
protected:
    // The default point serves the check-only cases, where just the value matters; played steps
    // pass a point on the body.
    static nlohmann::json Range(double value, ry::Vec2 at = {0, 0}) {
        nlohmann::json step = Step("rangeAttack", at);
        step["value"] = value;
        return step;
    }
};

TEST_F(CombatStepsTest, TheTeamAndRangeStepsActOnTheTouchedHuman) {
    HumanController* human = PlaceStanding(ObjectID::PlasticMan);
    ASSERT_NE(human, nullptr);
    const ry::Vec2 chest = Part(*human, "UpperBody").gameObject().position();
    const struct {
        const char* step;
        TeamLivingType team;
    } teams[] = {{"joinRed", TeamLivingType::Red},
                 {"joinGreen", TeamLivingType::Green},
                 {"joinYellow", TeamLivingType::Yellow},
                 {"leaveTeam", TeamLivingType::None}};
    // Neighbouring rows expect different teams, so from the second row on a step that did nothing
    // would leave the previous team and fail.
    for (const auto& t : teams) {
        Play(Step(t.step, chest));
        EXPECT_EQ(human->GetTeamType(), t.team) << t.step;
    }
    Play(Range(6.5, chest));
    EXPECT_FLOAT_EQ(human->GetCurrentRadiusAttack(), 6.5f);
}

TEST_F(CombatStepsTest, BadRangeStepsAreRefusedWhenTheScenarioIsRead) {
    nlohmann::json teamWithValue = Step("joinRed", {0, 0});
    teamWithValue["value"] = 1;
    const struct {
        nlohmann::json step;
        const char* problem;
    } refused[] = {
        {Step("rangeAttack", {0, 0}), "\"rangeAttack\" needs \"value\", a number"},
        {Range(0.4), "\"rangeAttack\" takes a range of 0.5 to 30 world units as \"value\", not 0.4"},
        {Range(30.5), "\"rangeAttack\" takes a range of 0.5 to 30 world units as \"value\", not 30.5"},
        {teamWithValue, "\"joinRed\" takes no \"value\""},
    };
    // The search is for a part of the message, so an accepted step, with its empty text, fails
    // here.
    for (const auto& c : refused) EXPECT_NE(action->check(c.step).find(c.problem), std::string::npos) << c.step.dump();
    // Both ends of the range are allowed: 0.5 and 30 pass, while 0.4 and 30.5 are refused above.
    for (double ok : {0.5, 3.0, 30.0}) EXPECT_EQ(action->check(Range(ok)), "") << ok;
}

}  // namespace
}  // namespace game::testing
