// Template names of the application shell's components.

#include "engine/render/camera.hpp"
#include "engine/resources/component_registry.hpp"
#include "game/core/game_components.hpp"
#include "game/core/game_mgr.hpp"
#include "game/core/loading_mgr.hpp"
#include "game/sandbox/gameplay_mgr.hpp"
#include "game/ui/ui_home.hpp"

namespace game {

// Binds each template name to a function that adds the component to the object being built, fills
// its fields from the reader and returns it. The name strings are what templates refer to, so
// renaming one breaks the templates that use it.
void RegisterShellComponents(ry::ComponentRegistry& r) {
    r.Register("GameMgr", [](ry::FieldReader& f, ry::GameObject& go) -> ry::Component* {
        auto* hub = go.AddComponent<GameMgr>();
        // The reader writes into the hub's members directly, so the component has to be added
        // first.
        f.Ref("gameplayObject", hub->gameplayObject);
        f.Ref("mainCamera", hub->mainCamera);
        return hub;
    });
    r.Register("GameplayMgr", [](ry::FieldReader&, ry::GameObject& go) -> ry::Component* {
        return go.AddComponent<GameplayMgr>();
    });
    r.Register("LoadingMgr", [](ry::FieldReader& f, ry::GameObject& go) -> ry::Component* {
        auto* loading = go.AddComponent<LoadingMgr>();
        // The member's current value serves as the fallback, which keeps the defaults in
        // LoadingMgr alone.
        loading->timeFakeLoading = f.Float("timeFakeLoading", loading->timeFakeLoading);
        loading->percentFakeLoading = f.Float("percentFakeLoading", loading->percentFakeLoading);
        return loading;
    });
    r.Register("UIHome", [](ry::FieldReader&, ry::GameObject& go) -> ry::Component* {
        return go.AddComponent<UIHome>();
    });
}

}  // namespace game
