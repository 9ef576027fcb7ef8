#pragma once
// The straight flight every tween-driven projectile shares: a speed-based move
// along its right axis and, on every tick, one ray over the stretch flown since
// the last tick plus a short look-ahead. Because the ray covers the whole path,
// a bullet cannot step over a thin plate or a limb between two frames, however
// fast it flies.
//
//   flight_.SetExclusions(excludeLayer, excludeGameobjects);
//   flight_.Launch(gameObject(), 1000, speed, [this] { HitTest(); }, [this] { ReturnToPool(); });
//   if (auto hit = flight_.NextHit(gameObject(), distanceRaycast)) ...

#include <functional>
#include <optional>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "engine/physics/physics_queries.hpp"
#include "engine/tween/tween_handle.hpp"

namespace ry {
class GameObject;
}

namespace game {

class BulletFlight {
public:
    BulletFlight();

    // What the projectile flies through: one physics layer (-1: none) and a few
    // objects (the weapon that fired it).
    void SetExclusions(int excludeLayer, const std::vector<ry::GameObject*>& objects);

    // Kills every tween on `self`, then moves it `distance` along its right axis
    // at `speed` units per second. onTick runs when the move starts and after
    // every step of it; onArrive at the end.
    void Launch(ry::GameObject& self, float distance, float speed, std::function<void()> onTick,
                std::function<void()> onArrive);
    void Stop();
    bool IsFlying() const { return tween_.IsActive(); }

    // The nearest hit, not excluded, between the point tested last and
    // `lookAhead` beyond the current position; the current position counts as
    // tested from now on. Allocates nothing once warm.
    std::optional<ry::RaycastHit> NextHit(ry::GameObject& self, float lookAhead);

    int excludeLayer() const { return excludeLayer_; }

private:
    bool IsExcluded(const ry::RaycastHit& hit) const;

    int excludeLayer_ = -1;
    std::vector<ry::Ref<ry::GameObject>> excluded_;
    std::vector<ry::RaycastHit> hits_;
    ry::Vec2 lastTested_;
    ry::TweenHandle tween_;
};

}  // namespace game
