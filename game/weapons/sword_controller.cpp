/*
 * Turns a blade contact with a pierceable object into damage, then a possible skewer and a
 * friction hold.
 */
#include "game/weapons/sword_controller.hpp"

#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/physics/collision.hpp"
#include "game/objects/i_general_object.hpp"

namespace game {

void SwordController::OnCollisionEnter(const ry::Collision& collision) {
    if (!IsBladeContact(collision) || !collision.otherGameObject) return;
    ry::GameObject& target = *collision.otherGameObject;
    IGeneralObject* general = target.GetComponent<IGeneralObject>();
    if (!general || !general->IsCanPierce()) return;

    const ry::Vec2 point = HitPoint(collision);
    // A mirrored sword has a negative scale; fabs keeps its damage positive, so damage 10 at y
    // scale -1.5 deals 15.
    DealHit(target, damage * std::fabs(gameObject().lossyScale().y), point, {5, 0.6f});
    // The hit is already dealt, so a target without a rigid body is hurt but not held.
    if (!collision.otherRigidbody) return;
    if (CanSkewer(target)) Skewer(target, *collision.otherRigidbody, ClampedBladePoint(point, false));
    HoldWithFriction(*collision.otherRigidbody, point);
}

}  // namespace game
