/*
 * Teaches the template loader to build the two shell components: each builder adds its component
 * to the given object, fills fields from the template and returns it.
 */
#include "game/shell/shell_components.hpp"

#include "engine/render/camera.hpp"
#include "engine/resources/component_registry.hpp"
#include "game/shell/game_mgr.hpp"
#include "game/shell/loading_mgr.hpp"

namespace game {

void RegisterShellComponents(ry::ComponentRegistry& r) {
    r.Register("GameMgr", [](ry::FieldReader& f, ry::GameObject& go) -> ry::Component* {
        auto* hub = go.AddComponent<GameMgr>();
        f.Ref("gameplayObject", hub->gameplayObject);
        f.Ref("mainCamera", hub->mainCamera);
        return hub;
    });
    r.Register("LoadingMgr", [](ry::FieldReader& f, ry::GameObject& go) -> ry::Component* {
        auto* loading = go.AddComponent<LoadingMgr>();
        // The member's initial value goes in as the fallback, so 0.6 and 0.96 are written only in
        // the class.
        loading->timeFakeLoading = f.Float("timeFakeLoading", loading->timeFakeLoading);
        loading->percentFakeLoading = f.Float("percentFakeLoading", loading->percentFakeLoading);
        return loading;
    });
}

}  // namespace game
