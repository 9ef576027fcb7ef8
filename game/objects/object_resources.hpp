#pragma once
// The hub's sounds and effect templates, as the blocks use them. Without the
// hub (tests, tools) a sound is silent and a template is loaded by its path.

#include "game/core/enums/prefab_name.hpp"
#include "game/core/enums/sound_id.hpp"

namespace ry {
class Template;
}

namespace game {

struct ObjectResources {
    // ignoreDuplicate: a sound already playing restarts instead of overlapping.
    static void PlaySound(SoundID sound, bool ignoreDuplicate = true);
    // Makes the sound's own source now, so that playing it later (with
    // ignoreDuplicate) allocates nothing in the middle of a fight.
    static void WarmSound(SoundID sound);
    // The template, or null (with one message naming it) when there is none.
    static const ry::Template* Prefab(PrefabName name);
};

}  // namespace game
