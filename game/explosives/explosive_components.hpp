#pragma once
// Registers the explosives' template component types.

namespace ry {
class ComponentRegistry;
}

namespace game {

void RegisterExplosiveComponents(ry::ComponentRegistry& registry);

}  // namespace game
