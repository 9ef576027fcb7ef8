#pragma once
// Step actions a scenario may use beyond the engine's own (wait, tap, ...): a
// game registers them before any scenario is read, so that the engine needs
// to know nothing of what they do. A registered action is checked when the
// file is read, like every step, and run in its turn:
//
//   RegisterScenarioAction("operation", {
//       .keys = {"at", "value"},
//       .check = [](const nlohmann::json& step) { return std::string(); },  // "" = fine
//       .run = [](EngineHost& host, const nlohmann::json& step, std::string* error) { return true; },
//   });

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace ry {

class EngineHost;

struct ScenarioAction {
    // Keys a step of this kind may carry besides the action itself.
    std::vector<std::string> keys;
    // The problem with the step as written, or "" when it can be played.
    std::function<std::string(const nlohmann::json& step)> check;
    // Plays the step; false (and the reason in *error) when it cannot be done now.
    std::function<bool(EngineHost& host, const nlohmann::json& step, std::string* error)> run;
};

// A second registration of a name replaces the first.
void RegisterScenarioAction(std::string name, ScenarioAction action);
void UnregisterScenarioAction(std::string_view name);
const ScenarioAction* FindScenarioAction(std::string_view name);
std::vector<std::string> ScenarioActionNames();

}  // namespace ry
