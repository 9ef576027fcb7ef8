#pragma once
// Registers the melee weapons', the firearms' and the projectiles' template component types.

namespace ry {
class ComponentRegistry;
}

namespace game {

void RegisterWeaponComponents(ry::ComponentRegistry& registry);

}  // namespace game
