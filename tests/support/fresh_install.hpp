#pragma once
// A fresh install for each test: an empty player data folder of its own (ctest
// runs tests side by side in separate processes, and a shared folder would mix
// their saves), the preference store reading it, the game clocks and the mixer
// at their start values, and every log line collected. The fixtures that start
// the game build on it.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_mixer.hpp"
#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/resources/preference_store.hpp"
#include "game/core/time_mgr.hpp"
#include "tests/support/scratch_path.hpp"

namespace game::testing {

class FreshInstall : public ::testing::Test {
protected:
    void SetUp() override {
        dataDir = scratch_path::For("data").string();
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        ry::PreferenceStore::SetDataFolderOverride(dataDir);
        Store().Load();
        TimeMgr::Reset();
        ry::AudioMixer::Main().Reset();
        ry::SetLogSink([this](ry::LogLevel level, std::string_view line) { logs.push_back({level, std::string(line)}); });
    }

    void TearDown() override {
        ry::SetLogSink(nullptr);
        ry::AudioMixer::Main().Reset();
        ry::Time::Reset();
    }

    static ry::PreferenceStore& Store() { return ry::PreferenceStore::Get(); }

    bool Logged(std::string_view text) const { return CountLogged(text) > 0; }
    // Lines containing `text`.
    int CountLogged(std::string_view text) const {
        int n = 0;
        for (const auto& l : logs) n += l.text.find(text) != std::string::npos;
        return n;
    }
    int CountLogged(ry::LogLevel level) const {
        int n = 0;
        for (const auto& l : logs) n += l.level == level;
        return n;
    }

    struct Line {
        ry::LogLevel level;
        std::string text;
    };
    std::string dataDir;
    std::vector<Line> logs;
};

}  // namespace game::testing
