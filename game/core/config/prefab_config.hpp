#pragma once
// Resource paths of the effect, projectile, tool and map templates. Keys are
// (enumeration, value) pairs, so PrefabName::BaseCube and MapName::Map1 (both 0)
// are separate entries. Spawnable items are not here: their template paths are
// the prefabPath column of the item data.

#include <map>
#include <string>

#include "game/core/enums/enum_traits.hpp"
#include "game/core/enums/map_name.hpp"
#include "game/core/enums/prefab_name.hpp"

namespace game {

struct PrefabConfig {
    // Built on first use, never changed afterwards.
    static const std::map<EnumKey, std::string>& PrefabPath();

    // The template path registered for `key`, or null when the key has none.
    static const std::string* PathOf(EnumKey key);
    static const std::string* PathOf(PrefabName name) { return PathOf(EnumKey::Of(name)); }
    static const std::string* PathOf(MapName map) { return PathOf(EnumKey::Of(map)); }
};

}  // namespace game
