#include "game/weapons/bullet_flight.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/resources/layer_names.hpp"
#include "engine/tween/tween_system.hpp"

namespace game {

namespace {

// A weapon lists itself and at most its holder; room for a few more.
constexpr size_t kExcludedRoom = 4;
constexpr size_t kHitRoom = 16;

// Every layer but "Ignore Raycast", as rays see the world by default.
uint32_t DefaultRayLayers() {
    static const uint32_t mask = [] {
        const std::optional<int> ignore = ry::ResolveLayerName("Ignore Raycast");
        return ignore ? ~(1u << *ignore) : ~0u;
    }();
    return mask;
}

}  // namespace

BulletFlight::BulletFlight() {
    excluded_.reserve(kExcludedRoom);
    hits_.reserve(kHitRoom);
}

void BulletFlight::SetExclusions(int excludeLayer, const std::vector<ry::GameObject*>& objects) {
    excludeLayer_ = excludeLayer;
    excluded_.clear();
    for (ry::GameObject* o : objects) excluded_.emplace_back(o);
}

void BulletFlight::Launch(ry::GameObject& self, float distance, float speed, std::function<void()> onTick,
                          std::function<void()> onArrive) {
    ry::TweenSystem& tweens = ry::Tweens::Of(self.scene());
    tweens.KillAll(&self);
    lastTested_ = self.position();
    tween_ = tweens.Move(&self, self.position() + self.right() * distance, speed)
                 .SetSpeedBased()
                 .SetEase(ry::Ease::Linear)
                 .OnStart(onTick)
                 .OnUpdate(std::move(onTick))
                 .OnComplete(std::move(onArrive));
}

void BulletFlight::Stop() {
    tween_.Kill();
    tween_ = {};
}

std::optional<ry::RaycastHit> BulletFlight::NextHit(ry::GameObject& self, float lookAhead) {
    ry::PhysicsWorld* world = ry::PhysicsWorld::Of(self.scene());
    if (!world) return std::nullopt;
    const ry::Vec2 position = self.position();
    const ry::Vec2 direction = self.right();
    // Back along the line to where the last test stood: the stretch flown this frame.
    float flown = ry::Dot(position - lastTested_, direction);
    if (!(flown > 0)) flown = 0;
    lastTested_ = position;

    uint32_t mask = DefaultRayLayers();
    // Masking the layer out (rather than stopping at its first collider) lets the
    // bullet leave its holder's arm and still hit what stands right behind it.
    if (excludeLayer_ >= 0 && excludeLayer_ < 32) mask &= ~(1u << excludeLayer_);
    world->RaycastAll(position - direction * flown, direction, flown + lookAhead, {.layerMask = mask}, hits_);
    for (const ry::RaycastHit& hit : hits_)
        if (!IsExcluded(hit)) return hit;
    return std::nullopt;
}

bool BulletFlight::IsExcluded(const ry::RaycastHit& hit) const {
    for (const ry::Ref<ry::GameObject>& o : excluded_) {
        const ry::GameObject* excluded = o.Get();
        if (!excluded) continue;
        if (hit.gameObject == excluded || (hit.collider && &hit.collider->gameObject() == excluded)) return true;
    }
    return false;
}

}  // namespace game
