#pragma once
// A fresh install whose game plays a scenario in this process, every game event
// it printed kept in order: the fixture of the tests that play a shipped
// scenario (or one of their own) and read what the snapshots say.
//
//   ry::EngineHost host({.headless = true, .offline = true, .dataDir = dataDir, .audio = false});
//   BuildFirstScene(host);
//   ASSERT_TRUE(PlayShipped(host, "connectors.json"));

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/engine_host.hpp"
#include "engine/platform/scenario.hpp"
#include "game/core/simple_pool.hpp"
#include "game/services/game_event_log.hpp"
#include "tests/support/fresh_install.hpp"

namespace game::testing {

class ScenarioPlay : public FreshInstall {
protected:
    void SetUp() override {
        FreshInstall::SetUp();
        token_ = GameEventLog::OnEvent().Add([this](const nlohmann::json& e) { events.push_back(e); });
    }
    void TearDown() override {
        GameEventLog::OnEvent().Remove(token_);
        // Pooled pieces outlive the scene that used them; the next test starts without them.
        SimplePool::Clear();
        FreshInstall::TearDown();
    }

    // A scenario shipped in the repository's scenarios/ folder.
    static std::filesystem::path ShippedScenario(const std::string& name) {
        return std::filesystem::path(RAGYARD_ASSET_SOURCE_DIR).parent_path() / "scenarios" / name;
    }

    // Runs `scenario` on `host`; pictures it takes go to `pictures`.
    static ::testing::AssertionResult Play(ry::EngineHost& host, const ry::Scenario& scenario,
                                           const std::string& pictures = {}) {
        std::string err;
        ry::ScenarioRunner runner(host, pictures);
        if (!runner.Run(scenario, &err)) return ::testing::AssertionFailure() << err;
        return ::testing::AssertionSuccess();
    }

    // Loads the shipped scenario `name` and runs it.
    static ::testing::AssertionResult PlayShipped(ry::EngineHost& host, const std::string& name,
                                                  const std::string& pictures = {}) {
        std::string err;
        const auto scenario = ry::LoadScenarioFile(ShippedScenario(name).string(), &err);
        if (!scenario) return ::testing::AssertionFailure() << err;
        return Play(host, *scenario, pictures);
    }

    // Events of `type` (and of `objectID`, when one is given).
    int Count(const std::string& type, const std::string& objectID = "") const {
        int n = 0;
        for (const auto& e : events)
            n += e.value("type", "") == type && (objectID.empty() || e.value("objectID", "") == objectID);
        return n;
    }

    // The snapshot events, in the order they were printed.
    std::vector<const nlohmann::json*> Snapshots() const {
        std::vector<const nlohmann::json*> out;
        for (const auto& e : events)
            if (e.value("type", "") == "snapshot") out.push_back(&e);
        return out;
    }

    // The last snapshot event, or null when there was none.
    const nlohmann::json* LastSnapshot() const {
        const auto all = Snapshots();
        return all.empty() ? nullptr : all.back();
    }

    std::vector<nlohmann::json> events;

private:
    ry::EventToken token_ = 0;
};

}  // namespace game::testing
