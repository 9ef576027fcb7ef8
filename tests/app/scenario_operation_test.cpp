// A scenario works humans without the action menu: it places one, reads where
// it is from a snapshot line, makes it walk and reads again; a second one is
// hit hard enough to die.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/app/scenario_child_run.hpp"

namespace {

using ry::test::RunScenarioInChild;
using ry::test::ScenarioChildRun;

TEST(ScenarioOperationTest, PlacedHumansAreWalkedAndHitAndTheSnapshotsShowIt) {
    // Told to walk while it still hangs where it was placed (its middle body
    // 0.54 below the tap), it lands walking.
    const ScenarioChildRun run = RunScenarioInChild("walk.json", R"({"steps": [
        {"wait": 4},
        {"pressUI": "CanvasHome/UIHome/bt_play"},
        {"wait": 1},
        {"pressUI": "UIGameplay/containTabItem/tabLive"},
        {"wait": 0.4},
        {"pressUI": "UIGameplay/MetalMan"},
        {"wait": 0.3},
        {"tap": {"world": [7, 1]}},
        {"operation": "damage", "at": {"world": [7, 0.46]}, "value": 100000},
        {"pressUI": "UIGameplay/TomatoMan"},
        {"wait": 0.3},
        {"tap": {"world": [0, 1]}},
        {"snapshot": {}},
        {"operation": "walk", "at": {"world": [0, 0.46]}},
        {"wait": 5},
        {"snapshot": {}}
    ]})");
    ASSERT_TRUE(run.Succeeded());
    const std::vector<nlohmann::json> shots = run.Snapshots();
    ASSERT_EQ(shots.size(), 2u) << run.output;
    for (const nlohmann::json& shot : shots) {
        ASSERT_TRUE(shot["time"].is_number());
        ASSERT_EQ(shot["items"].size(), 2u) << shot.dump();
        // The metal human hit far below half its health is dead.
        const nlohmann::json& metal = shot["items"][0];
        EXPECT_EQ(metal["objectID"], "MetalMan");
        EXPECT_EQ(metal["alive"], false);
        const nlohmann::json& tomato = shot["items"][1];
        EXPECT_EQ(tomato["objectID"], "TomatoMan");
        EXPECT_EQ(tomato["alive"], true);
        EXPECT_GT(tomato["health"].get<double>(), 0);
        EXPECT_EQ(tomato["partsLost"], 0);
    }
    // Walked on, and upright: the head above the lower body.
    const nlohmann::json& walked = shots[1]["items"][1];
    EXPECT_GT(walked["head"][1].get<double>(), walked["lowerBody"][1].get<double>() + 0.3) << walked.dump();
    const double before = shots[0]["items"][1]["x"].get<double>();
    const double after = walked["x"].get<double>();
    EXPECT_GT(after - before, 0.8) << "walked from " << before << " to " << after;
    EXPECT_GT(shots[1]["time"].get<double>(), shots[0]["time"].get<double>() + 4.9);
}

}  // namespace
