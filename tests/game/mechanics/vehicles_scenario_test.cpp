// The shipped vehicles scenario, played the way a player would through the
// scripted-run path: every vehicle is chosen from the Vehicle menu and placed
// with a tap, switched on from the action operations, and listed in the
// snapshots; the tank's shell and the trebuchet's stone fly, and the clear
// takes the stone with everything else.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/sandbox/gameplay_mgr.hpp"
#include "game/shell/first_scene.hpp"
#include "game/shell/game_mgr.hpp"
#include "game/shell/scenario_steps.hpp"
#include "tests/support/scenario_play.hpp"
#include "tests/support/scratch_path.hpp"

namespace game {
namespace {

class VehiclesScenarioTest : public testing::ScenarioPlay {
protected:
    // The items of each snapshot, in order.
    std::vector<nlohmann::json> SnapshotItems() const {
        std::vector<nlohmann::json> out;
        for (const nlohmann::json* shot : Snapshots()) out.push_back((*shot)["items"]);
        return out;
    }
};

int CountOf(const nlohmann::json& items, const std::string& id) {
    int n = 0;
    for (const auto& item : items) n += item["objectID"] == id;
    return n;
}

TEST_F(VehiclesScenarioTest, ShippedVehiclesScenarioDrivesFiresAndThrows) {
    // Drawn, so that the scenario's pictures can be taken (into a scratch folder).
    ry::EngineHost host({.headless = true, .render = true, .offline = true, .dataDir = dataDir, .audio = false});
    BuildFirstScene(host);
    RegisterScenarioSteps();
    const auto pictures = scratch_path::Prepared("vehicles_scenario");
    ASSERT_TRUE(PlayShipped(host, "vehicles.json", pictures.string()));

    const std::vector<nlohmann::json> snapshots = SnapshotItems();
    ASSERT_EQ(snapshots.size(), 2u);
    // The fight: the tank, the trebuchet, the two humans and the thrown stone
    // (a trebuchet-made item of its own).
    const nlohmann::json& fight = snapshots[0];
    EXPECT_EQ(CountOf(fight, "TankT90"), 1) << fight.dump();
    EXPECT_EQ(CountOf(fight, "Trebuchet"), 2) << "the trebuchet and its stone";
    EXPECT_EQ(CountOf(fight, "TomatoMan"), 1);
    bool someoneHurt = false;
    for (const auto& item : fight)
        if (item.contains("alive")) someoneHurt |= item["alive"] == false;
    EXPECT_TRUE(someoneHurt) << "the shell found its mark";

    // After the clear: only the three cars, and every one drove right.
    const nlohmann::json& driving = snapshots[1];
    ASSERT_EQ(driving.size(), 3u) << "the stone went with the clear: " << driving.dump();
    const std::pair<const char*, double> started[] = {{"Motobike", -7.5}, {"Jeep", -3.5}, {"PickupTruck", 2.0}};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(started[i].first);
        EXPECT_EQ(driving[i]["objectID"], started[i].first);
        EXPECT_GT(driving[i]["x"].get<double>(), started[i].second + 1.0);
        EXPECT_LT(std::fabs(driving[i]["rotation"].get<double>()), 20.0) << "on its wheels";
    }
}

}  // namespace
}  // namespace game
