#pragma once
// A piece of a vehicle held on by a joint: a wheel, a door, a gun turret.
// While its joint holds, whatever is done to it (switching on, mirroring,
// pinning, gravity, highlight) is done to the whole vehicle, so touching a
// wheel means the vehicle. When that joint breaks the piece falls off for good:
// it swaps to its loose collider, leaves the vehicle, kills the vehicle's
// engine and becomes an item of its own in the sandbox.

#include "engine/core/ref.hpp"
#include "game/objects/base_object_controller.hpp"
#include "game/objects/i_vehicle_part.hpp"

namespace ry {
class Collider;
class Joint;
}  // namespace ry

namespace game {

class BaseVehicleController;

class VehiclePart : public BaseObjectController, public IVehiclePart {
public:
    // The owning vehicle; a mass above 0 becomes the piece's base mass.
    void SetParaObject(BaseVehicleController* vehicle, float newMass);
    // Mass := base mass × percentChange (the vehicle's resize).
    void ChangeMass(float percentChange);
    void SetStateAction(ActionObjectType action, bool on) { dictStatusActions[action] = on; }
    // The object-base versions, for the vehicle to reach every piece without
    // being called back.
    void BaseShowHightLight(ry::Color colour) { BaseObjectController::ShowHighLight(colour); }
    void BaseHideHightLight() { BaseObjectController::HideHighLight(); }
    void BaseChangeGravity(float gravityScale) { BaseObjectController::ChangeGravity(gravityScale); }
    void BaseTurnOffGravity() { BaseObjectController::TurnOffGravityScale(); }
    void BaseTurnOnGravity() { BaseObjectController::TurnOnGravityScale(); }

    // --- IVehiclePart -------------------------------------------------------------
    bool IsConnectedMainVehicle() override;
    ry::GameObject* GetParentControll() override;

    // --- forwarded to the vehicle while attached ------------------------------------
    void Active() override;
    void Deactive() override;
    void Flip() override;
    void Pin(bool isPin) override;
    void ChangeGravity(float gravityScale) override;
    void CameraFollow(bool isFollow) override;
    CategoryItemType GetCategoryItem() override;
    void ShowHighLight(ry::Color colorOverlay) override;
    void HideHighLight() override;
    void Resize(float _scale) override;
    MaterialType GetMaterialObject() override { return materialType; }

    bool IsBreaked() const { return isBreaked; }
    float BaseMass() const { return baseMass_; }
    BaseVehicleController* Vehicle() const { return vehicleController.Get(); }

    // Template fields: objectID, materialType, fixedMass, jointConnectOtherPart,
    // connectCollider, breakCollider.
    static void ReadFields(ry::FieldReader& f, VehiclePart& c);

    MaterialType materialType = MaterialType::Metal;
    ry::Ref<ry::Collider> connectCollider;
    ry::Ref<ry::Collider> breakCollider;
    ry::Ref<ry::Joint> jointConnectOtherPart;
    float fixedMass = 0.0f;

protected:
    void Awake() override;
    void OnJointBreak(ry::Joint& joint) override;

private:
    // The vehicle, while this piece is still on it.
    BaseVehicleController* AttachedVehicle();
    void BreakOff();
    void ApplyBaseMass();

    ry::Ref<BaseVehicleController> vehicleController;
    bool isBreaked = false;
    float baseMass_ = 0.0f;
};

}  // namespace game
