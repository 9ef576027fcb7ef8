// A scenario takes syringes from the chemical menu: one activated beside a
// tomato human flies into it and the snapshot shows it stuck and the human
// dead; one activated with nobody near stays free and leaves the other human
// alone.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/app/child_process.hpp"
#include "tests/app/snapshot_lines.hpp"
#include "tests/support/scratch_path.hpp"

namespace {

using ry::test::Child;

const nlohmann::json* Find(const nlohmann::json& items, const std::string& id, int nth = 0) {
    for (const nlohmann::json& item : items)
        if (item["objectID"] == id && nth-- == 0) return &item;
    return nullptr;
}

TEST(ScenarioSyringeTest, ASyringeFromTheMenuFliesIntoANearbyTomatoAndTheSnapshotShowsItStuck) {
    const std::filesystem::path file = scratch_path::Prepared("syringe.json");
    std::ofstream(file) << R"({"steps": [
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
    ]})";
    Child child({RAGYARD_APP_BINARY, "--headless", "--offline", "--data-dir", (file.parent_path() / "data").string(),
                 "--scenario", file.string()});
    ASSERT_TRUE(child.started());
    const int status = child.Finish();
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << child.output();
    const std::vector<nlohmann::json> shots = ry::test::SnapshotLines(child.output());
    ASSERT_EQ(shots.size(), 1u) << child.output();
    const nlohmann::json& items = shots[0]["items"];

    const nlohmann::json* nearMan = Find(items, "TomatoMan", 0);
    const nlohmann::json* farMan = Find(items, "TomatoMan", 1);
    const nlohmann::json* idle = Find(items, "SyringeDead", 0);
    const nlohmann::json* flown = Find(items, "SyringeDead", 1);
    ASSERT_TRUE(nearMan && farMan && flown && idle) << items.dump();
    EXPECT_EQ((*flown)["stuck"], true) << flown->dump();
    EXPECT_EQ((*nearMan)["alive"], false);
    EXPECT_EQ((*idle)["stuck"], false) << "nobody within reach: it just falls";
    EXPECT_NEAR((*idle)["x"].get<double>(), 0.5, 0.3);
    EXPECT_EQ((*farMan)["alive"], true);
}

}  // namespace
