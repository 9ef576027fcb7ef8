// A scenario sets fire, frost, wounds and a saw to humans without the
// weapons: a burning plastic human dies as the fire takes hold, a wounded and
// frozen tomato lives on, and a saw through a tomato's leg takes the leg off.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/app/scenario_child_run.hpp"

namespace {

using ry::test::RunScenarioInChild;
using ry::test::ScenarioChildRun;

nlohmann::json LastSnapshot(const std::string& output) {
    const std::vector<nlohmann::json> all = ry::test::SnapshotLines(output);
    return all.empty() ? nlohmann::json{} : all.back();
}

TEST(ScenarioMaterialOperationsTest, FireFrostWoundsAndASawReachTheHumansThroughTheirParts) {
    // Each operation lands on a part while the human still hangs where it
    // was placed (its middle body 0.54 below the tap, its shin about 1.2).
    const ScenarioChildRun run = RunScenarioInChild("materials.json", R"({"steps": [
        {"wait": 4},
        {"pressUI": "CanvasHome/UIHome/bt_play"},
        {"wait": 1},
        {"pressUI": "UIGameplay/containTabItem/tabLive"},
        {"wait": 0.4},
        {"pressUI": "UIGameplay/PlasticMan"},
        {"wait": 0.3},
        {"tap": {"world": [7, 1]}},
        {"operation": "ignite", "at": {"world": [7, 0.46]}},
        {"pressUI": "UIGameplay/TomatoMan"},
        {"wait": 0.3},
        {"tap": {"world": [0, 1]}},
        {"operation": "bleed", "at": {"world": [0, 0.46]}, "value": 6},
        {"operation": "frost", "at": {"world": [0, 0.46]}},
        {"tap": {"world": [3.5, 1]}},
        {"operation": "saw", "at": {"world": [3.5, -0.25]}},
        {"wait": 2},
        {"snapshot": {}}
    ]})");
    ASSERT_TRUE(run.Succeeded());
    const nlohmann::json shot = LastSnapshot(run.output);
    ASSERT_EQ(shot["items"].size(), 3u) << run.output;
    const nlohmann::json& plastic = shot["items"][0];
    EXPECT_EQ(plastic["objectID"], "PlasticMan");
    EXPECT_EQ(plastic["alive"], false);
    const nlohmann::json& frozen = shot["items"][1];
    EXPECT_EQ(frozen["alive"], true) << frozen.dump();
    EXPECT_EQ(frozen["partsLost"], 0);
    const nlohmann::json& sawn = shot["items"][2];
    EXPECT_EQ(sawn["alive"], false) << sawn.dump();
    EXPECT_GE(sawn["partsLost"].get<int>(), 1);
}

}  // namespace
