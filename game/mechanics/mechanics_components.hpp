#pragma once
// Template component types of the tools and mechanisms.

namespace ry {
class ComponentRegistry;
}

namespace game {

void RegisterMechanicsComponents(ry::ComponentRegistry& registry);

}  // namespace game
