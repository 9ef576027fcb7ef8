// A short brawl of every family at once, played as a player would: a wall and
// a crate with the alien bug on it, armed and dressed humans in three teams
// fighting on their own, a Gatling turret, a tank, a robot bomb and a drone
// bomb; then lightning and a pull, Clear, Undo, home and back. Nothing may
// assert, no body may go NaN or leave the map without being taken away, and
// Clear and leaving the map take every item with them.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/platform/engine_host.hpp"
#include "engine/platform/scenario.hpp"
#include "game/characters/base_body_part_controller.hpp"
#include "game/core/simple_pool.hpp"
#include "game/sandbox/gameplay_mgr.hpp"
#include "game/services/game_event_log.hpp"
#include "game/shell/first_scene.hpp"
#include "game/shell/game_mgr.hpp"
#include "game/shell/scenario_steps.hpp"
#include "tests/support/assertion_recorder.hpp"
#include "tests/support/fresh_install.hpp"

namespace game {
namespace {

// The wall, the crate and six men with their weapons: about nine
// seconds of game time.
constexpr const char* kPlaceTheMen = R"([
    {"wait": 4},
    {"pressUI": "CanvasHome/UIHome/bt_play"}, {"wait": 1},
    {"pressUI": "UIGameplay/containTabItem/tabMaterial"}, {"wait": 0.2},
    {"pressUI": "UIGameplay/StoneWall"}, {"wait": 0.2}, {"tap": {"world": [0.0, -2.2]}}, {"wait": 0.2},
    {"pressUI": "UIGameplay/Wood"}, {"wait": 0.2}, {"tap": {"world": [3.35, -2.6]}}, {"wait": 0.2},
    {"pressUI": "UIGameplay/containTabItem/tabLive"}, {"wait": 0.2},
    {"pressUI": "UIGameplay/TomatoMan"}, {"wait": 0.2},
    {"tap": {"world": [-2.6, 1]}}, {"wait": 0.2}, {"tap": {"world": [-1.4, 1]}}, {"wait": 0.2},
    {"tap": {"world": [1.4, 1]}}, {"wait": 0.2}, {"tap": {"world": [2.6, 1]}}, {"wait": 0.2},
    {"tap": {"world": [4.8, 1]}}, {"wait": 0.2}, {"tap": {"world": [6.0, 1]}}, {"wait": 1.5},
    {"pressUI": "UIGameplay/containTabItem/tabGun"}, {"wait": 0.2},
    {"pressUI": "UIGameplay/Pistol"}, {"wait": 0.2}, {"tap": {"world": [-2.6, -2.5]}},
    {"pressUI": "UIGameplay/GravityGun"}, {"wait": 0.2}, {"tap": {"world": [2.6, -2.5]}},
    {"pressUI": "UIGameplay/containTabItem/tabStabbing"}, {"wait": 0.2},
    {"pressUI": "UIGameplay/Katana"}, {"wait": 0.2}, {"tap": {"world": [-1.4, -2.5]}},
    {"pressUI": "UIGameplay/Chainsaw"}, {"wait": 0.2}, {"tap": {"world": [4.8, -2.5]}},
    {"pressUI": "UIGameplay/containTabItem/tabChemical"}, {"wait": 0.2},
    {"pressUI": "UIGameplay/SyringeAcid"}, {"wait": 0.2}, {"tap": {"world": [1.4, -2.5]}},
    {"pressUI": "UIGameplay/containTabItem/tabClothes"}, {"wait": 0.2},
    {"pressUI": "UIGameplay/MilitaryHelmet"}, {"wait": 0.2}, {"tap": {"world": [6.2, -0.9]}},
    {"wait": 0.3}
])";

// The bug, the turret, the bombs and the tank join the fight; the powers, Clear, Undo,
// home and back: about eleven seconds.
constexpr const char* kFightAndLeave = R"([
    {"wait": 0.1},
    {"snapshot": {}},
    {"pressUI": "UIGameplay/containTabItem/tabLive"}, {"wait": 0.2},
    {"pressUI": "UIGameplay/AlienBug"}, {"wait": 0.2}, {"tap": {"world": [3.35, -1.2]}}, {"wait": 0.2},
    {"pressUI": "UIGameplay/containTabItem/tabMechanics"}, {"wait": 0.2},
    {"pressUI": "UIGameplay/GatlingTurret"}, {"wait": 0.2}, {"tap": {"world": [7.8, -2.7]}},
    {"pressUI": "UIGameplay/containTabItem/tabExplosive"}, {"wait": 0.2},
    {"pressUI": "UIGameplay/RobotBomb"}, {"wait": 0.2}, {"tap": {"world": [8.6, -1.5]}},
    {"pressUI": "UIGameplay/DroneBomb"}, {"wait": 0.2},
    {"pressUI": "UIGameplay/bt_ShowHideMenuItem"}, {"wait": 0.3},
    {"tap": {"world": [-4.3, -1.5]}}, {"wait": 0.2},
    {"pressUI": "UIGameplay/bt_ShowHideMenuItem"}, {"wait": 0.3},
    {"pressUI": "UIGameplay/containTabItem/tabVehicle"}, {"wait": 0.2},
    {"pressUI": "UIGameplay/TankT90"}, {"wait": 0.2},
    {"pressUI": "UIGameplay/bt_ShowHideMenuItem"}, {"wait": 0.3},
    {"tap": {"world": [-6.8, -1.5]}}, {"wait": 0.5},
    {"operation": "active", "at": {"world": [-6.8, -2.5]}},
    {"wait": 3},
    {"snapshot": {}},
    {"pressUI": "UIGameplay/bottomRight/bt_power"}, {"wait": 0.3},
    {"pressUI": "UIGameplay/containMenuTool/Lightning"}, {"wait": 0.3},
    {"press": {"world": [1.5, -1.2]}}, {"wait": 0.06}, {"release": {}}, {"wait": 1},
    {"pressUI": "UIGameplay/containMenuTool/Pull"}, {"wait": 0.3},
    {"press": {"world": [0.5, 1.5]}}, {"wait": 1}, {"release": {}}, {"wait": 1},
    {"snapshot": {}},
    {"pressUI": "UIGameplay/bt_clearAll"}, {"wait": 0.5},
    {"snapshot": {}},
    {"pressUI": "UIGameplay/bt_undo"}, {"wait": 0.5},
    {"pressUI": "UIGameplay/bt_home"}, {"wait": 0.5},
    {"pressUI": "CanvasHome/UIHome/bt_play"}, {"wait": 1},
    {"snapshot": {}}
])";

constexpr float kSideMargin = 1.0f;  // beyond the map's walls, as the soak allows
constexpr float kSkyAbove = 40.0f;

class EverythingBrawlTest : public testing::FreshInstall {
protected:
    void SetUp() override {
        FreshInstall::SetUp();
        token = GameEventLog::OnEvent().Add([this](const nlohmann::json& e) {
            if (e["type"] == "snapshot") snapshots.push_back(e);
        });
    }
    void TearDown() override {
        GameEventLog::OnEvent().Remove(token);
        SimplePool::Clear();
        FreshInstall::TearDown();
    }

    bool Play(ry::EngineHost& host, const char* steps, std::string* err) {
        auto scenario = ry::ParseScenario(steps, "everything_brawl_test", err);
        if (!scenario) return false;
        ry::ScenarioRunner runner(host, ::testing::TempDir());
        return runner.Run(*scenario, err);
    }

    // Three teams of two, each picking up what is at its hips and fighting alone.
    static int ArmTheHumans(GameplayMgr& sandbox) {
        int n = 0;
        for (auto& entry : sandbox.livingObjects()) {
            ry::GameObject* o = entry.Get();
            auto* part = o && !o->IsBeingDestroyed() ? o->GetComponent<BaseBodyPartController>() : nullptr;
            if (!part) continue;
            part->Active();
            constexpr TeamLivingType kTeams[] = {TeamLivingType::Red, TeamLivingType::Green, TeamLivingType::Yellow};
            part->SetHumanTeam(kTeams[n++ / 2 % 3]);
            part->ChangeRangeAttack(12);
            part->AutoAttack(true);
        }
        return n;
    }

    // Every rigid body still in the scene is finite and inside the map.
    static void ExpectBodiesSound(ry::Scene& scene, const GameplayMgr& sandbox) {
        const ry::Vec2 lo = sandbox.minBoundMap(), hi = sandbox.maxBoundMap();
        for (int i = 0; i < scene.rootCount(); ++i) {
            for (ry::RigidBody* body : scene.root(i)->GetComponentsInChildren<ry::RigidBody>()) {
                if (body->gameObject().IsBeingDestroyed()) continue;
                const ry::Vec2 p = body->position(), v = body->velocity();
                ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(v.x) && std::isfinite(v.y))
                    << body->gameObject().name();
                EXPECT_GE(p.x, lo.x - kSideMargin) << body->gameObject().name();
                EXPECT_LE(p.x, hi.x + kSideMargin) << body->gameObject().name();
                EXPECT_GE(p.y, lo.y - kSideMargin) << body->gameObject().name();
                EXPECT_LE(p.y, hi.y + kSkyAbove) << body->gameObject().name();
            }
        }
    }

    ry::EventToken token = 0;
    std::vector<nlohmann::json> snapshots;
};

TEST_F(EverythingBrawlTest, EveryFamilyFightsTogetherThenClearAndLeavingTakeEverything) {
    AssertionRecorder assertions;
    ry::EngineHost host({.headless = true, .offline = true, .dataDir = dataDir, .audio = false});
    BuildFirstScene(host);
    RegisterScenarioSteps();
    std::string err;
    ASSERT_TRUE(Play(host, kPlaceTheMen, &err)) << err;
    GameplayMgr* sandbox = GameMgr::instance->gameplayMgr.Get();
    ASSERT_NE(sandbox, nullptr);
    EXPECT_EQ(ArmTheHumans(*sandbox), 6);
    ASSERT_TRUE(Play(host, kFightAndLeave, &err)) << err;

    ASSERT_EQ(snapshots.size(), 5u);
    // Each man took up what lay at his hips, and the teams are as dealt.
    int holding = 0;
    std::map<std::string, int> teams;
    for (const auto& item : snapshots[0]["items"]) {
        if (item["objectID"] != "TomatoMan") continue;
        holding += item["holding"].is_string();
        ++teams[item["team"].get<std::string>()];
    }
    // Five weapons were laid at five men's hips (the helmet is none); the ones
    // laid first may have fallen out of reach by the time the men reach for them.
    EXPECT_GE(holding, 3) << snapshots[0].dump();
    EXPECT_EQ(teams, (std::map<std::string, int>{{"Green", 2}, {"Red", 2}, {"Yellow", 2}}));
    for (int i = 0; i < 3; ++i) {
        EXPECT_GT(snapshots[i]["items"].size(), 10u);
        for (const auto& item : snapshots[i]["items"]) {
            ASSERT_TRUE(item["x"].is_number() && item["y"].is_number()) << item.dump();
            EXPECT_TRUE(std::isfinite(item["x"].get<double>()) && std::isfinite(item["y"].get<double>())) << item.dump();
        }
    }
    EXPECT_TRUE(snapshots[3]["items"].empty()) << snapshots[3].dump();
    EXPECT_TRUE(snapshots[4]["items"].empty()) << snapshots[4].dump();
    ExpectBodiesSound(host.scene(), *sandbox);
    EXPECT_EQ(assertions.count(), 0) << (assertions.failures.empty() ? "" : assertions.failures[0].Describe());
}

}  // namespace
}  // namespace game
