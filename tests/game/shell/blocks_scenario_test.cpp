// The shipped blocks scenario, played as a player would: walls, crates, glass
// and a pistol from their menus; two hits crack a wall two looks deep, one
// burning crate sets the others alight, a grenade bursts the second wall and
// one shot shatters the glass; the snapshots list the blocks' health, cracks
// and fire, and the loose pieces as items of the map.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/shell/first_scene.hpp"
#include "game/shell/game_mgr.hpp"
#include "game/shell/scenario_steps.hpp"
#include "tests/support/scenario_play.hpp"

namespace game {
namespace {

using BlocksScenarioTest = testing::ScenarioPlay;

TEST_F(BlocksScenarioTest, WallsCrackAndBurstCratesBurnAndTheGlassShatters) {
    // Drawn, as the scenario takes pictures; they go to the test's scratch folder.
    ry::EngineHost host(
        {.headless = true, .render = true, .width = 1080, .height = 589, .offline = true, .dataDir = dataDir, .audio = false});
    BuildFirstScene(host);
    RegisterScenarioSteps();
    ASSERT_TRUE(PlayShipped(host, "blocks.json", ::testing::TempDir()));

    const auto snapshots = Snapshots();
    ASSERT_EQ(snapshots.size(), 2u);
    // Before the grenade: the first wall cracked two looks deep (130 of its
    // 200 gone), the second whole, and every crate of the stack burning.
    const nlohmann::json& before = (*snapshots[0])["items"];
    std::vector<const nlohmann::json*> walls, crates;
    for (const auto& item : before) {
        if (item["objectID"] == "Wall") walls.push_back(&item);
        if (item["objectID"] == "Wood") crates.push_back(&item);
    }
    ASSERT_EQ(walls.size(), 2u) << before.dump();
    EXPECT_EQ((*walls[0])["health"], 70.0);
    EXPECT_EQ((*walls[0])["cracks"], 2);
    EXPECT_EQ((*walls[1])["cracks"], 0);
    ASSERT_EQ(crates.size(), 3u);
    for (const auto* crate : crates) EXPECT_EQ((*crate)["burning"], true) << crate->dump();

    // The glass and the second wall broke once each; the wall's pieces are items.
    EXPECT_EQ(Count("blockBroken", "Glass"), 1);
    EXPECT_EQ(Count("blockBroken", "Wall"), 1);
    int wallItems = 0, cracked = 0;
    for (const auto& item : (*snapshots[1])["items"]) {
        if (item["objectID"] != "Wall") continue;
        ++wallItems;
        cracked += item.contains("cracks");
    }
    EXPECT_EQ(cracked, 1);             // the first wall still stands
    EXPECT_EQ(wallItems, 1 + 8);       // and the second lies in eight pieces
}

}  // namespace
}  // namespace game
