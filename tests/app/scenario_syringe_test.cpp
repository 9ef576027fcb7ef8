// A scenario takes syringes from the chemical menu: one activated beside a
// tomato human flies into it and the snapshot shows it stuck and the human
// dead; one activated with nobody near stays free and leaves the other human
// alone.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/app/scenario_child_run.hpp"

namespace {

using ry::test::FindItem;
using ry::test::RunScenarioInChild;
using ry::test::ScenarioChildRun;

TEST(ScenarioSyringeTest, ASyringeFromTheMenuFliesIntoANearbyTomatoAndTheSnapshotShowsItStuck) {
    const ScenarioChildRun run = RunScenarioInChild("syringe.json", R"({"steps": [
        {"wait": 4},
        {"pressUI": "CanvasHome/UIHome/bt_play"},
        {"wait": 1},
        {"pressUI": "UIGameplay/containTabItem/tabLive"},
        {"wait": 0.4},
        {"pressUI": "UIGameplay/TomatoMan"},
        {"wait": 0.3},
        {"tap": {"world": [-3.6, 1]}},
        {"wait": 0.3},
        {"tap": {"world": [3.6, 1]}},
        {"wait": 4},
        {"pressUI": "UIGameplay/containTabItem/tabChemical"},
        {"wait": 0.4},
        {"pressUI": "UIGameplay/SyringeDead"},
        {"wait": 0.3},
        {"tap": {"world": [0.5, -1.0]}},
        {"operation": "active", "at": {"world": [0.5, -1.0]}},
        {"wait": 0.3},
        {"tap": {"world": [-3.3, -1.0]}},
        {"operation": "active", "at": {"world": [-3.3, -1.0]}},
        {"wait": 0.35},
        {"snapshot": {}}
    ]})");
    ASSERT_TRUE(run.Succeeded());
    const std::vector<nlohmann::json> shots = run.Snapshots();
    ASSERT_EQ(shots.size(), 1u) << run.output;
    const nlohmann::json& items = shots[0]["items"];

    const nlohmann::json* nearMan = FindItem(items, "TomatoMan", 0);
    const nlohmann::json* farMan = FindItem(items, "TomatoMan", 1);
    const nlohmann::json* idle = FindItem(items, "SyringeDead", 0);
    const nlohmann::json* flown = FindItem(items, "SyringeDead", 1);
    ASSERT_TRUE(nearMan && farMan && flown && idle) << items.dump();
    EXPECT_EQ((*flown)["stuck"], true) << flown->dump();
    EXPECT_EQ((*nearMan)["alive"], false);
    EXPECT_EQ((*idle)["stuck"], false) << "nobody within reach: it just falls";
    EXPECT_NEAR((*idle)["x"].get<double>(), 0.5, 0.3);
    EXPECT_EQ((*farMan)["alive"], true);
}

}  // namespace
