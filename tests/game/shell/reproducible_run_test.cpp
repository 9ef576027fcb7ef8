// A headless run plays the same whatever the real pace of its frames: every
// timer of the game counts the frames, the remote values among them, so a
// scripted run prints the same events and shows the same "new" badges.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/platform/engine_host.hpp"
#include "engine/platform/scenario.hpp"
#include "engine/resources/preference_store.hpp"
#include "game/core/simple_pool.hpp"
#include "game/services/game_event_log.hpp"
#include "game/shell/first_scene.hpp"
#include "game/shell/game_mgr.hpp"
#include "game/ui/ui_gameplay.hpp"
#include "game/ui/ui_mgr.hpp"
#include "tests/support/scratch_path.hpp"

namespace game {
namespace {

// Holds up the first frames in real time, as a slow machine or a busy one would.
class SlowFirstFrames : public ry::Component {
public:
    explicit SlowFirstFrames(int milliseconds) : Component(kUpdate), milliseconds_(milliseconds) {}
    void Update() override {
        if (milliseconds_ > 0 && frames_++ < kSlowFrames)
            std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds_));
    }

private:
    // 30 frames of 40 ms: more real time than the 1 s fetch delay before half a
    // second of game time has passed.
    static constexpr int kSlowFrames = 30;
    int milliseconds_;
    int frames_ = 0;
};

struct RunResult {
    std::vector<nlohmann::json> events;
    bool woodBadge = false, steelBadge = false, tabBadge = false;
};

class ReproducibleRunTest : public ::testing::Test {
protected:
    // A fresh install, online, whose remote configuration flags two items as new.
    RunResult Play(double waitAtHome, int slowFrameMilliseconds) {
        const std::string dataDir = scratch_path::For("data" + std::to_string(++runs_)).string();
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        std::ofstream(dataDir + "/remote_config.json") << R"({"NewItems": "Wood,Steel"})";
        ry::PreferenceStore::SetDataFolderOverride(dataDir);
        ry::PreferenceStore::Get().Load();

        RunResult result;
        const ry::EventToken token =
            GameEventLog::OnEvent().Add([&](const nlohmann::json& e) { result.events.push_back(e); });
        {
            ry::EngineHost host({.headless = true, .dataDir = dataDir, .audio = false});
            GameMgr* hub = BuildFirstScene(host);
            host.scene().CreateObject("pace")->AddComponent<SlowFirstFrames>(slowFrameMilliseconds);
            std::string err;
            auto scenario = ry::ParseScenario(R"([{"wait": )" + std::to_string(waitAtHome) + R"(},
                {"pressUI": "CanvasHome/UIHome/bt_play"}, {"wait": 1},
                {"pressUI": "UIGameplay/containTabItem/tabMaterial"}, {"wait": 0.5}])",
                                              "run.json", &err);
            EXPECT_TRUE(scenario) << err;
            ry::ScenarioRunner runner(host);
            EXPECT_TRUE(scenario && runner.Run(*scenario, &err)) << err;
            if (UIGameplay* ui = hub->uiMgr ? hub->uiMgr->uiGameplay.Get() : nullptr) {
                auto badge = [](ry::GameObject* owner) {
                    ry::GameObject* marker = owner ? owner->FindRecursive("tagnew") : nullptr;
                    return marker && marker->activeSelf();
                };
                result.woodBadge = badge(ui->ButtonOf(ObjectID::Wood));
                result.steelBadge = badge(ui->ButtonOf(ObjectID::Steel));
                result.tabBadge = badge(ui->TabOf(CategoryItemType::Material));
            } else {
                ADD_FAILURE() << "the gameplay screen never opened";
            }
        }
        GameEventLog::OnEvent().Remove(token);
        SimplePool::Clear();
        return result;
    }

    static const nlohmann::json* Find(const RunResult& run, const std::string& type) {
        for (const auto& e : run.events)
            if (e.value("type", "") == type) return &e;
        return nullptr;
    }

    int runs_ = 0;
};

TEST_F(ReproducibleRunTest, SlowFramesChangeNothingAndTheBadgesShowAfterAnyWait) {
    const RunResult fast = Play(4, 0);
    const RunResult slow = Play(4, 40);
    const RunResult longer = Play(8, 0);

    EXPECT_EQ(fast.events, slow.events) << "the same scenario prints the same events";
    for (const RunResult* run : {&fast, &slow, &longer}) {
        const nlohmann::json* fetched = Find(*run, "remoteConfigFetched");
        ASSERT_NE(fetched, nullptr);
        EXPECT_TRUE(fetched->value("ok", false));
        EXPECT_NEAR(fetched->value("time", 0.0), 1.0, 1.0 / 60) << "one second of game time after the start";
        EXPECT_TRUE(run->woodBadge);
        EXPECT_TRUE(run->steelBadge);
        EXPECT_TRUE(run->tabBadge);
    }
}

}  // namespace
}  // namespace game
