// Start-up of the hub: manager order, the 3.5 s wait for the start-up ad, the
// stored counters, the finished tutorial, a data table that cannot be read and
// a broken physics layer file.

#include <filesystem>
#include <fstream>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "engine/physics/layers.hpp"
#include "engine/platform/app_lifecycle.hpp"
#include "engine/platform/network.hpp"
#include "engine/platform/screen.hpp"
#include "engine/render/sorting_layers.hpp"
#include "engine/resources/asset_paths.hpp"
#include "game/core/enums/tutorial_type.hpp"
#include "game/core/general_variables.hpp"
#include "game/data/prefs_mgr.hpp"
#include "game/sandbox/gameplay_mgr.hpp"
#include "game/services/ads_mgr.hpp"
#include "game/ui/popup_mgr.hpp"
#include "shell_fixture.hpp"

namespace game::testing {
namespace {

using StartUp = ShellTest;

TEST_F(StartUp, CreatesTheManagersInOrderEachLoggedOnce) {
    StartGame();
    std::vector<std::string> created;
    for (const auto& l : logs)
        if (l.text.starts_with("GameMgr: created ")) created.push_back(l.text.substr(17));
    EXPECT_EQ(created, (std::vector<std::string>{"GeneralVariables", "PopupMgr", "AudioMgr", "PrefabsMgr",
                                                 "SceneMgr", "GameEvents", "AdsMgr", "GameDataMgr", "UIMgr",
                                                 "RemoteConfigMgr", "SpriteMgr"}));
    EXPECT_EQ(GameMgr::instance, hub);
    EXPECT_EQ(ry::Screen::TargetFrameRate(), 90);
    EXPECT_TRUE(hub->gameObject().persistent());
    // The sandbox registered itself when the hub activated its object.
    ASSERT_TRUE(hub->gameplayMgr);
    EXPECT_EQ(hub->gameplayMgr->gameObject().parent(), &hub->gameObject());
}

TEST_F(StartUp, FirstLaunchOfflineOpensHomeAfterThreeAndAHalfGameSeconds) {
    StartGame();
    EXPECT_EQ(PrefsMgr::GetValue<int>(PrefKeyDeclare::SessionPlay), 1);
    EXPECT_EQ(hub->totalLoadAsync(), 1);
    ASSERT_TRUE(hub->popupMgr->ObjectLoading);
    EXPECT_TRUE(hub->popupMgr->ObjectLoading->activeInHierarchy());
    EXPECT_FALSE(PrefsMgr::GetValue<bool>(PrefKeyDeclare::FirstPlay));
    // The start-up ad is first looked for one frame after the hub woke.
    EXPECT_EQ(hub->adsMgr->LoadedChecks(AdsType::OpenApp), 0);
    host->RunFrames(1);
    EXPECT_EQ(hub->adsMgr->LoadedChecks(AdsType::OpenApp), 1);

    host->RunSeconds(3.4);
    EXPECT_FALSE(hub->entered());
    EXPECT_FALSE(Logged("home screen opened"));
    EXPECT_TRUE(hub->popupMgr->ObjectLoading->activeInHierarchy());

    host->RunSeconds(0.2);
    EXPECT_TRUE(hub->entered());
    EXPECT_TRUE(Logged("home screen opened"));
    EXPECT_EQ(hub->totalLoadAsync(), 0);
    EXPECT_FALSE(hub->popupMgr->ObjectLoading->activeInHierarchy());
    EXPECT_TRUE(PrefsMgr::GetValue<bool>(PrefKeyDeclare::FirstPlay));
    EXPECT_EQ(Store().GetString("firstplay"), "False");
    EXPECT_EQ(PrefsMgr::GetValue<int>(PrefKeyDeclare::SessionPlay), 1);
    // Home layers on, gameplay layers off; the sandbox was emptied.
    EXPECT_TRUE(hub->popupMgr->trCanvasHome->activeSelf());
    EXPECT_FALSE(hub->popupMgr->trCanvasGameplay->activeSelf());
    EXPECT_EQ(CountLogged("sandbox: reset"), 1);
    // No ad network offline: the start-up ad was asked for once and nothing showed.
    EXPECT_EQ(hub->adsMgr->ShowCount(AdsType::OpenApp), 1);
    EXPECT_FALSE(hub->adsMgr->initialised());
    // The visible world at the start-up zoom: 10 units high at the screen's aspect.
    EXPECT_FLOAT_EQ(hub->generalVariables->screenHeight, 10.0f);
    EXPECT_NEAR(hub->generalVariables->screenWidth, 10.0f * 1100 / 600, 1e-4);
}

TEST_F(StartUp, ServicesStartOnceTheNetworkIsReachable) {
    StartGame();
    host->RunFrames(5);
    EXPECT_FALSE(hub->adsMgr->initialised());
    ry::SetNetworkReachable(true);
    host->RunFrames(2);
    EXPECT_TRUE(hub->adsMgr->initialised());
}

TEST_F(StartUp, SessionCounterGrowsPerLaunch) {
    StartGame();
    host.reset();
    StartGame();
    EXPECT_EQ(PrefsMgr::GetValue<int>(PrefKeyDeclare::SessionPlay), 2);
}

TEST_F(StartUp, SessionCounterAtTheTopOfItsRangeStaysThere) {
    Store().SetInt("sessionPlay", std::numeric_limits<int>::max());
    Store().Save();
    StartGame();
    EXPECT_EQ(PrefsMgr::GetValue<int>(PrefKeyDeclare::SessionPlay), std::numeric_limits<int>::max());
}

// A damaged install (the layer file edited or lost) still plays: the game's own
// copy of the layer table stands in, and the broken file is named once.
TEST_F(StartUp, BrokenPhysicsLayerFileIsReportedAndTheBuiltInTableUsed) {
    const std::filesystem::path overlay = scratch_path::Prepared("assets/data/physics_layers.json");
    std::ofstream(overlay) << "{\"layers\": [\"Default\", ";
    const std::vector<std::string> savedRoots = ry::AssetRoots();
    std::vector<std::string> roots{overlay.parent_path().parent_path().string()};
    roots.insert(roots.end(), savedRoots.begin(), savedRoots.end());
    ry::SetAssetRoots(roots);
    ry::Layers::ResetToBuiltIn();

    StartAndEnterHome();
    ry::SetAssetRoots(savedRoots);
    ASSERT_FALSE(hub->startupFailed()) << hub->startupError();
    EXPECT_TRUE(ry::Layers::UsingBuiltInTable());
    EXPECT_TRUE(Logged(overlay.string() + ": not valid JSON"));
    EXPECT_TRUE(Logged("using the built-in layer table"));
    // The sandbox found every human layer by name, each a layer of its own.
    ASSERT_NE(hub->gameplayMgr, nullptr);
    std::set<int> humanLayers;
    for (int layer : hub->gameplayMgr->configLayerHuman()) {
        EXPECT_FALSE(ry::Layers::Collide(layer, layer)) << ry::Layers::LayerToName(layer);
        humanLayers.insert(layer);
    }
    EXPECT_EQ(humanLayers.size(), std::size(hub->gameplayMgr->configLayerHuman()));
    EXPECT_EQ(ry::Layers::NameToLayer("Human12"), hub->gameplayMgr->configLayerHuman()[12]);
    ry::Layers::ResetToBuiltIn();
}

TEST_F(StartUp, FinishedTutorialMarksTheFirstNineStepsOnly) {
    PrefsMgr::SetIsShowTutorial(true);
    StartGame();
    for (int i = 0; i <= 11; ++i) {
        const auto step = static_cast<TutorialType>(i);
        EXPECT_EQ(PrefsMgr::IsShowTutType(step), i <= 8) << EnumToString(step);
    }
}

TEST_F(StartUp, UnfinishedTutorialMarksNothing) {
    StartGame();
    for (int i = 0; i <= 11; ++i) EXPECT_FALSE(PrefsMgr::IsShowTutType(static_cast<TutorialType>(i)));
}

TEST_F(StartUp, BrokenDataTableStopsStartUpWithOneClearMessage) {
    GameMgr::dataTextReader = [](std::string_view path) {
        std::string text = ReadDataText(path);
        if (path == "dataItems") {
            // Second data row, "damage" column: a word where a number belongs.
            const size_t row = text.find('\n', text.find('\n') + 1) + 1;
            const size_t damage = text.find(',', text.find(',', text.find(',', row) + 1) + 1) + 1;
            text.replace(damage, text.find(',', damage) - damage, "sixty");
        }
        return text;
    };
    StartGame();
    ASSERT_TRUE(hub->startupFailed());
    EXPECT_NE(hub->startupError().find("dataItems.csv:3, column 4"), std::string::npos) << hub->startupError();
    EXPECT_NE(hub->startupError().find("\"sixty\""), std::string::npos) << hub->startupError();
    EXPECT_EQ(CountLogged(ry::LogLevel::Error), 1);
    EXPECT_TRUE(Logged(hub->startupError()));
    // Nothing after the broken table was built, nothing was stored, and the app
    // was asked to quit.
    EXPECT_EQ(hub->gameDataMgr, nullptr);
    EXPECT_EQ(hub->uiMgr, nullptr);
    EXPECT_FALSE(Store().HasKey("sessionPlay"));
    EXPECT_TRUE(host->quitRequested());
    host->RunSeconds(4);
    EXPECT_FALSE(hub->entered());
}

// The game puts items, humans and highlights on layers the data must name; data
// that lacks one stops the run before anything is built on it.
TEST_F(StartUp, LayerDataWithoutALayerTheGameUsesStopsStartUp) {
    struct Case {
        bool physics;
        const char* layers;
        const char* expected;
    };
    const Case cases[] = {
        {true, R"({"layers": ["Default", "Ground", "Human", "Weapon"]})",
         "data/physics_layers.json defines no layer named \"Human1\""},
        {false, R"({"layers": ["Default", "Human", "Object"]})",
         "data/sorting_layers.json defines no layer named \"Effect\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        std::string error;
        ASSERT_TRUE(c.physics ? ry::Layers::LoadText(c.layers, "test layers", &error)
                              : ry::SortingLayers::LoadText(c.layers, "test layers", &error))
            << error;
        logs.clear();
        StartGame();
        ASSERT_TRUE(hub->startupFailed());
        EXPECT_NE(hub->startupError().find(c.expected), std::string::npos) << hub->startupError();
        EXPECT_EQ(CountLogged(ry::LogLevel::Error), 1);
        EXPECT_EQ(hub->generalVariables, nullptr) << "no manager was made";
        EXPECT_TRUE(host->quitRequested());
        host.reset();
        ry::Layers::ResetToBuiltIn();
        ry::SortingLayers::ResetToBuiltIn();
    }
}

TEST_F(StartUp, RenderSizeIsCappedAt1080PixelsAcross) {
    struct Case {
        int w, h;
        ry::Vec2 expected;
    };
    for (const Case& c : {Case{1440, 3120, {1080, 2340}}, Case{720, 1600, {720, 1600}},
                          Case{2400, 1080, {1080, 486}}, Case{1080, 2400, {1080, 2400}}}) {
        const ry::Vec2 size = GameMgr::RenderSizeFor(c.w, c.h, 1.0f);
        EXPECT_EQ(size.x, c.expected.x) << c.w << "x" << c.h;
        EXPECT_EQ(size.y, c.expected.y) << c.w << "x" << c.h;
    }
}

}  // namespace
}  // namespace game::testing
