// A scenario takes the special explosives from the explosives menu and the
// snapshots show each one on the map and what it does once set off.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/app/scenario_child_run.hpp"

namespace {

using ry::test::RunScenarioInChild;
using ry::test::ScenarioChildRun;

// Gives the first item with this objectID that has no "casing" key, so an entry carrying that key
// is passed over even when its id matches. Null when none is left. The pointer leads into `items`,
// which must outlive it.
const nlohmann::json* Find(const nlohmann::json& items, const std::string& id) {
    for (const nlohmann::json& item : items)
        if (item["objectID"] == id && !item.contains("casing")) return &item;
    return nullptr;
}

TEST(ScenarioExplosiveTest, SpecialExplosivesFromTheMenuLandOnTheMapAndSetOffDoWhatTheySay) {
    // The taps share one height and stand 1.5 to 2 apart in x. By the first snapshot the items
    // have dropped, so each "active" keeps its item's tap x but aims lower, such as -3.27 for the
    // drone tapped in at -1.5. PaperCanon and ClusterBomb are placed but not set off.
    const ScenarioChildRun run = RunScenarioInChild("special_explosives.json", R"({"steps": [
        {"wait": 4},
        {"pressUI": "CanvasHome/UIHome/bt_play"},
        {"wait": 1},
        {"pressUI": "UIGameplay/containTabItem/tabExplosive"},
        {"wait": 0.4},
        {"pressUI": "UIGameplay/SmokeGrenade"}, {"wait": 0.3}, {"tap": {"world": [-1.5, -1.5]}}, {"wait": 0.3},
        {"pressUI": "UIGameplay/DroneBomb"}, {"wait": 0.3}, {"tap": {"world": [0.5, -1.5]}}, {"wait": 0.3},
        {"pressUI": "UIGameplay/RobotBomb"}, {"wait": 0.3}, {"tap": {"world": [2.5, -1.5]}}, {"wait": 0.3},
        {"pressUI": "UIGameplay/PaperCanon"}, {"wait": 0.3}, {"tap": {"world": [4.5, -1.5]}}, {"wait": 0.3},
        {"pressUI": "UIGameplay/PetrolBomb"}, {"wait": 0.3}, {"tap": {"world": [6.5, -1.5]}}, {"wait": 0.3},
        {"pressUI": "UIGameplay/ClusterBomb"}, {"wait": 0.3}, {"tap": {"world": [8.0, -1.5]}}, {"wait": 1.5},
        {"snapshot": {}},
        {"operation": "active", "at": {"world": [-1.5, -3.31]}},
        {"operation": "active", "at": {"world": [0.5, -3.27]}},
        {"operation": "active", "at": {"world": [2.5, -3.14]}},
        {"operation": "active", "at": {"world": [6.5, -3.25]}},
        {"wait": 2},
        {"snapshot": {}}
    ]})");
    ASSERT_TRUE(run.Succeeded());
    const std::vector<nlohmann::json> shots = run.Snapshots();
    // Fatal, because both snapshots are indexed below.
    ASSERT_EQ(shots.size(), 2u) << run.output;

    for (const char* id : {"SmokeGrenade", "DroneBomb", "RobotBomb", "PaperCanon", "PetrolBomb", "ClusterBomb"}) {
        const nlohmann::json* item = Find(shots[0]["items"], id);
        ASSERT_NE(item, nullptr) << id << " placed from the menu: " << shots[0]["items"].dump();
        // Not every item has to report "actived"; one that does must still be idle here.
        if (item->contains("actived")) {
            EXPECT_EQ((*item)["actived"], false) << id;
        }
    }
    // Needs no null check: the loop above has already asserted that RobotBomb is there.
    const nlohmann::json* robot = Find(shots[0]["items"], "RobotBomb");
    EXPECT_EQ((*robot)["health"], 300.0);

    const nlohmann::json& after = shots[1]["items"];
    const nlohmann::json* smoke = Find(after, "SmokeGrenade");
    const nlohmann::json* drone = Find(after, "DroneBomb");
    // Looked up again, since the old pointer still shows the robot before it was set off.
    robot = Find(after, "RobotBomb");
    const nlohmann::json* petrol = Find(after, "PetrolBomb");
    ASSERT_TRUE(smoke && drone && robot && petrol) << after.dump();
    EXPECT_EQ((*smoke)["smoking"], true);
    EXPECT_EQ((*drone)["flying"], true);
    // Set off at about -3.27, so passing -2.9 takes a climb of nearly 0.4.
    EXPECT_GT((*drone)["y"].get<double>(), -2.9) << "it has lifted off";
    EXPECT_EQ((*robot)["walking"], true);
    // Tapped in at x 2.5, so it must have gained more than 0.1 to the right.
    EXPECT_GT((*robot)["x"].get<double>(), 2.6) << "it walks the way it faces";
    EXPECT_EQ((*petrol)["actived"], true) << "its wick burns";
}

}  // namespace
