/*
 * Flies a short shot that carries a report instead of damage: the first hit hands its rigid body,
 * which may be null, to the owner, and the shot goes back to the pool. A shot that meets nothing
 * returns without a report.
 */
#include "game/weapons/gravity_bullet.hpp"

#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/resources/component_registry.hpp"
#include "game/core/simple_pool.hpp"

namespace game {

void BulletGravity::ReadFields(ry::FieldReader& f, BulletGravity& c) {
    c.speedMove = f.RequireFloat("speedMove");
    c.distanceRaycast = f.RequireFloat("distanceRaycast");
    if (c.speedMove <= 0) f.Error("speedMove", "must be above 0");
}

void BulletGravity::StartMove(float, float scale, int excludeLayer,
                              const std::vector<ry::GameObject*>& excludeGameobjects) {
    gameObject().SetLocalScale({scale, scale});
    flight_.SetExclusions(excludeLayer, excludeGameobjects);
    // Scale changes the speed but not the reach: speedMove 20 at scale 0.5 covers the 6 units in
    // 0.6 seconds.
    flight_.Launch(gameObject(), kReach, std::fabs(scale) * speedMove, [this] { HitTest(); },
                   [this] { ReturnToPool(); });
}

void BulletGravity::HitTest() {
    const std::optional<ry::RaycastHit> hit = flight_.NextHit(gameObject(), distanceRaycast);
    if (!hit) return;
    // The gun may have been deleted while the shot flew.
    if (auto* owner = dynamic_cast<IGravityBulletOwner*>(gunOwer.Get())) owner->TriggerTarget(hit->rigidbody);
    ReturnToPool();
}

void BulletGravity::ReturnToPool() {
    flight_.Stop();
    SimplePool::Despawn(&gameObject());
}

}  // namespace game
