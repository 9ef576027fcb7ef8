// What the hub offers the managers: delayed calls on game time, asynchronous
// template loads, the forwarded "new item" event; and the loading-scene component.

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/scene.hpp"
#include "engine/resources/instantiate.hpp"
#include "game/core/game_events.hpp"
#include "game/core/utilities.hpp"
#include "game/data/prefs_mgr.hpp"
#include "game/shell/loading_mgr.hpp"
#include "shell_fixture.hpp"

namespace game::testing {
namespace {

using HubHelpers = ShellTest;

// The first run uses 0.3 s of the 0.5 s delay, the pause adds nothing, and the second run reaches
// 0.6 s. If paused time counted, the call would already have come during the 2 s.
TEST_F(HubHelpers, DelayedCallOnGameTimeWaitsOutAPause) {
    StartAndEnterHome();
    int calls = 0;
    hub->DelayActionUseCoroutine(0.5f, [&] { ++calls; });
    host->RunSeconds(0.3);
    UltilsFuntion::ChangeTimeScale(0);
    host->RunSeconds(2);
    EXPECT_EQ(calls, 0);
    UltilsFuntion::ChangeTimeScale(1);
    host->RunSeconds(0.3);
    EXPECT_EQ(calls, 1);
    // A null callback is skipped rather than called.
    hub->DelayActionUseCoroutine(0.1f, nullptr);
    // Runs past the 0.1 s delay so that the null callback really comes due.
    host->RunSeconds(0.2);
}

TEST_F(HubHelpers, WallClockDelayRunsThroughAPauseOnTheMainThread) {
    StartAndEnterHome();
    UltilsFuntion::ChangeTimeScale(0);
    int calls = 0;
    hub->DelayAction(0.01f, [&] { ++calls; });
    hub->DelayAction(0.01f, nullptr);  // skipped
    // Frames at time scale 0 never advance the game clock; the call must come
    // anyway. Bounded wait, no duration asserted.
    for (int i = 0; i < 3000 && calls == 0; ++i) {
        // Sleeping lets real time pass, and the frame gives the host its chance to make the call
        // on this thread. Up to 3000 rounds allow at least 3 s for a 10 ms delay.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        host->RunFrames(1);
    }
    EXPECT_EQ(calls, 1);
    UltilsFuntion::ChangeTimeScale(1);
}

// A missing template still gets its callback, with a null result. The third request has no
// callback and must add nothing, so the list stays at two entries, in the order of the requests.
TEST_F(HubHelpers, AsyncTemplateLoadReportsFoundAndMissingTemplates) {
    StartGame();
    std::vector<bool> results;
    hub->LoadObjectAsync("UI/UIHome", [&](ry::TemplateRequest& r) { results.push_back(r.Result() != nullptr); });
    hub->LoadObjectAsync("UI/NoSuchScreen", [&](ry::TemplateRequest& r) { results.push_back(r.Result() != nullptr); });
    hub->LoadObjectAsync("UI/UIHome", nullptr);
    host->RunFrames(1);
    EXPECT_EQ(results, (std::vector<bool>{true, false}));
}

// The second click on the same item raises no event, so the pistol is listed once.
TEST_F(HubHelpers, NewItemClicksReachTheHubsEvent) {
    StartGame();
    std::vector<ObjectID> cleared;
    hub->gameEvents->onClickNewItem.Add([&](ObjectID id) { cleared.push_back(id); });
    PrefsMgr::ClickNewItem(ObjectID::Pistol);
    PrefsMgr::ClickNewItem(ObjectID::Pistol);
    EXPECT_EQ(cleared, (std::vector<ObjectID>{ObjectID::Pistol}));
}

// The wait ends somewhere between 0.5 and 0.7 s: the first check finds only "in", the second also
// the load. "out" follows from switching the object off, not from the load.
TEST(LoadingScene, AsksForTheTargetSceneAfterTheFakeWait) {
    ry::EngineHost host({.headless = true, .offline = true, .audio = false});
    std::vector<std::string> events;
    LoadingMgr::targetSceneName.clear();
    LoadingMgr::actionInScene = [&] { events.push_back("in"); };
    LoadingMgr::actionOutScene = [&] { events.push_back("out"); };
    // Replaces the real loader, so the request is only recorded and no scene changes.
    LoadingMgr::SetSceneLoader([&](const std::string& scene) { events.push_back("load " + scene); });
    ry::GameObject* go = host.scene().CreateObject("Loading");
    go->AddComponent<LoadingMgr>();
    host.RunSeconds(0.5);
    EXPECT_EQ(events, (std::vector<std::string>{"in"}));
    host.RunSeconds(0.2);
    EXPECT_EQ(events, (std::vector<std::string>{"in", "load Home"}));
    go->SetActive(false);
    EXPECT_EQ(events, (std::vector<std::string>{"in", "load Home", "out"}));
    // These hooks are static and capture the local list by reference, so they are cleared before
    // it is destroyed.
    LoadingMgr::SetSceneLoader(nullptr);
    LoadingMgr::actionInScene = nullptr;
    LoadingMgr::actionOutScene = nullptr;
    LoadingMgr::targetSceneName.clear();
}

}  // namespace
}  // namespace game::testing
