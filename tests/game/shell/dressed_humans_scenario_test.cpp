// The shipped dressed-humans scenario: five tomato men dressed from the clothes
// menu by a finger, one set each, all still standing, and every one of the
// twenty clothes items listed as worn in the snapshot.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/shell/first_scene.hpp"
#include "game/shell/scenario_steps.hpp"
#include "tests/support/scenario_play.hpp"

namespace game {
namespace {

using DressedHumansScenarioTest = testing::ScenarioPlay;

TEST_F(DressedHumansScenarioTest, EveryClothesItemFromTheMenuIsWornAndTheMenStillStand) {
    ry::EngineHost host({.headless = true, .offline = true, .dataDir = dataDir, .audio = false});
    BuildFirstScene(host);
    RegisterScenarioSteps();
    ASSERT_TRUE(PlayShipped(host, "dressed_humans.json"));
    const nlohmann::json* lastSnapshot = LastSnapshot();
    ASSERT_TRUE(lastSnapshot && lastSnapshot->contains("items")) << "no snapshot";

    int humans = 0;
    std::set<std::string> worn;
    for (const nlohmann::json& item : (*lastSnapshot)["items"]) {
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
    EXPECT_EQ(worn.size(), 20u) << lastSnapshot->dump();
}

}  // namespace
}  // namespace game
