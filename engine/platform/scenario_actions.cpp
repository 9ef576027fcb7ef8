/*
 * Keeps one process-wide table of the step actions a game adds, which the scenario parser and
 * runner look up by name.
 */
#include "engine/platform/scenario_actions.hpp"

#include <map>

namespace ry {

namespace {

// Built on first use, so registering from another file's static initialiser works. The transparent
// comparison lets find take a string_view directly.
std::map<std::string, ScenarioAction, std::less<>>& Actions() {
    static std::map<std::string, ScenarioAction, std::less<>> actions;
    return actions;
}

}  // namespace

void RegisterScenarioAction(std::string name, ScenarioAction action) { Actions()[std::move(name)] = std::move(action); }

void UnregisterScenarioAction(std::string_view name) {
    if (auto it = Actions().find(name); it != Actions().end()) Actions().erase(it);
}

// The pointer stays valid until that name is unregistered; registering it again changes the entry
// in place.
const ScenarioAction* FindScenarioAction(std::string_view name) {
    auto it = Actions().find(name);
    return it == Actions().end() ? nullptr : &it->second;
}

std::vector<std::string> ScenarioActionNames() {
    std::vector<std::string> names;
    for (const auto& [name, action] : Actions()) names.push_back(name);
    return names;
}

}  // namespace ry
