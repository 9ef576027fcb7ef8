// The shipped combat scenarios. Armed humans: each kind picks up the weapon
// held up to it and joins its team. The team fight: three red tomato men
// against three green ones, armed from the menu and set to auto attack, fight
// until one team is dead; nothing crashes, every number in the snapshots is
// finite, and whoever still stands is on one team, the other team lying dead.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "engine/platform/engine_host.hpp"
#include "engine/platform/scenario.hpp"
#include "game/services/game_event_log.hpp"
#include "game/shell/first_scene.hpp"
#include "game/shell/scenario_steps.hpp"
#include "tests/support/fresh_install.hpp"

namespace game {
namespace {

class CombatScenariosTest : public testing::FreshInstall {
protected:
    void SetUp() override {
        FreshInstall::SetUp();
        token = GameEventLog::OnEvent().Add([this](const nlohmann::json& e) {
            if (e.value("type", "") == "snapshot") snapshots.push_back(e);
        });
    }
    void TearDown() override {
        host.reset();
        GameEventLog::OnEvent().Remove(token);
        FreshInstall::TearDown();
    }
    // The scenario as shipped, less its pictures (nothing is drawn in a test run).
    static std::string WithoutScreenshots(const std::filesystem::path& file) {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        nlohmann::json scenario = nlohmann::json::parse(text.str(), nullptr, false, true);
        if (scenario.is_discarded()) return {};
        nlohmann::json kept = nlohmann::json::array();
        for (const nlohmann::json& step : scenario["steps"])
            if (!step.contains("screenshot")) kept.push_back(step);
        scenario["steps"] = kept;
        return scenario.dump();
    }
    // Every number anywhere in `j` is finite.
    static bool AllFinite(const nlohmann::json& j) {
        if (j.is_number_float()) return std::isfinite(j.get<double>());
        if (j.is_structured())
            for (const nlohmann::json& v : j)
                if (!AllFinite(v)) return false;
        return true;
    }
    // Plays scenarios/<name> (less its pictures) on a fresh game.
    void PlayShipped(const std::string& name) {
        host = std::make_unique<ry::EngineHost>(
            ry::EngineHostOptions{.headless = true, .offline = true, .dataDir = dataDir, .audio = false});
        BuildFirstScene(*host);
        RegisterScenarioSteps();
        const auto file = std::filesystem::path(RAGYARD_ASSET_SOURCE_DIR).parent_path() / "scenarios" / name;
        std::string err;
        const std::string text = WithoutScreenshots(file);
        ASSERT_FALSE(text.empty()) << file;
        auto scenario = ry::ParseScenario(text, file.string(), &err);
        ASSERT_TRUE(scenario) << err;
        ry::ScenarioRunner runner(*host);
        ASSERT_TRUE(runner.Run(*scenario, &err)) << err;
        ASSERT_FALSE(snapshots.empty());
    }
    ry::EventToken token = 0;
    std::vector<nlohmann::json> snapshots;
    std::unique_ptr<ry::EngineHost> host;
};

TEST_F(CombatScenariosTest, EachKindHoldsTheWeaponHeldUpToItAndJoinsItsTeam) {
    ASSERT_NO_FATAL_FAILURE(PlayShipped("armed_humans.json"));
    const std::map<std::string, std::pair<std::string, std::string>> expected = {
        {"TomatoMan", {"Pistol", "Red"}},
        {"PlasticMan", {"Ak47", "Green"}},
        {"MetalMan", {"Katana", "Yellow"}},
        {"WoodMan", {"Axe", "Red"}}};
    int humans = 0;
    for (const nlohmann::json& item : snapshots.back()["items"]) {
        auto it = expected.find(item.value("objectID", ""));
        if (it == expected.end()) continue;
        ++humans;
        EXPECT_EQ(item["holding"], it->second.first) << item.dump();
        EXPECT_EQ(item["team"], it->second.second) << item.dump();
        EXPECT_TRUE(item["alive"].get<bool>()) << item.dump();
    }
    EXPECT_EQ(humans, 4);
}

TEST_F(CombatScenariosTest, OneTeamIsLeftStandingAndEveryNumberStaysFinite) {
    ASSERT_NO_FATAL_FAILURE(PlayShipped("team_fight.json"));
    ASSERT_GE(snapshots.size(), 2u);

    // Before the teams are set, every human holds the weapon it was given.
    std::map<std::string, int> armed;
    for (const nlohmann::json& item : snapshots.front()["items"])
        if (item.contains("holding") && item["holding"].is_string()) ++armed[item["holding"].get<std::string>()];
    EXPECT_EQ(armed["Pistol"], 3);
    EXPECT_EQ(armed["Katana"], 3);

    for (const nlohmann::json& shot : snapshots) EXPECT_TRUE(AllFinite(shot)) << shot.dump();
    std::map<std::string, int> standing, fallen;
    for (const nlohmann::json& item : snapshots.back()["items"]) {
        if (!item.contains("team")) continue;
        const std::string team = item["team"].get<std::string>();
        EXPECT_TRUE(team == "Red" || team == "Green") << "every human fights for a team: " << item.dump();
        (item["alive"].get<bool>() ? standing : fallen)[team]++;
    }
    ASSERT_EQ(standing.size(), 1u) << "one team left standing, in " << snapshots.back().dump();
    const std::string winner = standing.begin()->first;
    const std::string loser = winner == "Red" ? "Green" : "Red";
    EXPECT_EQ(fallen[loser], 3) << "the other team is dead";
    std::printf("team fight: %s wins with %d of 3 standing\n", winner.c_str(), standing[winner]);
}

}  // namespace
}  // namespace game
