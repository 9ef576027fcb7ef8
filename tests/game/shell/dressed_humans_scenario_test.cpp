// The shipped dressed-humans scenario: five tomato men dressed from the clothes
// menu by a finger, one set each, all still standing, and every one of the
// twenty clothes items listed as worn in the snapshot.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "engine/platform/engine_host.hpp"
#include "engine/platform/scenario.hpp"
#include "game/services/game_event_log.hpp"
#include "game/shell/first_scene.hpp"
#include "game/shell/scenario_steps.hpp"
#include "tests/support/fresh_install.hpp"

namespace game {
namespace {

class DressedHumansScenarioTest : public testing::FreshInstall {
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

TEST_F(DressedHumansScenarioTest, EveryClothesItemFromTheMenuIsWornAndTheMenStillStand) {
    ry::EngineHost host({.headless = true, .offline = true, .dataDir = dataDir, .audio = false});
    BuildFirstScene(host);
    RegisterScenarioSteps();
    const auto file =
        std::filesystem::path(RAGYARD_ASSET_SOURCE_DIR).parent_path() / "scenarios" / "dressed_humans.json";
    std::string err;
    auto scenario = ry::LoadScenarioFile(file.string(), &err);
    ASSERT_TRUE(scenario) << err;
    ry::ScenarioRunner runner(host);
    ASSERT_TRUE(runner.Run(*scenario, &err)) << err;
    ASSERT_TRUE(lastSnapshot.contains("items")) << "no snapshot";

    int humans = 0;
    std::set<std::string> worn;
    for (const nlohmann::json& item : lastSnapshot["items"]) {
        const std::string id = item.value("objectID", "");
        if (id == "TomatoMan") {
            ++humans;
            EXPECT_EQ(item["alive"], true);
            EXPECT_GT(item["head"][1].get<double>(), item["lowerBody"][1].get<double>() + 0.3) << "upright";
        } else if (item.value("worn", false)) {
            worn.insert(id);
        } else {
            ADD_FAILURE() << id << " is not worn";
        }
    }
    EXPECT_EQ(humans, 5);
    EXPECT_EQ(worn.size(), 20u) << lastSnapshot.dump();
}

}  // namespace
}  // namespace game
