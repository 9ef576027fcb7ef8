#pragma once
// The templates vehicles spawn (shells, bullets, stones) by PrefabName: the
// hub's registry when the game runs, the fixed paths in scenes without the hub
// (tests, tools).

#include "game/core/enums/prefab_name.hpp"

namespace ry {
class Template;
}

namespace game {

// Null (already reported) when the template is missing or broken.
const ry::Template* VehiclePrefab(PrefabName name);

}  // namespace game
