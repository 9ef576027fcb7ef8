// An alien bug placed from the Living menu beside a tomato man shows in the
// snapshots: first falling and not yet hunting, then hunting, and the man it
// leapt at hurt.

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

const nlohmann::json* ItemOf(const nlohmann::json& shot, const std::string& id) {
    for (const nlohmann::json& item : shot["items"])
        if (item["objectID"] == id) return &item;
    return nullptr;
}

TEST(ScenarioAlienTest, APlacedBugShowsHuntingInTheSnapshotsAndTheManBesideItIsBitten) {
    const std::filesystem::path file = scratch_path::Prepared("alien.json");
    std::ofstream(file) << R"({"steps": [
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
    ]})";
    Child child({RAGYARD_APP_BINARY, "--headless", "--offline", "--data-dir", (file.parent_path() / "data").string(),
                 "--scenario", file.string()});
    ASSERT_TRUE(child.started());
    const int status = child.Finish();
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << child.output();
    const std::vector<nlohmann::json> shots = ry::test::SnapshotLines(child.output());
    ASSERT_EQ(shots.size(), 2u) << child.output();

    const nlohmann::json* placed = ItemOf(shots[0], "AlienBug");
    ASSERT_NE(placed, nullptr) << shots[0].dump();
    EXPECT_EQ((*placed)["alive"], true);
    EXPECT_EQ((*placed)["hunting"], false);  // still falling: nothing touched yet

    const nlohmann::json* hunter = ItemOf(shots[1], "AlienBug");
    const nlohmann::json* prey = ItemOf(shots[1], "TomatoMan");
    ASSERT_TRUE(hunter && prey) << shots[1].dump();
    EXPECT_EQ((*hunter)["alive"], true);
    EXPECT_EQ((*hunter)["hunting"], true);
    EXPECT_LT((*prey)["health"].get<double>(), 910.0) << prey->dump();
}

}  // namespace
