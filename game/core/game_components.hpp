#pragma once
// Registers the game's component types with the template registry, so templates
// can name them. Each subsystem adds one line here for its own registration
// function. Safe to call more than once.

namespace ry {
class ComponentRegistry;
}

namespace game {

void RegisterGameComponents(ry::ComponentRegistry& registry);

// The application shell's own types (hub, sandbox placeholder, loading, home screen).
void RegisterShellComponents(ry::ComponentRegistry& registry);

// The screens and popups (gameplay screen, toasts).
void RegisterScreenComponents(ry::ComponentRegistry& registry);

}  // namespace game
