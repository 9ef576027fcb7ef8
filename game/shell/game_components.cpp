/*
 * Gathers the component registration of all the game's folders behind one call, handing the same
 * registry to each folder's function in turn. A type missing from its folder's function cannot be
 * named by a template, and a new folder needs a call here. BuildFirstScene runs this before it
 * creates the hub.
 */
#include "game/shell/game_components.hpp"

#include "engine/resources/component_registry.hpp"
#include "game/characters/character_components.hpp"
#include "game/core/effects/effect_components.hpp"
#include "game/explosives/explosive_components.hpp"
#include "game/objects/object_components.hpp"
#include "game/sandbox/sandbox_components.hpp"
#include "game/shell/shell_components.hpp"
#include "game/ui/screen_components.hpp"
#include "game/weapons/weapon_components.hpp"

namespace game {

void RegisterGameComponents(ry::ComponentRegistry& registry) {
    RegisterShellComponents(registry);
    RegisterEffectComponents(registry);
    RegisterObjectComponents(registry);
    RegisterCharacterComponents(registry);
    RegisterWeaponComponents(registry);
    RegisterExplosiveComponents(registry);
    RegisterSandboxComponents(registry);
    RegisterScreenComponents(registry);
}

}  // namespace game
