#pragma once
// Template component types of the pool's effect helpers:
//
//   "AutoDeSpawn":     { "timeDelay": 1.5, "ignoreTimescale": false }
//   "AutoDisable":     { "timeDelay": 1.5, "ignoreTimescale": false }
//   "MyParticle":      { "minSpeed": 1, "maxSpeed": 3 }
//   "MySpawnParticle": { "particlePrefab": "Effects/BloodDrop", "minEmision": 5, "maxEmision": 10,
//                        "isLoop": false, "trSpawnPoint": "spawnPoint" }

namespace ry {
class ComponentRegistry;
}

namespace game {

void RegisterEffectComponents(ry::ComponentRegistry& registry);

}  // namespace game
