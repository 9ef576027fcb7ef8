/*
 * Deals axe hits and fixes the axe to what it strikes. OnCollisionEnter makes the joint;
 * OnJointBreak and HumanPickup end it. isPierce and fixedJoint2D must change together, or the axe
 * could not stick again.
 */
#include "game/weapons/axe_controller.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/collision.hpp"
#include "engine/physics/joints.hpp"
#include "engine/resources/component_registry.hpp"
#include "game/objects/i_general_object.hpp"

namespace game {

void AxeController::OnCollisionEnter(const ry::Collision& collision) {
    if (!IsBladeContact(collision) || !collision.otherGameObject) return;
    ry::GameObject& target = *collision.otherGameObject;
    if (collision.relativeVelocity.Length() > minHitSpeed) DealHit(target, damage, HitPoint(collision), {5, 0.8f});

    // Reached by slow contacts too, so the axe can stick without dealing a hit. While it is stuck,
    // further contacts can still deal damage but add no second joint.
    if (isPierce || !collision.otherRigidbody) return;
    IGeneralObject* general = target.GetComponent<IGeneralObject>();
    if (!general || !general->IsCanPierce()) return;
    isPierce = true;
    auto* joint = gameObject().AddComponent<ry::FixedJoint>();
    joint->SetAutoConfigureConnectedAnchor(true);
    joint->SetAnchor(stickAnchor);
    joint->SetConnectedBody(collision.otherRigidbody);
    joint->SetBreakForce(stickBreakForce);
    joint->SetBreakTorque(stickBreakForce);
    fixedJoint2D = joint;
}

void AxeController::OnJointBreak(ry::Joint& joint) {
    // Another joint on this object may be the one breaking, and that must not free the axe.
    if (&joint != fixedJoint2D.Get()) return;
    fixedJoint2D = nullptr;
    isPierce = false;
}

void AxeController::HumanPickup(int layerHuman, HumanController* humanScript) {
    BaseObjectController::HumanPickup(layerHuman, humanScript);
    // The joint goes first, otherwise the axe would stay fixed to its target while carried.
    if (fixedJoint2D) ry::Destroy(fixedJoint2D.Get());
    fixedJoint2D = nullptr;
    isPierce = false;
}

void AxeController::ReadFields(ry::FieldReader& f, AxeController& c) {
    MeleeWeapon::ReadFields(f, c);
    c.minHitSpeed = f.Float("minHitSpeed", c.minHitSpeed);
    c.stickAnchor = f.Vector("stickAnchor", c.stickAnchor);
    c.stickBreakForce = f.Float("stickBreakForce", c.stickBreakForce);
}

}  // namespace game
