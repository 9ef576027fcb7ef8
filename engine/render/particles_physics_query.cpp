/*
 * Answers particle collision queries by casting a ray along a particle's move in a scene's physics
 * world. Both public functions wrap the same cast; they differ in whether the scene is fixed when
 * the query is made or looked up at each call.
 */
#include "engine/render/particles_physics_query.hpp"

#include "engine/core/scene.hpp"
#include "engine/physics/physics_world.hpp"

namespace ry {
namespace {

std::optional<ParticleRayHit> CastInScene(Scene* scene, Vec2 from, Vec2 to, uint32_t layerMask) {
    PhysicsWorld* world = scene ? PhysicsWorld::Of(*scene) : nullptr;
    if (!world) return std::nullopt;
    const Vec2 move = to - from;
    const float length = move.Length();
    // A particle that has not moved has no direction to normalise. Otherwise a move of (3, 4) is
    // cast along (0.6, 0.8) for 5 units.
    if (length <= 0) return std::nullopt;
    QueryFilter filter;
    filter.layerMask = layerMask;
    std::optional<RaycastHit> hit = world->Raycast(from, move / length, length, filter);
    if (!hit) return std::nullopt;
    return ParticleRayHit{hit->point, hit->normal, hit->gameObject};
}

}  // namespace

ParticleCollisionQuery PhysicsParticleQuery(Scene& scene) {
    // The query keeps this raw pointer, so the scene must outlive it.
    Scene* s = &scene;
    return [s](Vec2 from, Vec2 to, uint32_t mask) { return CastInScene(s, from, to, mask); };
}

void InstallPhysicsParticleCollision() {
    SetDefaultParticleCollisionQuery(
        [](Vec2 from, Vec2 to, uint32_t mask) { return CastInScene(Scene::Current(), from, to, mask); });
}

}  // namespace ry
