/*
 * Runs a loading scene: Start settles the target name, calls the entry callback and launches a
 * routine that waits, then passes the name to the host's loader or logs it.
 */
#include "game/shell/loading_mgr.hpp"

#include "engine/core/log.hpp"

namespace game {

namespace {
LoadingMgr::SceneLoader& Loader() {
    static LoadingMgr::SceneLoader loader;
    return loader;
}
}  // namespace

void LoadingMgr::SetSceneLoader(SceneLoader loader) { Loader() = std::move(loader); }

void LoadingMgr::Start() {
    // The name is static, so a default filled in here stays set for later loading scenes.
    if (targetSceneName.empty()) targetSceneName = kDefaultScene;
    if (actionInScene) actionInScene();
    StartRoutine(IeLoadScene());
}

void LoadingMgr::OnDisable() {
    if (actionOutScene) actionOutScene();
}

ry::Routine LoadingMgr::IeLoadScene() {
    co_await ry::WaitSeconds(timeFakeLoading);
    if (Loader())
        Loader()(targetSceneName);
    else
        ry::LogInfo("loading: no scene switching in this build; scene \"" + targetSceneName + "\" not loaded");
    // The scene switch replaces this object; until then there is nothing to do.
    while (true) co_await ry::NextFrame();
}

}  // namespace game
