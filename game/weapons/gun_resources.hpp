#pragma once
// What guns and their projectiles load and play: templates by PrefabName and
// one-shot sounds. Through the hub's registries when the game runs; scenes
// without the hub (tests, tools) load the same templates by their fixed paths
// and stay silent.

#include "game/core/enums/prefab_name.hpp"
#include "game/core/enums/sound_id.hpp"

namespace ry {
class Template;
}

namespace game {

struct GunResources {
    // The template, or null (reported once by the registry) when it is missing.
    static const ry::Template* Prefab(PrefabName name);
    // Plays through the audio manager; overlapping copies allowed.
    static void PlaySound(SoundID sound);
};

}  // namespace game
