/*
 * Holds the layer names and collision matrix as JSON text and hands a copy to the physics layers.
 */
#include "game/data/built_in_physics_layers.hpp"

#include <string>

#include "engine/physics/layers.hpp"

namespace game {

// The view points at a string literal, so it stays valid for the whole run. The matrix refers to
// layers by name, so a renamed layer must change in each list that mentions it.
std::string_view BuiltInPhysicsLayers() {
    return R"({
  "layers": [
    "Default", "Ignore Raycast", "NoTriggerAll", "TriggerGround", "Ground",
    "Human", "Human1", "Human2", "Human3", "Human4", "Human5", "Human6",
    "Human7", "Human8", "Human9", "Human10", "Human11", "Human12",
    "Weapon", "InsideBody", "TeamRed", "TeamGreen", "TeamYellow", "Clothes"
  ],
  "matrix": {
    "default": true,
    "noSelfCollision": [
      "Human", "Human1", "Human2", "Human3", "Human4", "Human5", "Human6",
      "Human7", "Human8", "Human9", "Human10", "Human11", "Human12",
      "TeamRed", "TeamGreen", "TeamYellow"
    ],
    "ignorePairs": [],
    "collidesOnlyWith": { "TriggerGround": ["Ground"] },
    "collidesWithNothing": ["NoTriggerAll"]
  }
}
)";
}

void InstallBuiltInPhysicsLayers() { ry::Layers::SetBuiltInTable(std::string(BuiltInPhysicsLayers())); }

}  // namespace game
