#pragma once
// A fresh install per test: its own player data folder, a headless offline host,
// and the first scene built on it. Log lines are collected for inspection.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_mixer.hpp"
#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/platform/engine_host.hpp"
#include "engine/resources/preference_store.hpp"
#include "game/core/time_mgr.hpp"
#include "game/data/data_text.hpp"
#include "game/shell/first_scene.hpp"
#include "game/shell/game_mgr.hpp"
#include "game/shell/scene_mgr.hpp"
#include "tests/support/scratch_path.hpp"

namespace game::testing {

class ShellTest : public ::testing::Test {
protected:
    void SetUp() override {
        dataDir = scratch_path::For("data").string();
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        ry::PreferenceStore::SetDataFolderOverride(dataDir);
        Store().Load();
        TimeMgr::Reset();
        ry::AudioMixer::Main().Reset();
        ry::SetLogSink([this](ry::LogLevel level, std::string_view line) {
            logs.push_back({level, std::string(line)});
        });
    }

    void TearDown() override {
        host.reset();
        ry::SetLogSink(nullptr);
        SceneMgr::SetQuitAppHook(nullptr);
        GameMgr::dataTextReader = ReadDataText;
        ry::AudioMixer::Main().Reset();
        ry::Time::Reset();
    }

    // Builds the host and the first scene; the hub has woken when this returns.
    void StartGame() {
        host = std::make_unique<ry::EngineHost>(
            ry::EngineHostOptions{.headless = true, .offline = true, .dataDir = dataDir, .audio = false});
        hub = BuildFirstScene(*host);
    }
    // Past the 3.5 s start-up wait.
    void StartAndEnterHome() {
        StartGame();
        host->RunSeconds(3.6);
        ASSERT_TRUE(hub->entered());
    }

    static ry::PreferenceStore& Store() { return ry::PreferenceStore::Get(); }

    bool Logged(std::string_view text) const {
        for (const auto& l : logs)
            if (l.text.find(text) != std::string::npos) return true;
        return false;
    }
    int CountLogged(ry::LogLevel level) const {
        int n = 0;
        for (const auto& l : logs) n += l.level == level;
        return n;
    }
    // Lines containing `text`.
    int CountLogged(std::string_view text) const {
        int n = 0;
        for (const auto& l : logs) n += l.text.find(text) != std::string::npos;
        return n;
    }

    struct Line {
        ry::LogLevel level;
        std::string text;
    };
    std::string dataDir;
    std::unique_ptr<ry::EngineHost> host;
    GameMgr* hub = nullptr;
    std::vector<Line> logs;
};

}  // namespace game::testing
