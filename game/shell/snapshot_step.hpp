#pragma once
// {"snapshot": {}}: one event line {"type": "snapshot", "time": T, "items": [...]}
// listing every item the sandbox has registered with its objectID, position,
// rotation (degrees), health (null for an item without any) and whether it
// lives; a human also gives "head" and "lowerBody" ([x, y]) and "partsLost", a
// connector "from" and "to" (its two attachment points) and "toWorld", a
// syringe "stuck" (its needle is in something).

#include <nlohmann/json_fwd.hpp>

namespace game {

void RegisterSnapshotStep();
// The "items" list as the step prints it.
nlohmann::json SnapshotItems();

}  // namespace game
