#pragma once
// What a plain bullet shows and plays where it strikes, by the material of what
// it hit: flesh spurts, plastic chips, splinters, sparks off steel, dust off stone.

#include <optional>

#include "engine/core/math.hpp"
#include "game/core/enums/material_type.hpp"
#include "game/core/enums/prefab_name.hpp"
#include "game/core/enums/sound_id.hpp"

namespace game {

struct BulletImpact {
    std::optional<SoundID> sound;
    std::optional<PrefabName> spark;

    // The impact of `material`; nothing for None and for values the table lacks.
    static BulletImpact Of(MaterialType material);
    // Plays the sound and spawns the pooled spark at `point`, unrotated.
    void Show(ry::Vec2 point) const;
};

}  // namespace game
