#pragma once
// The component of a loading scene: after a short wait it asks for the target
// scene ("Home" when none was named) and then waits until the scene switch
// replaces the loading scene. The game itself runs in one scene; scene switching
// is supplied by the host through SetSceneLoader.

#include <functional>
#include <string>

#include "engine/core/component.hpp"

namespace game {

class LoadingMgr : public ry::Component {
public:
    using Callback = std::function<void()>;
    using SceneLoader = std::function<void(const std::string& sceneName)>;

    static constexpr const char* kDefaultScene = "Home";

    LoadingMgr() = default;

    static inline std::string targetSceneName;
    static inline Callback actionInScene;
    static inline Callback actionOutScene;

    // Starts the asynchronous load of a scene by name; without one the request is
    // only logged.
    static void SetSceneLoader(SceneLoader loader);

    float timeFakeLoading = 0.6f;
    float percentFakeLoading = 0.96f;

    void Start() override;
    void OnDisable() override;

private:
    ry::Routine IeLoadScene();
};

}  // namespace game
