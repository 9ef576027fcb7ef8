#pragma once
// The physics layer table the game ships in assets/data/physics_layers.json,
// kept in the program as well. With that file missing or damaged the game still
// plays as designed (every human on a layer of its own, dragged items passing
// through everything) instead of stopping at the first layer the file should
// have named; the broken file itself is reported. A test keeps the two equal.

#include <string_view>

namespace game {

std::string_view BuiltInPhysicsLayers();

// Hands the table to the physics layers as their stand-in for a broken file.
void InstallBuiltInPhysicsLayers();

}  // namespace game
