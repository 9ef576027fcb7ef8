/*
 * Throws the axe by setting its body's velocity and spin, then turns collisions into damage and a
 * fixed joint. fixedJoint2D links the methods: while it is set no second joint is made, and both a
 * break and a pickup clear it so the axe can stick again.
 */
#include "game/weapons/aquila_controller.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/collision.hpp"
#include "engine/physics/joints.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/resources/component_registry.hpp"
#include "game/core/utilities.hpp"
#include "game/objects/i_general_object.hpp"
#include "game/weapons/weapon_para.hpp"

namespace game {

namespace {

constexpr float kFallbackThrow = 12.0f;

}  // namespace

void AquilaController::Awake() {
    MeleeWeapon::Awake();
    if (const auto row = ReadDataRow())
        forceThrow = ReadWeaponPara(row->para1, "para1 (throw speed)", kFallbackThrow, gameObject(), objectID);
}

void AquilaController::Throw(float parentControllScale) {
    ry::RigidBody* body = OwnBody();
    if (!body) return;
    // A scale of 0 counts as facing left. At a throw speed of 12 facing right the velocity is (12,
    // 2.4), so the lift comes on top of the forward speed.
    const float side = parentControllScale > 0 ? 1.0f : -1.0f;
    body->SetVelocity(ry::Vec2{side, kThrowLift} * forceThrow);
    body->SetAngularVelocity(kThrowSpin);
}

void AquilaController::OnCollisionEnter(const ry::Collision& collision) {
    if (!collision.otherGameObject) return;
    ry::GameObject& target = *collision.otherGameObject;
    // Only the damage depends on the impulse; a softer touch can still stick.
    if (UltilsFuntion::ComputeTotalImpulse(collision).Length() > kMinHitImpulse)
        DealHit(target, damage, HitPoint(collision), {5, 0.8f});
    // In the hands it strikes but never sticks: it would nail its holder to the target.
    if (isHumanHolding || fixedJoint2D || !collision.otherRigidbody) return;
    IGeneralObject* general = target.GetComponent<IGeneralObject>();
    if (!general || !general->IsCanPierce()) return;
    auto* joint = gameObject().AddComponent<ry::FixedJoint>();
    joint->SetAutoConfigureConnectedAnchor(true);
    joint->SetAnchor(kStickAnchor);
    joint->SetConnectedBody(collision.otherRigidbody);
    joint->SetBreakForce(kStickBreak);
    joint->SetBreakTorque(kStickBreak);
    fixedJoint2D = joint;
}

void AquilaController::OnJointBreak(ry::Joint& joint) {
    // Another joint breaking on this object leaves the stuck state alone.
    if (&joint == fixedJoint2D.Get()) fixedJoint2D = nullptr;
}

void AquilaController::HumanPickup(int layerHuman, HumanController* humanScript) {
    MeleeWeapon::HumanPickup(layerHuman, humanScript);
    // The field is cleared here as well, so the axe counts as free at once without waiting for a
    // break event.
    if (fixedJoint2D) ry::Destroy(fixedJoint2D.Get());
    fixedJoint2D = nullptr;
}

void AquilaController::ReadFields(ry::FieldReader& f, AquilaController& c) { MeleeWeapon::ReadFields(f, c); }

}  // namespace game
