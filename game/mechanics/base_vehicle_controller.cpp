/*
 * Drives a main body with a constant force and passes the player's actions on to the attached
 * parts. Awake records the parts and their places, the engine force, the starting scale and the
 * friction torques as built; Resize works from these stored values, so repeated resizing does not
 * compound. The engine is switched through ApplyEngineForce and StopEngine, which the action
 * methods call after updating the parts. Once isBreaked is set, ApplyEngineForce does nothing,
 * though the remaining parts still receive their commands.
 */
#include "game/mechanics/base_vehicle_controller.hpp"

#include <cmath>
#include <string>

#include "engine/audio/audio_source.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/constant_force.hpp"
#include "engine/physics/joints.hpp"
#include "game/mechanics/vehicle_data.hpp"
#include "game/mechanics/vehicle_part.hpp"

namespace game {

namespace {

std::string Describe(const ry::GameObject& go) { return "vehicle \"" + go.name() + "\""; }

}  // namespace

// --- creation --------------------------------------------------------------------------

void BaseVehicleController::Awake() {
    BaseObjectController::Awake();
    CollectParts();
    ReadEngineForce();
    initScaleObject = std::fabs(gameObject().localScale().x);
    // Resize and ScaleFrictionTorques divide by this, so 0 or NaN is replaced by 1.
    if (!(initScaleObject > 0)) initScaleObject = 1.0f;
    constanceForce2D = gameObject().GetComponent<ry::ConstantForce>();
    if (!constanceForce2D) {
        ry::LogError(Describe(gameObject()) + ": the template has no ConstantForce on the main body; it cannot drive");
    } else {
        // A force left in the template would push the vehicle at once; it has to wait for Active.
        constanceForce2D->relativeForce = {0, 0};
    }
    CollectFrictionTorques();
    if (ry::GameObject* sound = gameObject().FindRecursive("engineSound"))
        soundEngine_ = sound->GetComponent<ry::AudioSource>();
}

void BaseVehicleController::OnDestroy() {
    tweenStartActive.Kill();
    BaseObjectController::OnDestroy();
}

void BaseVehicleController::CollectParts() {
    for (VehiclePart* part : gameObject().GetComponentsInChildren<VehiclePart>(true)) {
        part->SetParaObject(this, -1);
        parts.emplace_back(part);
        // BreakPart erases from parts but not from this list, so Resize has to check each entry
        // before using it.
        defLocalPosPart.emplace_back(part, part->gameObject().localPosition());
    }
}

void BaseVehicleController::ReadEngineForce() {
    defForceActive = 0.0f;
    // Without a usable row the vehicle rolls but has no engine.
    if (auto row = ReadDataRow())
        defForceActive = ReadVehiclePara(row->para1, "para1", 0.0f, {0.0f, 1e7f, false}, gameObject(), objectID);
    // Resize changes forceActive only; defForceActive stays as the base it calculates from.
    forceActive = defForceActive;
}

void BaseVehicleController::CollectFrictionTorques() {
    for (ry::FrictionJoint* j : gameObject().GetComponentsInChildren<ry::FrictionJoint>(true))
        dictTorqueFrictionChild.emplace_back(j, j->maxTorque());
    // Wheels with the motor off are left out, because ScaleFrictionTorques passes true to SetMotor
    // and would switch them on.
    for (ry::WheelJoint* j : gameObject().GetComponentsInChildren<ry::WheelJoint>(true))
        if (j->useMotor()) dictTorqueWheelMotor.emplace_back(j, j->maxMotorTorque());
}

// Builds a fresh list without dead references, so a part leaving the parts member does not disturb
// a caller's loop.
std::vector<VehiclePart*> BaseVehicleController::Parts() const {
    std::vector<VehiclePart*> out;
    for (const auto& p : parts)
        if (p) out.push_back(p.Get());
    return out;
}

// --- engine ------------------------------------------------------------------------------

void BaseVehicleController::ApplyEngineForce() {
    if (isBreaked || !constanceForce2D) return;
    tweenStartActive.Kill();
    // The force acts in the body's own axes, which a negative x scale does not turn round, so the
    // sign is applied here: 50 becomes -50 when mirrored.
    const float facing = gameObject().localScale().x < 0 ? -1.0f : 1.0f;
    constanceForce2D->relativeForce = {forceActive * facing, 0};
    // The IsPlaying test keeps a running hum from starting over when Flip or Resize applies the
    // force again.
    if (soundEngine_ && forceActive > 0 && !soundEngine_->IsPlaying()) soundEngine_->Play();
}

// Leaves forceActive alone, so the next Active pushes as hard as before.
void BaseVehicleController::StopEngine() {
    tweenStartActive.Kill();
    if (constanceForce2D) constanceForce2D->relativeForce = {0, 0};
    if (soundEngine_) soundEngine_->Stop();
}

void BaseVehicleController::Active() {
    dictStatusActions[ActionObjectType::Active] = true;
    for (VehiclePart* part : Parts()) part->SetStateAction(ActionObjectType::Active, true);
    ApplyEngineForce();
}

void BaseVehicleController::Deactive() {
    dictStatusActions[ActionObjectType::Active] = false;
    for (VehiclePart* part : Parts()) part->SetStateAction(ActionObjectType::Active, false);
    StopEngine();
}

void BaseVehicleController::Flip() {
    BaseObjectController::Flip();
    // Order matters: ApplyEngineForce takes its direction from the scale as the base flip left it.
    if (IsActiveNow()) ApplyEngineForce();
}

void BaseVehicleController::Pin(bool isPin) {
    BaseObjectController::Pin(isPin);
    for (VehiclePart* part : Parts()) part->SetStateAction(ActionObjectType::Freeze, isPin);
}

void BaseVehicleController::ChangeGravity(float gravityScale) {
    BaseObjectController::ChangeGravity(gravityScale);
    for (VehiclePart* part : Parts()) part->BaseChangeGravity(gravityScale);
}

void BaseVehicleController::ShowHighLight(ry::Color colorOverlay) {
    BaseObjectController::ShowHighLight(colorOverlay);
    for (VehiclePart* part : Parts()) part->BaseShowHightLight(colorOverlay);
}

void BaseVehicleController::HideHighLight() {
    BaseObjectController::HideHighLight();
    for (VehiclePart* part : Parts()) part->BaseHideHightLight();
}

void BaseVehicleController::Clear() {
    BaseObjectController::Clear();
    for (VehiclePart* part : Parts()) part->Clear();
    StopEngine();
}

void BaseVehicleController::TurnOffGravityAllPart() {
    TurnOffGravityScale();
    for (VehiclePart* part : Parts()) part->BaseTurnOffGravity();
}

void BaseVehicleController::TurnOnGravityAllPart() {
    TurnOnGravityScale();
    for (VehiclePart* part : Parts()) part->BaseTurnOnGravity();
}

// --- size ----------------------------------------------------------------------------------

void BaseVehicleController::Resize(float _scale) {
    BaseObjectController::Resize(_scale);
    // Read after the base call, to get the new scale. With initScaleObject 1 and defForceActive
    // 100, y = 0.5 makes forceActive 150; at y = 1 the branch is skipped and 150 stays.
    const float y = gameObject().localScale().y;
    // A smaller vehicle gets a stronger engine; growing back keeps it.
    if (y < initScaleObject) forceActive = defForceActive * (1 + (initScaleObject - y) / initScaleObject);
    // A new forceActive does not reach the ConstantForce by itself; a running engine needs it
    // applied again.
    if (IsActiveNow()) ApplyEngineForce();
    if (y < initScaleObject) ScaleFrictionTorques(y);
    // The joints pulled the parts about while the vehicle changed size; each
    // goes back to its place on the vehicle.
    const float percent = std::fabs(_scale) / initScaleObject;
    for (auto& [part, local] : defLocalPosPart) {
        // Parts that came off are still listed here; without this check a loose one would be moved
        // back to its place on the vehicle.
        if (!part || !part->IsConnectedMainVehicle()) continue;
        part->gameObject().SetLocalPosition(local);
        // percent is relative to the built size: _scale 0.5 on a vehicle built at 2 gives 0.25.
        part->ChangeMass(percent);
    }
}

// Scales from the recorded torque, not the joint's present one: a torque of 20 at half the built
// size is 10 however often this runs.
void BaseVehicleController::ScaleFrictionTorques(float y) {
    for (auto& [joint, torque] : dictTorqueFrictionChild)
        if (joint) joint->SetMaxTorque(y * torque / initScaleObject);
    // The motor keeps its speed; only its torque limit changes.
    for (auto& [joint, torque] : dictTorqueWheelMotor)
        if (joint) joint->SetMotor(true, joint->motorSpeed(), y * torque / initScaleObject);
}

// --- parts ---------------------------------------------------------------------------------

void BaseVehicleController::BreakPart(VehiclePart& part) {
    // Runs before the early return, so parts lost after the first also leave the list. Dead
    // references are dropped in the same pass.
    std::erase_if(parts, [&part](const ry::Ref<VehiclePart>& p) { return !p || p.Get() == &part; });
    if (isBreaked) return;
    isBreaked = true;
    StopEngine();
}

}  // namespace game
