// The screens' component types, for the UI templates.

#include "engine/resources/component_registry.hpp"
#include "game/core/game_components.hpp"
#include "game/ui/popup_text.hpp"
#include "game/ui/ui_gameplay.hpp"

namespace game {

void RegisterScreenComponents(ry::ComponentRegistry& r) {
    r.Register("PopupText", [](ry::FieldReader&, ry::GameObject& go) -> ry::Component* {
        return go.AddComponent<PopupText>();
    });
    r.Register("UIGameplay", [](ry::FieldReader&, ry::GameObject& go) -> ry::Component* {
        return go.AddComponent<UIGameplay>();
    });
}

}  // namespace game
