#pragma once
// A fresh install with a headless offline host and the first scene built on it.

#include <memory>

#include "engine/platform/engine_host.hpp"
#include "game/data/data_text.hpp"
#include "game/shell/first_scene.hpp"
#include "game/shell/game_mgr.hpp"
#include "game/shell/scene_mgr.hpp"
#include "tests/support/fresh_install.hpp"

namespace game::testing {

class ShellTest : public FreshInstall {
protected:
    void TearDown() override {
        host.reset();
        SceneMgr::SetQuitAppHook(nullptr);
        GameMgr::dataTextReader = ReadDataText;
        FreshInstall::TearDown();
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

    std::unique_ptr<ry::EngineHost> host;
    GameMgr* hub = nullptr;
};

}  // namespace game::testing
