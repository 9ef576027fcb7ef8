#pragma once
// Registers the melee weapons' template component types.

namespace ry {
class ComponentRegistry;
}

namespace game {

void RegisterWeaponComponents(ry::ComponentRegistry& registry);

}  // namespace game
