// The shipped blocks scenario, played as a player would: walls, crates, glass
// and a pistol from their menus; two hits crack a wall two looks deep, one
// burning crate sets the others alight, a grenade bursts the second wall and
// one shot shatters the glass; the snapshots list the blocks' health, cracks
// and fire, and the loose pieces as items of the map.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/engine_host.hpp"
#include "engine/platform/scenario.hpp"
#include "game/core/simple_pool.hpp"
#include "game/services/game_event_log.hpp"
#include "game/shell/first_scene.hpp"
#include "game/shell/game_mgr.hpp"
#include "game/shell/scenario_steps.hpp"
#include "tests/support/fresh_install.hpp"

namespace game {
namespace {

class BlocksScenarioTest : public testing::FreshInstall {
protected:
    void SetUp() override {
        FreshInstall::SetUp();
        token = GameEventLog::OnEvent().Add([this](const nlohmann::json& e) { events.push_back(e); });
    }
    void TearDown() override {
        GameEventLog::OnEvent().Remove(token);
        SimplePool::Clear();
        FreshInstall::TearDown();
    }
    int Count(const std::string& type, const std::string& objectID) const {
        int n = 0;
        for (const auto& e : events) n += e["type"] == type && e.value("objectID", "") == objectID;
        return n;
    }
    std::vector<const nlohmann::json*> Snapshots() const {
        std::vector<const nlohmann::json*> out;
        for (const auto& e : events)
            if (e["type"] == "snapshot") out.push_back(&e);
        return out;
    }

    ry::EventToken token = 0;
    std::vector<nlohmann::json> events;
};

TEST_F(BlocksScenarioTest, WallsCrackAndBurstCratesBurnAndTheGlassShatters) {
    // Drawn, as the scenario takes pictures; they go to the test's scratch folder.
    ry::EngineHost host(
        {.headless = true, .render = true, .width = 1080, .height = 589, .offline = true, .dataDir = dataDir, .audio = false});
    BuildFirstScene(host);
    RegisterScenarioSteps();
    const auto file = std::filesystem::path(RAGYARD_ASSET_SOURCE_DIR).parent_path() / "scenarios" / "blocks.json";
    std::string err;
    auto scenario = ry::LoadScenarioFile(file.string(), &err);
    ASSERT_TRUE(scenario) << err;
    ry::ScenarioRunner runner(host, ::testing::TempDir());
    ASSERT_TRUE(runner.Run(*scenario, &err)) << err;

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
