#pragma once
// Registers every game component type with the template registry, so templates
// can name them: each folder registers its own types, and this is the one place
// that knows every folder. Safe to call more than once.

namespace ry {
class ComponentRegistry;
}

namespace game {

void RegisterGameComponents(ry::ComponentRegistry& registry);

}  // namespace game
