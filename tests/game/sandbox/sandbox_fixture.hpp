#pragma once
// The game started on a fresh install with the sandbox open on the first map
// and no screen over it, driven through real touches (host.injector(), frames
// of 1/60 s).
//
// Humans and the alien are not built yet, so the three living items used here
// come from test templates written to a temporary asset folder: a body with a
// box and a small living component that records its human layer.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene.hpp"
#include "engine/input/input_injector.hpp"
#include "engine/render/camera.hpp"
#include "engine/resources/asset_paths.hpp"
#include "engine/resources/component_registry.hpp"
#include "game/core/config/layermask_config.hpp"
#include "game/core/simple_pool.hpp"
#include "game/data/prefs_mgr.hpp"
#include "game/objects/base_object_controller.hpp"
#include "game/objects/i_live_object.hpp"
#include "game/objects/item_stand_ins.hpp"
#include "game/sandbox/gameplay_mgr.hpp"
#include "game/sandbox/sandbox_stand_ins.hpp"
#include "game/services/analytics_log_mgr.hpp"
#include "game/services/game_event_log.hpp"
#include "game/ui/popup_mgr.hpp"
#include "tests/game/shell/shell_fixture.hpp"
#include "tests/support/scratch_path.hpp"

namespace game::testing {

// A living item for the tests: answers ILiveObject and moves to a team layer
// when given a team, as humans do.
class TestLivingObject : public BaseObjectController, public ILiveObject {
public:
    bool IsDied() override { return died; }
    TeamLivingType GetTeamType() override { return team; }
    void EndDrag() override { BaseObjectController::EndDrag(); }
    void SetInitLayer(int layer) override {
        givenLayer = layer;
        gameObject().SetLayerRecursive(layer);
    }
    ry::Vec2 GetRandomPosBody() override { return gameObject().position(); }
    void SetTeam(TeamLivingType t) override {
        team = t;
        gameObject().SetLayerRecursive(LayermaskConfig::layerTeamHuman()[static_cast<int>(t)]);
    }

    bool died = false;
    TeamLivingType team = TeamLivingType::None;
    int givenLayer = -1;
};

class SandboxTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        assetDir = scratch_path::For("assets").string();
        std::filesystem::remove_all(assetDir);
        if (UsesPlaceholderLiving()) WriteLivingTemplates();
        std::filesystem::create_directories(assetDir + "/templates/Items");
        WriteTestTemplates();
        savedRoots = ry::AssetRoots();
        std::vector<std::string> roots{assetDir};
        roots.insert(roots.end(), savedRoots.begin(), savedRoots.end());
        ry::SetAssetRoots(roots);

        AnalyticsLogMgr::SetLogFile("");
        ItemStandIns::Reset();
        SandboxStandIns::Reset();
        eventToken = GameEventLog::OnEvent().Add([this](const nlohmann::json& e) { events.push_back(e); });

        ry::ComponentRegistry::Get().Register("TestLivingObject", [](ry::FieldReader& f, ry::GameObject& go) -> ry::Component* {
            auto* c = go.AddComponent<TestLivingObject>();
            BaseObjectController::ReadFields(f, *c);
            return c;
        });

        StartGame();
        ASSERT_FALSE(hub->startupFailed()) << hub->startupError();
        host->RunSeconds(3.6);
        ASSERT_TRUE(hub->entered());
        // No screen over the scene: the touches go to the sandbox.
        hub->popupMgr->DeactiveCanvasHome();
        hub->popupMgr->DeactiveCanvasGameplay();
        gm = hub->gameplayMgr.Get();
        ASSERT_NE(gm, nullptr);
        // No screen: the sandbox's menu calls are recorded instead.
        gm->screens().showMenuAction = [this](CategoryItemType c) { menus.push_back(c); };
        gm->screens().isShowingMenuAction = nullptr;
        gm->screens().hideMenus = nullptr;
        gm->EnterGame(0);
        host->injector().UseCamera(*hub->mainCamera);
        host->RunFrames(1);
    }

    void TearDown() override {
        GameEventLog::OnEvent().Remove(eventToken);
        host.reset();
        SimplePool::Clear();
        ry::SetAssetRoots(savedRoots);
        SandboxStandIns::Reset();
        ItemStandIns::Reset();
        ShellTest::TearDown();
    }

    // Sandbox tests about layers and limits use a one-box stand-in for the
    // living items; tests of the real humans turn this off.
    virtual bool UsesPlaceholderLiving() const { return true; }
    // Item templates a test puts in place of the shipped ones (or of ones not
    // built yet), written to assetDir + "/templates/Items" before the game starts.
    virtual void WriteTestTemplates() {}

    void WriteLivingTemplates() {
        std::filesystem::create_directories(assetDir + "/templates/Items");
        for (const char* id : {"TomatoMan", "PlasticMan", "AlienBug"}) {
            std::ofstream(assetDir + "/templates/Items/" + id + ".json")
                << R"({ "name": ")" << id << R"(", "layer": "Weapon",
  "components": [
    { "type": "RigidBody", "mass": 70 },
    { "type": "BoxCollider", "size": [0.4, 1.6] },
    { "type": "TestLivingObject", "objectID": ")" << id << R"(" } ],
  "children": [ { "name": "mainSprite", "layer": "Weapon",
    "components": [ { "type": "SpriteRenderer", "sprite": "Items/Wall" } ] } ] })";
        }
    }

    // --- input ---------------------------------------------------------------------
    ry::InputInjector& in() { return host->injector(); }
    ry::Vec2 Screen(ry::Vec2 world) { return in().WorldToScreen(world); }
    void Tap(ry::Vec2 world) {
        in().TapWorld(world);
        host->RunFrames(2);
    }
    // Finger down at `world`, held `seconds`, then lifted (at `world` + drift).
    void Press(ry::Vec2 world, double seconds, ry::Vec2 drift = {}) {
        in().FingerDown(0, Screen(world));
        host->RunFrames(1);
        if (drift.x != 0 || drift.y != 0) {
            in().FingerMove(0, Screen(world + drift));
            host->RunFrames(1);
        }
        host->RunSeconds(seconds);
        in().FingerUp(0, Screen(world + drift));
        host->RunFrames(2);
    }

    // --- sandbox -------------------------------------------------------------------
    void Choose(CategoryItemType c, ObjectID id) { gm->ClickItem(c, id); }
    int LiveEntries() const {
        int n = 0;
        for (auto& e : gm->allObjects()) n += e && !e->IsBeingDestroyed();
        return n;
    }
    ry::GameObject* Last() const { return gm->allObjects().empty() ? nullptr : gm->allObjects().back().Get(); }
    int CountEvents(const std::string& type) const {
        int n = 0;
        for (auto& e : events) n += e.value("type", "") == type;
        return n;
    }
    const nlohmann::json* LastEvent(const std::string& type) const {
        for (auto it = events.rbegin(); it != events.rend(); ++it)
            if (it->value("type", "") == type) return &*it;
        return nullptr;
    }
    std::string RefusalReason() const {
        const nlohmann::json* e = LastEvent("itemRefused");
        return e ? e->value("reason", "") : "(no refusal)";
    }
    std::string assetDir;
    std::vector<std::string> savedRoots;
    GameplayMgr* gm = nullptr;
    std::vector<nlohmann::json> events;
    std::vector<CategoryItemType> menus;
    ry::EventToken eventToken = 0;
};

}  // namespace game::testing
