/*
 * Each blade contact deals damage and freezes flesh first, then holds a pierceable target that has
 * a body with joints.
 */
#include "game/weapons/ice_sword_controller.hpp"

#include "engine/core/game_object.hpp"
#include "engine/physics/collision.hpp"
#include "game/objects/i_effect_human.hpp"
#include "game/objects/i_general_object.hpp"

namespace game {

void IceSwordController::OnCollisionEnter(const ry::Collision& collision) {
    if (!IsBladeContact(collision) || !collision.otherGameObject) return;
    ry::GameObject& target = *collision.otherGameObject;
    const ry::Vec2 point = HitPoint(collision);
    DealHit(target, damage, point, {5, 0.6f});
    if (IEffectHuman* flesh = FleshOf(target)) flesh->Freeze(nullptr);

    IGeneralObject* general = target.GetComponent<IGeneralObject>();
    if (!general || !general->IsCanPierce() || !collision.otherRigidbody) return;
    // The anchor is moved to local x 0, which threads the body on the blade's axis; friction below
    // uses the raw contact point.
    if (CanSkewer(target)) Skewer(target, *collision.otherRigidbody, ClampedBladePoint(point, true));
    // Reached even when CanSkewer refuses, for example for a target already on the blade.
    HoldWithFriction(*collision.otherRigidbody, point);
}

}  // namespace game
