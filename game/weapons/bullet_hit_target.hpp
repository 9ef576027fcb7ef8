#pragma once
// The thing a projectile's ray met, as the item interfaces see it: the hit
// collider's own object first, then the object of the body it belongs to (an
// item whose collider sits on a child still answers for it).

#include "engine/core/game_object.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_queries.hpp"

namespace game {

class BulletHitTarget {
public:
    explicit BulletHitTarget(const ry::RaycastHit& hit) : hit_(hit) {}

    template <class Interface>
    Interface* Find() const {
        if (hit_.collider)
            if (auto* found = hit_.collider->gameObject().GetComponent<Interface>()) return found;
        return hit_.gameObject ? hit_.gameObject->GetComponent<Interface>() : nullptr;
    }

private:
    const ry::RaycastHit& hit_;
};

}  // namespace game
