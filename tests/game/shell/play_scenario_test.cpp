// A whole player session through the scripted-run path: home, a map, the
// material menu, items placed by taps, undone with Ctrl+Z and a selection
// deleted, with the game events that the scenario runner prints.

#include <gtest/gtest.h>

#include "game/sandbox/gameplay_mgr.hpp"
#include "game/shell/first_scene.hpp"
#include "game/shell/game_mgr.hpp"
#include "game/shell/scenario_steps.hpp"
#include "tests/support/scenario_play.hpp"

namespace game {
namespace {

using PlayScenarioTest = testing::ScenarioPlay;

TEST_F(PlayScenarioTest, HomeMapMenuPlaceUndo) {
    ry::EngineHost host({.headless = true, .offline = true, .dataDir = dataDir, .audio = false});
    GameMgr* hub = BuildFirstScene(host);
    std::string err;
    auto scenario = ry::ParseScenario(R"([
        {"wait": 4},
        {"pressUI": "CanvasHome/UIHome/bt_play"},
        {"wait": 1},
        {"pressUI": "UIGameplay/containTabItem/tabMaterial"},
        {"wait": 0.5},
        {"pressUI": "UIGameplay/Wood"},
        {"wait": 0.3},
        {"tap": {"world": [-2, 1]}},
        {"wait": 0.6},
        {"tap": {"world": [0.5, 1]}},
        {"wait": 0.6},
        {"pressUI": "UIGameplay/Steel"},
        {"wait": 0.3},
        {"tap": {"world": [2.5, 2]}},
        {"wait": 1.5},
        {"key": "Z", "ctrl": true},
        {"wait": 0.2}
    ])",
                                      "play.json", &err);
    ASSERT_TRUE(scenario) << err;
    ASSERT_TRUE(Play(host, *scenario));

    EXPECT_EQ(Count("itemSpawned", "Wood"), 2);
    EXPECT_EQ(Count("itemSpawned", "Steel"), 1);
    EXPECT_EQ(Count("undo"), 1);
    ASSERT_NE(hub->gameplayMgr, nullptr);
    EXPECT_EQ(hub->gameplayMgr->allObjects().size(), 2u);  // the steel bar was undone
    int dropItems = 0;
    for (const auto& e : events) dropItems += e["type"] == "analytics" && e["event"] == "DropItem";
    EXPECT_EQ(dropItems, 3);
}

// The example session shipped in scenarios/ keeps working.
TEST_F(PlayScenarioTest, ShippedFirstSessionPlaysThrough) {
    ry::EngineHost host({.headless = true, .offline = true, .dataDir = dataDir, .audio = false});
    GameMgr* hub = BuildFirstScene(host);
    ASSERT_TRUE(PlayShipped(host, "first_session.json"));
    EXPECT_EQ(Count("itemSpawned"), 6);
    EXPECT_EQ(Count("undo", "StoneWall"), 1);
    EXPECT_EQ(Count("selectionStarted"), 1);
    EXPECT_EQ(Count("itemDeleted", "Iron1ton"), 1);
    EXPECT_EQ(Count("pinch"), 1);
    EXPECT_EQ(hub->gameplayMgr->allObjects().size(), 4u);  // two crates, the wall, the glass
}

// The four kinds of human, placed from the menu, all stand; the snapshot at the
// end says so.
TEST_F(PlayScenarioTest, ShippedHumansStandingEndsWithFourUprightHumans) {
    ry::EngineHost host({.headless = true, .offline = true, .dataDir = dataDir, .audio = false});
    BuildFirstScene(host);
    RegisterScenarioSteps();
    ASSERT_TRUE(PlayShipped(host, "humans_standing.json"));
    const nlohmann::json* snapshot = LastSnapshot();
    ASSERT_NE(snapshot, nullptr);
    const nlohmann::json& items = (*snapshot)["items"];
    ASSERT_EQ(items.size(), 4u) << snapshot->dump();
    const char* kinds[] = {"TomatoMan", "PlasticMan", "MetalMan", "WoodMan"};
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(kinds[i]);
        EXPECT_EQ(items[i]["objectID"], kinds[i]);
        EXPECT_EQ(items[i]["alive"], true);
        EXPECT_GT(items[i]["head"][1].get<double>(), items[i]["lowerBody"][1].get<double>() + 0.3);
    }
}

}  // namespace
}  // namespace game
