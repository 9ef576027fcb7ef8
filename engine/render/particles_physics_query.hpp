#pragma once
// Connects particle world collision to the physics module: a ray cast along
// each particle's move, in the physics world of the scene running the frame.
// Call once at start-up (the app and the test host do); until then emitters
// with collision on only collide through queries given to them directly.

#include "engine/render/particles_collision.hpp"

namespace ry {

class Scene;

// A query against `scene`'s physics world (no hit while it has none).
ParticleCollisionQuery PhysicsParticleQuery(Scene& scene);
// Makes every emitter without its own query ray-cast the physics world of
// Scene::Current().
void InstallPhysicsParticleCollision();

}  // namespace ry
