// An alien bug placed from the Living menu beside a tomato man shows in the
// snapshots: first falling and not yet hunting, then hunting, and the man it
// leapt at hurt.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/app/scenario_child_run.hpp"

namespace {

using ry::test::FindItem;
using ry::test::RunScenarioInChild;
using ry::test::ScenarioChildRun;

TEST(ScenarioAlienTest, APlacedBugShowsHuntingInTheSnapshotsAndTheManBesideItIsBitten) {
    const ScenarioChildRun run = RunScenarioInChild("alien.json", R"({"steps": [
        {"wait": 4},
        {"pressUI": "CanvasHome/UIHome/bt_play"},
        {"wait": 1},
        {"pressUI": "UIGameplay/containTabItem/tabLive"},
        {"wait": 0.4},
        {"pressUI": "UIGameplay/TomatoMan"},
        {"wait": 0.3},
        {"tap": {"world": [0.5, 1]}},
        {"wait": 2},
        {"pressUI": "UIGameplay/containTabItem/tabLive"},
        {"wait": 0.4},
        {"pressUI": "UIGameplay/AlienBug"},
        {"wait": 0.3},
        {"tap": {"world": [-2.2, 0]}},
        {"snapshot": {}},
        {"wait": 5},
        {"snapshot": {}}
    ]})");
    ASSERT_TRUE(run.Succeeded());
    const std::vector<nlohmann::json> shots = run.Snapshots();
    ASSERT_EQ(shots.size(), 2u) << run.output;

    const nlohmann::json* placed = FindItem(shots[0]["items"], "AlienBug");
    ASSERT_NE(placed, nullptr) << shots[0].dump();
    EXPECT_EQ((*placed)["alive"], true);
    EXPECT_EQ((*placed)["hunting"], false);  // still falling: nothing touched yet

    const nlohmann::json* hunter = FindItem(shots[1]["items"], "AlienBug");
    const nlohmann::json* prey = FindItem(shots[1]["items"], "TomatoMan");
    ASSERT_TRUE(hunter && prey) << shots[1].dump();
    EXPECT_EQ((*hunter)["alive"], true);
    EXPECT_EQ((*hunter)["hunting"], true);
    EXPECT_LT((*prey)["health"].get<double>(), 910.0) << prey->dump();
}

}  // namespace
