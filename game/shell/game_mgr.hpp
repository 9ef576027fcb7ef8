#pragma once
// The hub: the one component that lives for the whole run. When it wakes it
// publishes itself as GameMgr::instance, creates every manager in a fixed order,
// starts the network-dependent services, shows the loading picture, waits for
// the start-up ad or 3.5 s of game time and opens the home screen.
//
// Managers are plain objects owned here and reached through GameMgr::instance;
// since they cannot run timed routines themselves, the hub runs them on their
// behalf and offers the delay helpers below.
//
// Data the run cannot stand on (layer data without a layer the game uses, a
// broken data table, a clash in the template registry) stops the start-up: the
// problem is logged once, startupError() holds it, the app is asked to quit,
// and nothing after that step runs.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "game/data/data_text.hpp"

namespace ry {
class Camera;
class TemplateRequest;
}  // namespace ry

namespace game {

class GeneralVariables;
class AdsMgr;
class AudioMgr;
class PopupMgr;
class SceneMgr;
class GameEvents;
class GameDataMgr;
class BodyMaterialTable;
class UIMgr;
class PrefabsMgr;
class RemoteConfigMgr;
class SpriteMgr;
class GameplayMgr;

class GameMgr final : public ry::Component {
public:
    using Callback = std::function<void()>;
    using LoadDoneCallback = std::function<void(ry::TemplateRequest& request)>;

    GameMgr();
    ~GameMgr() override;

    static inline GameMgr* instance = nullptr;

    // Wired in the first scene: the sandbox root (inactive until start-up activates it).
    ry::Ref<ry::GameObject> gameplayObject;
    std::unique_ptr<GeneralVariables> generalVariables;
    std::unique_ptr<AdsMgr> adsMgr;
    std::unique_ptr<AudioMgr> audioMgr;
    std::unique_ptr<PopupMgr> popupMgr;
    std::unique_ptr<SceneMgr> sceneMgr;
    std::unique_ptr<GameEvents> gameEvents;
    std::unique_ptr<GameDataMgr> gameDataMgr;
    // What each body material feels and shows, read with the data tables.
    std::unique_ptr<BodyMaterialTable> bodyMaterials;
    std::unique_ptr<UIMgr> uiMgr;
    std::unique_ptr<PrefabsMgr> prefabMgr;
    std::unique_ptr<RemoteConfigMgr> remoteConfigMgr;
    std::unique_ptr<SpriteMgr> spriteMgr;
    // Stored by the sandbox component itself when gameplayObject wakes.
    ry::Ref<GameplayMgr> gameplayMgr;
    // Wired in the first scene: the orthographic scene camera.
    ry::Ref<ry::Camera> mainCamera;

    // Where GameDataMgr reads its tables (tests swap it before the hub wakes).
    static inline DataTextReader dataTextReader = ReadDataText;

    // Start-up loads still outstanding; reporting 0 runs the enter step.
    int totalLoadAsync() const { return totalLoadAsync_; }
    void ReportLoadAsyncDone(int value);

    // Frame rate 90 and a render size of at most 1080 pixels across.
    void Setresolution(float percentDefResolution);
    // The render size Setresolution picks for a screen (pixels).
    static ry::Vec2 RenderSizeFor(int width, int height, float percentDefResolution);
    // The visible world at the start-up zoom, from the main camera.
    void SetGameConfig();

    // Loads the template at `path` asynchronously, checking once per frame (the
    // first check right away); then runs the callback, if any, with the request.
    void LoadObjectAsync(std::string path, LoadDoneCallback callbackLoadDone);
    // After `timedelay` seconds of wall-clock time (not slowed by the time scale
    // or pause), on the main thread. A null callback is skipped.
    void DelayAction(float timedelay, Callback callback);
    // After `timedelay` seconds of game time, as a routine of the hub.
    ry::RoutineHandle DelayActionUseCoroutine(float timedelay, Callback callback);

    bool startupFailed() const { return !startupError_.empty(); }
    const std::string& startupError() const { return startupError_; }
    // Becomes true when the enter step has run (the home screen is open).
    bool entered() const { return entered_; }

    void Awake() override;
    void OnDestroy() override;

private:
    bool CheckLayerData();
    bool CreateManagers();
    bool RegisterTemplates();
    template <class T>
    void Create(std::unique_ptr<T>& field, const char* name);
    void MarkTutorialStepsDone();
    void EnterStep();
    void Fail(const std::string& problem);
    void OnAppResume();
    void OnAppQuit();

    ry::Routine IeStartServices();
    ry::Routine IeEnterGame(float delayEnter);
    ry::Routine IeLoadObjectAsync(std::string path, LoadDoneCallback callbackLoadDone);
    ry::Routine IeDelayAction(float timedelay, Callback callback);

    int totalLoadAsync_ = 0;
    std::string startupError_;
    bool entered_ = false;
    ry::EventToken resumeToken_ = 0;
    ry::EventToken quitToken_ = 0;
};

}  // namespace game
