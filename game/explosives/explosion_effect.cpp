/*
 * Schedules the object's own return to its pool on enable and cancels it on disable.
 */
#include "game/explosives/explosion_effect.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/resources/component_registry.hpp"
#include "engine/tween/tween_system.hpp"
#include "game/core/simple_pool.hpp"

namespace game {

void ExplosionEffect::OnEnable() {
    return_ = ry::Tweens::Of(scene()).DelayedCall(lifetime, [this] { SimplePool::Despawn(&gameObject()); }, this);
}

void ExplosionEffect::OnDisable() {
    // Without this, a call left from an earlier spawn could despawn a reused effect too soon.
    return_.Kill();
    return_ = {};
}

void ExplosionEffect::ReadFields(ry::FieldReader& f, ExplosionEffect& c) {
    c.lifetime = f.Float("lifetime", c.lifetime);
    // Written as a negation so that NaN is refused too.
    if (!(c.lifetime > 0)) f.Error("lifetime", "must be more than 0 seconds");
}

}  // namespace game
