#include "game/ui/screen_components.hpp"

#include "engine/resources/component_registry.hpp"
#include "game/ui/popup_text.hpp"
#include "game/ui/ui_gameplay.hpp"
#include "game/ui/ui_home.hpp"

namespace game {

void RegisterScreenComponents(ry::ComponentRegistry& r) {
    r.Register("PopupText", [](ry::FieldReader&, ry::GameObject& go) -> ry::Component* {
        return go.AddComponent<PopupText>();
    });
    r.Register("UIGameplay", [](ry::FieldReader&, ry::GameObject& go) -> ry::Component* {
        return go.AddComponent<UIGameplay>();
    });
    r.Register("UIHome", [](ry::FieldReader&, ry::GameObject& go) -> ry::Component* {
        return go.AddComponent<UIHome>();
    });
}

}  // namespace game
