#pragma once
// Template component types of the screens: "UIHome", "UIGameplay", "PopupText"
// (no fields; each screen finds its parts by child name) and "FitHeight"
// (top, bottom, minHeight, maxHeight).

namespace ry {
class ComponentRegistry;
}

namespace game {

void RegisterScreenComponents(ry::ComponentRegistry& registry);

}  // namespace game
