/*
 * Carries the game from waking to the home screen and down again. Awake checks the layer data,
 * creates the managers and starts two routines, then registers the item templates, wakes the
 * sandbox and subscribes to resume and quit. One routine waits for the network before starting
 * remote config and ads; the other waits for the start-up ad or a time limit, then reports 0 loads
 * left, which runs the enter step. Broken data goes through Fail, and the false result makes Awake
 * return early. OnDestroy drops the subscriptions before the destructor releases the managers.
 */
#include "game/shell/game_mgr.hpp"

#include <cmath>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/platform/app_lifecycle.hpp"
#include "engine/platform/delay_action.hpp"
#include "engine/platform/network.hpp"
#include "engine/platform/screen.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/render_backend.hpp"
#include "engine/render/renderer.hpp"
#include "engine/resources/instantiate.hpp"
#include "game/characters/body_material_family.hpp"
#include "game/core/audio_mgr.hpp"
#include "game/core/config/game_config.hpp"
#include "game/core/config/layermask_config.hpp"
#include "game/core/config/sorting_layer_config.hpp"
#include "game/core/game_events.hpp"
#include "game/core/general_variables.hpp"
#include "game/core/prefabs_mgr.hpp"
#include "game/core/sprite_mgr.hpp"
#include "game/core/time_mgr.hpp"
#include "game/data/game_data_mgr.hpp"
#include "game/data/prefs_mgr.hpp"
#include "game/data/remote_config_mgr.hpp"
#include "game/sandbox/gameplay_mgr.hpp"
#include "game/services/ads_mgr.hpp"
#include "game/shell/event_defaults.hpp"
#include "game/shell/scene_mgr.hpp"
#include "game/shell/wiring.hpp"
#include "game/ui/popup_mgr.hpp"
#include "game/ui/ui_mgr.hpp"

namespace game {

namespace {
constexpr int kTargetFrameRate = 90;
constexpr int kMaxRenderWidth = 1080;

// Steps a finished tutorial marks as done on every launch; the later steps
// (syringe, clothes, guided arrow) came after the tutorial and keep their state.
constexpr TutorialType kStepsOfFinishedTutorial[] = {
    TutorialType::DropItem,       TutorialType::HoldAndUseMiniBar, TutorialType::ShowMenuAction,
    TutorialType::HumanHoldWeapon, TutorialType::MultilSelect,     TutorialType::HumanAutoAttack,
    TutorialType::UseConnectTool, TutorialType::ResizeObject,      TutorialType::UsePower};
}  // namespace

GameMgr::GameMgr() = default;

GameMgr::~GameMgr() {
    // Later managers may lean on earlier ones: take them down in reverse order.
    spriteMgr.reset();
    remoteConfigMgr.reset();
    uiMgr.reset();
    gameDataMgr.reset();
    adsMgr.reset();
    RemoveDefaultEventHandlers();
    gameEvents.reset();
    sceneMgr.reset();
    prefabMgr.reset();
    audioMgr.reset();
    popupMgr.reset();
    generalVariables.reset();
    // Cleared only while it still points here, so a hub that has published itself since keeps its
    // place.
    if (instance == this) instance = nullptr;
}

// --- start-up --------------------------------------------------------------------

void GameMgr::Awake() {
    // Published before any manager exists, so code that runs while they are created can already
    // reach the hub.
    instance = this;
    gameObject().SetPersistent(true);
    if (!CheckLayerData() || !CreateManagers()) return;
    TimeMgr::markTimeEnterGame = TimeMgr::Now();
    Setresolution(1.0f);
    StartRoutine(IeStartServices());
    if (PrefsMgr::IsShowTutorial()) MarkTutorialStepsDone();
    // One load is outstanding, the wait in IeEnterGame, which reports 0 when it ends.
    totalLoadAsync_ = 1;
    PrefsMgr::AddValue(PrefKeyDeclare::SessionPlay, 1);
    popupMgr->ShowLoading();
    StartRoutine(IeEnterGame(GameConfig::DelayEnterGame));
    // Both routines are already started here; on failure Fail has stopped them, the sandbox root
    // stays inactive and nothing is wired or subscribed.
    if (!RegisterTemplates()) return;
    if (gameplayObject)
        gameplayObject->SetActive(true);
    else
        ry::LogError("GameMgr: no gameplayObject wired; the sandbox cannot start");
    // Comes after the activation because gameplayMgr is filled in only when the sandbox root
    // wakes.
    WireSandboxToScreens(*this);
    WireScenarioRunsToTutorial();
    resumeToken_ = ry::AppLifecycle::OnResume().Add([this] { OnAppResume(); });
    quitToken_ = ry::AppLifecycle::OnQuit().Add([this] { OnAppQuit(); });
}

template <class T>
void GameMgr::Create(std::unique_ptr<T>& field, const char* name) {
    // The field is assigned once the constructor has returned, so a manager under construction
    // still sees its own field on the hub as null.
    field = std::make_unique<T>(this);
    ry::LogInfo(std::string("GameMgr: created ") + name);
}

// Items, the touch pick and the highlights name these layers; data that lacks
// one would leave them on the wrong layer, so the run does not start.
bool GameMgr::CheckLayerData() {
    // Only the first missing name is reported, physics layers before sorting layers, since Fail
    // holds a single problem.
    for (std::string_view name : LayermaskConfig::MissingLayers()) {
        Fail("data/physics_layers.json defines no layer named \"" + std::string(name) + "\", which the game uses");
        return false;
    }
    for (std::string_view name : SortingLayerConfig::MissingLayers()) {
        Fail("data/sorting_layers.json defines no layer named \"" + std::string(name) + "\", which the game uses");
        return false;
    }
    return true;
}

// The order matters: a manager's constructor can count only on those created above it. On false
// the later fields stay null, while those already made live until the destructor.
bool GameMgr::CreateManagers() {
    Create(generalVariables, "GeneralVariables");
    Create(popupMgr, "PopupMgr");
    Create(audioMgr, "AudioMgr");
    Create(prefabMgr, "PrefabsMgr");
    Create(sceneMgr, "SceneMgr");
    Create(gameEvents, "GameEvents");
    // Needs gameEvents from the line above. adsMgr is still null at this point, so the ads can be
    // used only once an event fires.
    InstallDefaultEventHandlers(*this);
    Create(adsMgr, "AdsMgr");
    // Built in a local first, so gameDataMgr stays null when a table is broken and no half-read
    // data can be reached through the hub.
    auto data = std::make_unique<GameDataMgr>(this, dataTextReader);
    if (!data->loadError().empty()) {
        Fail(data->loadError());
        return false;
    }
    gameDataMgr = std::move(data);
    ry::LogInfo("GameMgr: created GameDataMgr");
    std::optional<CsvLoadError> materialError;
    auto materials = BodyMaterialTable::Load(&materialError, dataTextReader);
    if (!materials) {
        Fail(materialError ? materialError->what() : "the body-material table could not be read");
        return false;
    }
    bodyMaterials = std::make_unique<BodyMaterialTable>(std::move(*materials));
    Create(uiMgr, "UIMgr");
    // The remote values are "fetched" on the hub's timer: the wall clock with a
    // window, the frames' clock without one (so headless runs repeat exactly).
    remoteConfigMgr = std::make_unique<RemoteConfigMgr>(
        this, RemoteConfigMgr::DefaultOptions([this](double seconds, std::function<void()> done) {
            DelayAction(static_cast<float>(seconds), std::move(done));
        }));
    ry::LogInfo("GameMgr: created RemoteConfigMgr");
    // Joins two managers, so it has to wait until both adsMgr and remoteConfigMgr exist.
    WireAdsToRemoteConfig(*this);
    Create(spriteMgr, "SpriteMgr");
    return true;
}

// Hands the id and prefab path of each weapon row to the prefab manager in one call. It reads
// gameDataMgr, so it can run only after CreateManagers has succeeded.
bool GameMgr::RegisterTemplates() {
    std::vector<ItemTemplatePath> items;
    items.reserve(gameDataMgr->dataWeapons.size());
    for (const DataWeapon& row : gameDataMgr->dataWeapons) items.push_back({row.id, row.prefabPath});
    std::string error;
    if (prefabMgr->Init(items, &error)) return true;
    Fail(error);
    return false;
}

// The text must not be empty, because startupFailed() tests just that. Quitting is only requested
// here and control returns to the caller, which is why the start-up steps return false and Awake
// leaves.
void GameMgr::Fail(const std::string& problem) {
    startupError_ = problem;
    StopAllRoutines();
    ry::LogError("start-up stopped: " + problem);
    ry::AppLifecycle::RequestQuit();
}

void GameMgr::MarkTutorialStepsDone() {
    for (TutorialType step : kStepsOfFinishedTutorial) PrefsMgr::ShowTutDone(step);
}

// Entering the game does not depend on this routine finishing: IeEnterGame has its own time limit.
ry::Routine GameMgr::IeStartServices() {
    // Polled for the whole run if need be: the game is fully playable offline.
    while (!ry::IsNetworkReachable()) co_await ry::NextFrame();
    remoteConfigMgr->UpdateConfig();
    adsMgr->InitAds(AdsNetwork::Applovin);
}

ry::Routine GameMgr::IeEnterGame(float delayEnter) {
    // Holds the rest back until Awake has finished, so the enter step cannot run before the
    // templates are registered.
    co_await ry::NextFrame();
    float waited = 0;
    while (!adsMgr->CheckAdsLoaded(AdsNetwork::Applovin, AdsType::OpenApp, AdditionAdsType::General)) {
        waited += ry::Time::DeltaTime();
        // The limit must be passed, not just met: with a limit of 3.5 and frames of 0.5 s, the
        // seventh frame gives 3.5 and waits on, the eighth gives 4.0 and leaves.
        if (waited > delayEnter) break;
        co_await ry::NextFrame();
    }
    ReportLoadAsyncDone(0);
    popupMgr->HideLoading();
    adsMgr->ShowAds(AdsNetwork::Applovin, AdsType::OpenApp, AdditionAdsType::General);
}

// Stores the number given rather than counting down, so each report of 0 runs the enter step
// again.
void GameMgr::ReportLoadAsyncDone(int value) {
    totalLoadAsync_ = value;
    if (totalLoadAsync_ == 0) EnterStep();
}

void GameMgr::EnterStep() {
    if (gameplayObject) gameplayObject->SetActive(true);
    // Sets the visible world size before the home scene is loaded, so that scene can rely on it.
    SetGameConfig();
    if (!PrefsMgr::GetValue<bool>(PrefKeyDeclare::FirstPlay)) PrefsMgr::SetValue(PrefKeyDeclare::FirstPlay, false);
    sceneMgr->LoadSceneHome();
    entered_ = true;
}

// --- screen --------------------------------------------------------------------

ry::Vec2 GameMgr::RenderSizeFor(int width, int height, float percentDefResolution) {
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    // A 720 x 1280 screen at 1.0 keeps its size. At 1440 x 2560 the width reaches the cap, giving
    // 1080 x 1920; at 0.5 the same screen gives 720 x 1280. The capped height comes from the full
    // screen size, so the aspect ratio holds whatever the percentage.
    if (w * percentDefResolution < kMaxRenderWidth)
        return {std::round(w * percentDefResolution), std::round(h * percentDefResolution)};
    return {static_cast<float>(kMaxRenderWidth), std::round(h * kMaxRenderWidth / w)};
}

void GameMgr::Setresolution(float percentDefResolution) {
    ry::Screen::SetTargetFrameRate(kTargetFrameRate);
    const ry::Vec2 size = RenderSizeFor(ry::Screen::Width(), ry::Screen::Height(), percentDefResolution);
    // The desktop window stays as the player sized it; only the render size is capped.
    if (auto* renderer = scene().FindSystem<ry::Renderer>(); renderer && renderer->backend())
        renderer->backend()->SetMaxRenderWidth(static_cast<int>(size.x));
    ry::LogInfo("render size " + std::to_string(static_cast<int>(size.x)) + " x " +
                std::to_string(static_cast<int>(size.y)));
}

void GameMgr::SetGameConfig() {
    if (!mainCamera) {
        ry::LogError("GameMgr: no main camera wired; the visible world size is unknown");
    } else {
        // The orthographic size is half the visible height: a size of 5 on a 1080 x 1920 screen
        // gives a height of 10 and a width of 10 * 1080 / 1920 = 5.625.
        generalVariables->screenHeight = 2 * mainCamera->orthographicSize();
        generalVariables->screenWidth = generalVariables->screenHeight * static_cast<float>(ry::Screen::Width()) /
                                        static_cast<float>(ry::Screen::Height());
    }
    // Wakes the wall-clock timer once, early, so later delayed calls start promptly.
    DelayAction(1.0f, [] {});
}

// --- helpers for the managers ----------------------------------------------------

void GameMgr::LoadObjectAsync(std::string path, LoadDoneCallback callbackLoadDone) {
    StartRoutine(IeLoadObjectAsync(std::move(path), std::move(callbackLoadDone)));
}

// Path and callback are taken by value because the routine outlives the call that started it;
// references could dangle after the first wait.
ry::Routine GameMgr::IeLoadObjectAsync(std::string path, LoadDoneCallback callbackLoadDone) {
    std::shared_ptr<ry::TemplateRequest> request = ry::LoadTemplateAsync(path);
    while (!request->IsDone()) co_await ry::NextFrame();
    // Success is not checked here, so the callback has to look at the request itself.
    if (callbackLoadDone) callbackLoadDone(*request);
}

void GameMgr::DelayAction(float timedelay, Callback callback) {
    if (!callback) return;
    // Managers live as long as the hub: once it is gone their callbacks are void.
    ry::Ref<GameMgr> self(this);
    ry::DelayAction(timedelay, [self, callback = std::move(callback)] {
        if (self) callback();
    });
}

// Unlike DelayAction, this wait belongs to the hub's routines, so StopAllRoutines ends it too. A
// null callback still waits, then does nothing.
ry::RoutineHandle GameMgr::DelayActionUseCoroutine(float timedelay, Callback callback) {
    return StartRoutine(IeDelayAction(timedelay, std::move(callback)));
}

ry::Routine GameMgr::IeDelayAction(float timedelay, Callback callback) {
    co_await ry::WaitSeconds(timedelay);
    if (callback) callback();
}

// --- leaving and coming back -------------------------------------------------------

void GameMgr::OnAppResume() {
    // Back from the store page or from a full-screen ad: no app-open ad on top.
    if (generalVariables->causeLeaveGame == CauseLeaveGame::None)
        adsMgr->ShowAds(AdsNetwork::Applovin, AdsType::OpenApp, AdditionAdsType::General);
    // The cause excuses one return only; the next resume without a new cause asks for the ad
    // again.
    generalVariables->causeLeaveGame = CauseLeaveGame::None;
}

void GameMgr::OnAppQuit() {
    // From the hub's start: the flags' mark moves to each map entry (the rate rule's clock).
    const float session = TimeMgr::Now() - TimeMgr::markTimeEnterGame;
    ry::LogInfo("session length " + std::to_string(session) + " s of game time");
    PrefsMgr::AddValue(PrefKeyDeclare::TotalTimePlay, session);
}

void GameMgr::OnDestroy() {
    // The listeners capture this hub, so they must go before it does. A token of 0 means the
    // start-up stopped before subscribing.
    if (resumeToken_) ry::AppLifecycle::OnResume().Remove(resumeToken_);
    if (quitToken_) ry::AppLifecycle::OnQuit().Remove(quitToken_);
    resumeToken_ = quitToken_ = 0;
    if (instance == this) instance = nullptr;
}

}  // namespace game
