#pragma once
// Humans in the sandbox worked by the scenario's "operation" step, each step
// first checked as a scenario file's step is when it is read, then run.

#include <nlohmann/json.hpp>

#include <string>

#include "engine/platform/scenario_actions.hpp"
#include "game/shell/operation_step.hpp"
#include "tests/game/characters/human_fixture.hpp"

namespace game::testing {

class OperationStepTest : public HumanTest {
protected:
    void SetUp() override {
        HumanTest::SetUp();
        RegisterOperationStep();
        action = ry::FindScenarioAction("operation");
        ASSERT_NE(action, nullptr);
    }

    // The operation `name` on whatever is at `at`.
    static nlohmann::json Step(const std::string& name, ry::Vec2 at) {
        return {{"operation", name}, {"at", {{"world", {at.x, at.y}}}}};
    }
    void Play(const nlohmann::json& step) {
        ASSERT_EQ(action->check(step), "") << step.dump();
        std::string error;
        ASSERT_TRUE(action->run(*host, step, &error)) << error;
    }

    const ry::ScenarioAction* action = nullptr;
};

}  // namespace game::testing
