// The shipped connectors scenario: every connecting tool chosen from the tool
// menu and drawn by a finger ends in the snapshot, tied where it was drawn.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "game/shell/first_scene.hpp"
#include "game/shell/scenario_steps.hpp"
#include "tests/support/scenario_play.hpp"

namespace game {
namespace {

using ConnectorsScenarioTest = testing::ScenarioPlay;

TEST_F(ConnectorsScenarioTest, EveryToolFromTheMenuShowsInTheSnapshot) {
    ry::EngineHost host({.headless = true, .offline = true, .dataDir = dataDir, .audio = false});
    BuildFirstScene(host);
    RegisterScenarioSteps();
    ASSERT_TRUE(PlayShipped(host, "connectors.json"));
    const nlohmann::json* lastSnapshot = LastSnapshot();
    ASSERT_TRUE(lastSnapshot && lastSnapshot->contains("items")) << "no snapshot";

    // Which tools hang from the world rather than from a second item.
    const std::map<std::string, bool> expected = {
        {"Rope", false}, {"WoodLath", true}, {"SteelBar", false}, {"Spring", false}, {"Elastic", false}};
    std::map<std::string, int> seen;
    for (const nlohmann::json& item : (*lastSnapshot)["items"]) {
        const std::string id = item.value("objectID", "");
        auto it = expected.find(id);
        if (it == expected.end()) continue;
        ++seen[id];
        EXPECT_EQ(item["toWorld"].get<bool>(), it->second) << id;
    }
    for (const auto& [id, toWorld] : expected) EXPECT_EQ(seen[id], 1) << id << " in " << lastSnapshot->dump();
}

}  // namespace
}  // namespace game
