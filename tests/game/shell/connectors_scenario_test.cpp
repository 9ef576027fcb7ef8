// The shipped connectors scenario: every connecting tool chosen from the tool
// menu and drawn by a finger ends in the snapshot, tied where it was drawn.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "engine/platform/engine_host.hpp"
#include "engine/platform/scenario.hpp"
#include "game/services/game_event_log.hpp"
#include "game/shell/first_scene.hpp"
#include "game/shell/scenario_steps.hpp"
#include "tests/support/fresh_install.hpp"

namespace game {
namespace {

class ConnectorsScenarioTest : public testing::FreshInstall {
protected:
    void SetUp() override {
        FreshInstall::SetUp();
        token = GameEventLog::OnEvent().Add([this](const nlohmann::json& e) {
            if (e.value("type", "") == "snapshot") lastSnapshot = e;
        });
    }
    void TearDown() override {
        GameEventLog::OnEvent().Remove(token);
        FreshInstall::TearDown();
    }
    ry::EventToken token = 0;
    nlohmann::json lastSnapshot;
};

TEST_F(ConnectorsScenarioTest, EveryToolFromTheMenuShowsInTheSnapshot) {
    ry::EngineHost host({.headless = true, .offline = true, .dataDir = dataDir, .audio = false});
    BuildFirstScene(host);
    RegisterScenarioSteps();
    const auto file = std::filesystem::path(RAGYARD_ASSET_SOURCE_DIR).parent_path() / "scenarios" / "connectors.json";
    std::string err;
    auto scenario = ry::LoadScenarioFile(file.string(), &err);
    ASSERT_TRUE(scenario) << err;
    ry::ScenarioRunner runner(host);
    ASSERT_TRUE(runner.Run(*scenario, &err)) << err;
    ASSERT_TRUE(lastSnapshot.contains("items")) << "no snapshot";

    // Which tools hang from the world rather than from a second item.
    const std::map<std::string, bool> expected = {
        {"Rope", false}, {"WoodLath", true}, {"SteelBar", false}, {"Spring", false}, {"Elastic", false}};
    std::map<std::string, int> seen;
    for (const nlohmann::json& item : lastSnapshot["items"]) {
        const std::string id = item.value("objectID", "");
        auto it = expected.find(id);
        if (it == expected.end()) continue;
        ++seen[id];
        EXPECT_EQ(item["toWorld"].get<bool>(), it->second) << id;
    }
    for (const auto& [id, toWorld] : expected) EXPECT_EQ(seen[id], 1) << id << " in " << lastSnapshot.dump();
}

}  // namespace
}  // namespace game
