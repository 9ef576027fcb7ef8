#pragma once
// The sandbox's template component types.

namespace ry {
class ComponentRegistry;
}

namespace game {

// "GameplayMgr", "RectMultilSelectController".
void RegisterSandboxComponents(ry::ComponentRegistry& registry);

}  // namespace game
