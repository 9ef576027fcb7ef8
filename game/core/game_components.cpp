/*
 * Passes one component registry through the registration function of every subsystem listed here,
 * from the shell to the screens.
 */
#include "game/core/game_components.hpp"

#include "engine/resources/component_registry.hpp"
#include "game/characters/character_components.hpp"
#include "game/core/effects/register_core_effect_components.hpp"
#include "game/objects/object_components.hpp"
#include "game/sandbox/sandbox_components.hpp"

namespace game {

// Call it before instantiating templates that use these components, since they are looked up by
// registered name.
void RegisterGameComponents(ry::ComponentRegistry& registry) {
    RegisterShellComponents(registry);
    RegisterCoreEffectComponents(registry);
    RegisterObjectComponents(registry);
    RegisterCharacterComponents(registry);
    RegisterSandboxComponents(registry);
    RegisterScreenComponents(registry);
}

}  // namespace game
