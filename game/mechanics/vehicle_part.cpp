/*
 * Makes a vehicle's piece act for the whole vehicle while its joint holds, and as an item of its
 * own afterwards. AttachedVehicle makes that choice for the forwarding methods: it gives the
 * vehicle, or null, in which case most of them use the object base. OnJointBreak leads to
 * BreakOff, which runs once and is not reversed here. Mass changes start from baseMass_, set in
 * Awake and replaceable through SetParaObject.
 */
#include "game/mechanics/vehicle_part.hpp"

#include <cmath>
#include <string>

#include "engine/core/game_object.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/joint.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/resources/component_registry.hpp"
#include "game/mechanics/base_vehicle_controller.hpp"
#include "game/objects/base_material_object.hpp"
#include "game/objects/item_stand_ins.hpp"

namespace game {

void VehiclePart::Awake() {
    BaseObjectController::Awake();
    // The vehicle's row holds the whole vehicle's mass; a piece weighs what its
    // template says.
    baseMass_ = fixedMass > 0 ? fixedMass : initMass;
    ApplyBaseMass();
    if (connectCollider) connectCollider->SetEnabled(true);
    // Both fields may name the same collider; it must then stay enabled, hence the comparison.
    // BreakOff makes the same test.
    if (breakCollider && breakCollider.Get() != connectCollider.Get()) breakCollider->SetEnabled(false);
}

// initMass is kept equal to the base mass, and is set even when the piece has no rigid body.
void VehiclePart::ApplyBaseMass() {
    initMass = baseMass_;
    if (mRigidbody2D) mRigidbody2D->SetMass(baseMass_);
}

// Call this after Awake: on a piece with a fixedMass, Awake would put that back in place of
// newMass. A newMass of 0 or less changes only the owner.
void VehiclePart::SetParaObject(BaseVehicleController* vehicle, float newMass) {
    vehicleController = vehicle;
    if (newMass > 0) {
        baseMass_ = newMass;
        ApplyBaseMass();
    }
}

void VehiclePart::ChangeMass(float percentChange) {
    if (!std::isfinite(percentChange) || percentChange <= 0 || !mRigidbody2D) return;
    // Scaling from the base mass keeps repeated resizes from piling up: a base of 20 goes to 30 at
    // 1.5, then to 10 at 0.5, not 15.
    mRigidbody2D->SetMass(baseMass_ * percentChange);
}

// A joint that no longer exists counts as broken, so the piece is loose even if OnJointBreak never
// ran.
bool VehiclePart::IsConnectedMainVehicle() {
    return !isBreaked && jointConnectOtherPart && !jointConnectOtherPart->broken();
}

// Unlike AttachedVehicle, this does not ask whether the joint still holds.
ry::GameObject* VehiclePart::GetParentControll() {
    BaseVehicleController* vehicle = vehicleController.Get();
    return vehicle ? &vehicle->gameObject() : nullptr;
}

BaseVehicleController* VehiclePart::AttachedVehicle() {
    return IsConnectedMainVehicle() ? vehicleController.Get() : nullptr;
}

// --- forwarding ------------------------------------------------------------------

void VehiclePart::Active() {
    // A loose piece ignores the switch, as does Deactive; there is no fallback to the object base
    // here.
    if (auto* v = AttachedVehicle()) v->Active();
}

void VehiclePart::Deactive() {
    if (auto* v = AttachedVehicle()) v->Deactive();
}

void VehiclePart::Flip() {
    if (auto* v = AttachedVehicle())
        v->Flip();
    else
        BaseObjectController::Flip();
}

void VehiclePart::Pin(bool isPin) {
    if (auto* v = AttachedVehicle())
        v->Pin(isPin);
    else
        BaseObjectController::Pin(isPin);
}

void VehiclePart::ChangeGravity(float gravityScale) {
    if (auto* v = AttachedVehicle())
        v->ChangeGravity(gravityScale);
    else
        BaseObjectController::ChangeGravity(gravityScale);
}

void VehiclePart::CameraFollow(bool isFollow) {
    if (auto* v = AttachedVehicle())
        v->CameraFollow(isFollow);
    else
        BaseObjectController::CameraFollow(isFollow);
}

CategoryItemType VehiclePart::GetCategoryItem() {
    if (auto* v = AttachedVehicle()) return v->GetCategoryItem();
    return BaseObjectController::GetCategoryItem();
}

void VehiclePart::ShowHighLight(ry::Color colorOverlay) {
    if (auto* v = AttachedVehicle())
        v->ShowHighLight(colorOverlay);
    else
        BaseObjectController::ShowHighLight(colorOverlay);
}

void VehiclePart::HideHighLight() {
    if (auto* v = AttachedVehicle())
        v->HideHighLight();
    else
        BaseObjectController::HideHighLight();
}

void VehiclePart::Resize(float _scale) {
    // On the vehicle the vehicle's scale sizes the piece; only its mass follows.
    if (AttachedVehicle()) {
        // A mirrored scale is negative, and ChangeMass ignores factors of 0 or less, so the sign
        // is dropped: -1.5 gives 1.5 times the base mass.
        ChangeMass(std::fabs(_scale));
        return;
    }
    BaseObjectController::Resize(_scale);
}

// --- falling off ---------------------------------------------------------------------

void VehiclePart::OnJointBreak(ry::Joint& joint) {
    // Other joints on the piece (a pin, a rope the player tied) break as they like.
    if (isBreaked || &joint != jointConnectOtherPart.Get()) return;
    BreakOff();
}

void VehiclePart::BreakOff() {
    // Set before the vehicle is told, so that any call coming back from BreakPart already finds
    // the piece loose and is not forwarded to the vehicle again.
    isBreaked = true;
    if (connectCollider && connectCollider.Get() != breakCollider.Get()) connectCollider->SetEnabled(false);
    if (breakCollider) breakCollider->SetEnabled(true);
    if (BaseVehicleController* vehicle = vehicleController.Get()) vehicle->BreakPart(*this);
    gameObject().SetParent(nullptr, true);
    BaseObjectController::HideHighLight();
    // Loose, the piece is the player's like any placed item: Clear, Undo and
    // leaving the map take it away with the rest.
    if (auto& add = ItemStandIns::Get().addObjectToList) add(gameObject());
}

// Only the joint is required. The colliders may be left out, since Awake and BreakOff check each
// one before using it.
void VehiclePart::ReadFields(ry::FieldReader& f, VehiclePart& c) {
    BaseObjectController::ReadFields(f, c);
    BaseMaterialObject::ReadMassAndMaterial(f, c.fixedMass, c.materialType, MaterialType::Metal);
    if (f.Has("jointConnectOtherPart"))
        f.Ref("jointConnectOtherPart", c.jointConnectOtherPart);
    else
        f.Error("jointConnectOtherPart", "a vehicle part needs the joint that holds it on");
    if (f.Has("connectCollider")) f.Ref("connectCollider", c.connectCollider);
    if (f.Has("breakCollider")) f.Ref("breakCollider", c.breakCollider);
}

}  // namespace game
