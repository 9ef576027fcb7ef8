#pragma once
// Template component types of the humans: "HumanController" on the root and
// "BaseBodyPartController" on each of the fourteen parts.

namespace ry {
class ComponentRegistry;
}

namespace game {

void RegisterCharacterComponents(ry::ComponentRegistry& registry);

}  // namespace game
