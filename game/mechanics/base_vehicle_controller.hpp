#pragma once
// A vehicle: a main body driven by a constant force in its own axes (the
// engine, para1 of the item row) and the parts held to it by joints. Switched
// on it drives the way it faces; mirrored it drives the other way; shrunk it
// gets a stronger engine and keeps it when grown back. Whatever the player
// does to the vehicle reaches every part. Losing a part kills the engine for
// good.

#include <utility>
#include <vector>

#include "engine/core/ref.hpp"
#include "engine/tween/tween_handle.hpp"
#include "game/objects/base_object_controller.hpp"

namespace ry {
class AudioSource;
class ConstantForce;
class FrictionJoint;
class WheelJoint;
}  // namespace ry

namespace game {

class VehiclePart;

class BaseVehicleController : public BaseObjectController {
public:
    MaterialType GetMaterialObject() override { return MaterialType::Metal; }

    void Active() override;
    void Deactive() override;
    void Flip() override;
    void Pin(bool isPin) override;
    void ChangeGravity(float gravityScale) override;
    void Resize(float _scale) override;
    void Clear() override;
    void ShowHighLight(ry::Color colorOverlay) override;
    void HideHighLight() override;
    // A part fell off: it leaves the list, and the first time the engine dies.
    virtual void BreakPart(VehiclePart& part);
    // The gravity gun's hold: gravity off (and on again) for the vehicle and every part.
    void TurnOffGravityAllPart();
    void TurnOnGravityAllPart();

    // --- for the sandbox and tests ------------------------------------------------------
    bool IsBreaked() const { return isBreaked; }
    float ForceActive() const { return forceActive; }
    float DefForceActive() const { return defForceActive; }
    float InitScaleObject() const { return initScaleObject; }
    ry::ConstantForce* Engine() const { return constanceForce2D.Get(); }
    // The parts still on the vehicle.
    std::vector<VehiclePart*> Parts() const;

    static void ReadFields(ry::FieldReader& f, BaseVehicleController& c) { BaseObjectController::ReadFields(f, c); }

protected:
    void Awake() override;
    void OnDestroy() override;
    // Pushes with forceActive the way the vehicle faces, unless it is broken.
    void ApplyEngineForce();
    void StopEngine();
    bool IsActiveNow() { return GetStateAction(ActionObjectType::Active); }

    std::vector<ry::Ref<VehiclePart>> parts;
    std::vector<std::pair<ry::Ref<VehiclePart>, ry::Vec2>> defLocalPosPart;
    ry::Ref<ry::ConstantForce> constanceForce2D;
    // The engine's hum ("engineSound"), playing while the engine pushes.
    ry::Ref<ry::AudioSource> soundEngine_;
    ry::TweenHandle tweenStartActive;
    bool isBreaked = false;
    float forceActive = 0.0f;
    float defForceActive = 0.0f;
    float initScaleObject = 1.0f;
    // Rolling resistance under the vehicle, as built: friction joints' torques
    // and the braking torques of wheel motors. A smaller vehicle brakes less.
    std::vector<std::pair<ry::Ref<ry::FrictionJoint>, float>> dictTorqueFrictionChild;
    std::vector<std::pair<ry::Ref<ry::WheelJoint>, float>> dictTorqueWheelMotor;

private:
    void ReadEngineForce();
    void CollectParts();
    void CollectFrictionTorques();
    void ScaleFrictionTorques(float y);
};

}  // namespace game
