/*
 * Deals the same damage and wound for every blade contact whose impulse exceeds minHitImpulse,
 * however hard the blow: at the default 5, an impulse of exactly 5 does nothing.
 */
#include "game/weapons/baseball_bat_controller.hpp"

#include "engine/physics/collision.hpp"
#include "engine/resources/component_registry.hpp"

namespace game {

void BaseballBatController::OnCollisionEnter(const ry::Collision& collision) {
    if (!IsBladeContact(collision) || !collision.otherGameObject) return;
    if (collision.TotalImpulse().Length() > minHitImpulse)
        DealHit(*collision.otherGameObject, damage, HitPoint(collision), {5, 0.8f});
}

void BaseballBatController::ReadFields(ry::FieldReader& f, BaseballBatController& c) {
    MeleeWeapon::ReadFields(f, c);
    // Optional in the template; the member's initial value serves as the default.
    c.minHitImpulse = f.Float("minHitImpulse", c.minHitImpulse);
}

}  // namespace game
