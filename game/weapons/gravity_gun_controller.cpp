#include "game/weapons/gravity_gun_controller.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/joints.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/tween/tween_system.hpp"
#include "game/objects/base_object_controller.hpp"
#include "game/objects/i_general_object.hpp"
#include "game/objects/i_vehicle_part.hpp"

namespace game {

namespace {

// The vehicle an object belongs to: its own when it is an attached part of
// one, itself when parts hang under it; null for anything else.
ry::GameObject* VehicleOf(ry::GameObject& go) {
    if (auto* part = go.GetComponent<IVehiclePart>(); part && part->IsConnectedMainVehicle())
        return part->GetParentControll();
    for (IVehiclePart* part : go.GetComponentsInChildren<IVehiclePart>())
        if (part->IsConnectedMainVehicle() && part->GetParentControll() == &go) return &go;
    return nullptr;
}

// Deleted itself, or going with something it hangs under (a body part with its human).
bool Going(const ry::GameObject& go) {
    for (const ry::GameObject* at = &go; at; at = at->parent())
        if (at->IsBeingDestroyed()) return true;
    return false;
}

}  // namespace

void GravityGunController::Awake() {
    TwoHandGunController::Awake();
    jointControllTarget = gameObject().GetComponent<ry::RelativeJoint>();
    if (jointControllTarget)
        jointControllTarget->SetEnabled(false);
    else
        ry::LogError("gravity gun \"" + gameObject().name() + "\": the template has no RelativeJoint; it grabs nothing");
    // Without the beam it still carries, unseen.
    holdBeam_ = gameObject().FindRecursive("holdBeam");
    if (holdBeam_) holdBeam_->SetActive(false);
}

void GravityGunController::OnDisable() { Release(true); }

void GravityGunController::OnDestroy() {
    Release(true);
    TwoHandGunController::OnDestroy();
}

void GravityGunController::OnJointBreak(ry::Joint& joint) {
    if (&joint == jointControllTarget.Get()) Release(true);
}

bool GravityGunController::IsHolding() const { return holding_; }

void GravityGunController::Active() {
    if (!holding_) {
        TwoHandGunController::Active();
        return;
    }
    Release(true);
}

void GravityGunController::SpawnBullet() {
    if (holding_) return;
    TwoHandGunController::SpawnBullet();
    if (ry::GameObject* shot = bulletSpawnTemp.Get())
        if (auto* gravity = shot->GetComponent<BulletGravity>()) gravity->SetParentControll(this);
}

void GravityGunController::TriggerTarget(ry::RigidBody* _rigiTarget) {
    // The ground and pinned scenery are static bodies: there is nothing to carry.
    if (holding_ || !_rigiTarget || !jointControllTarget || _rigiTarget->bodyType() == ry::BodyType::Static) return;
    ry::GameObject& target = _rigiTarget->gameObject();
    rigiTarget = _rigiTarget;
    holding_ = true;
    dictStatusActions[ActionObjectType::Active] = true;
    // Where the target is now, in the gun's turned (unscaled) axes: it stays
    // there. A mirrored gun carries it on the side it is.
    ry::RelativeJoint& joint = *jointControllTarget;
    joint.SetAutoConfigureOffset(false);
    joint.SetLinearOffset(ry::Rotate(target.position() - gameObject().position(), -gameObject().rotation()));
    joint.SetAngularOffset(0);
    joint.SetConnectedBody(_rigiTarget);
    joint.SetEnabled(true);

    ry::GameObject* vehicle = VehicleOf(target);
    weightless_ = vehicle ? vehicle : &target;
    weightlessWhole_ = vehicle != nullptr;
    SetTargetGravity(false);

    if (auto* item = target.GetComponent<BaseObjectController>()) {
        subscribed_ = &target;
        destroyToken_ = item->onDestroyThis.Add([this](ry::GameObject& go) { OnTargetDestroy(go); });
    }
    watch_.Kill();
    watch_ = ry::Tweens::Of(scene()).DelayedCall(1, [] {}, this).SetLoops(-1).OnUpdate([this] { WatchTarget(); });
    if (holdBeam_) holdBeam_->SetActive(true);
    DrawBeam();
}

void GravityGunController::DrawBeam() {
    ry::GameObject* beam = holdBeam_.Get();
    ry::RigidBody* body = rigiTarget.Get();
    if (!beam || !body) return;
    const ry::Vec2 from = MuzzlePosition(), to = body->position();
    const ry::Vec2 d = to - from;
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    const float gunScale = std::max(std::fabs(gameObject().localScale().x), 1e-4f);
    beam->SetPosition(from + d * 0.5f);
    beam->SetRotation(std::atan2(d.y, d.x) * 180.0f / std::numbers::pi_v<float>);
    // The beam is symmetric, so a mirrored gun drawing it backwards looks the same.
    beam->SetLocalScale({length / gunScale, 1});
}

void GravityGunController::WatchTarget() {
    if (!holding_) return;
    // The joint went (deleted or broken): the target is let go, and falls.
    if (!jointControllTarget || !jointControllTarget->enabled()) {
        Release(true);
        return;
    }
    // The target went with its item or with its human; the rest of a vehicle
    // that lost the held part falls again.
    ry::RigidBody* body = rigiTarget.Get();
    if (!body || Going(body->gameObject())) {
        Release(true);
        return;
    }
    DrawBeam();
}

void GravityGunController::OnTargetDestroy(ry::GameObject&) {
    if (holding_) Release(true);
}

void GravityGunController::Release(bool restoreGravity) {
    if (!holding_) return;
    holding_ = false;
    dictStatusActions[ActionObjectType::Active] = false;
    watch_.Kill();
    watch_ = {};
    if (holdBeam_) holdBeam_->SetActive(false);
    Unsubscribe();
    if (jointControllTarget) {
        jointControllTarget->SetEnabled(false);
        jointControllTarget->SetConnectedBody(nullptr);
    }
    if (restoreGravity) SetTargetGravity(true);
    rigiTarget = nullptr;
    weightless_ = nullptr;
}

void GravityGunController::Unsubscribe() {
    if (ry::GameObject* go = subscribed_.Get())
        if (auto* item = go->GetComponent<BaseObjectController>()) item->onDestroyThis.Remove(destroyToken_);
    subscribed_ = nullptr;
}

void GravityGunController::SetTargetGravity(bool on) {
    ry::GameObject* root = weightless_.Get();
    if (!root || Going(*root)) return;
    auto apply = [on](IGeneralObject& o) { on ? o.TurnOnGravityScale() : o.TurnOffGravityScale(); };
    if (weightlessWhole_) {
        for (IGeneralObject* part : root->GetComponentsInChildren<IGeneralObject>()) apply(*part);
    } else if (auto* item = root->GetComponent<IGeneralObject>()) {
        apply(*item);
    }
}

void GravityGunController::Flip() {
    TwoHandGunController::Flip();
    if (holding_ && jointControllTarget) jointControllTarget->SetLinearOffset(-jointControllTarget->linearOffset());
}

void GravityGunController::ForceSetScale(bool pivotXGreaterZero, bool pivotYGreaterZero) {
    // Only a turn to face right carries the target over (the way ForceSetScale
    // is used: a gun handed to a human facing right).
    const bool turns = pivotXGreaterZero != (gameObject().localScale().x > 0);
    TwoHandGunController::ForceSetScale(pivotXGreaterZero, pivotYGreaterZero);
    if (turns && holding_ && jointControllTarget)
        jointControllTarget->SetLinearOffset(-jointControllTarget->linearOffset());
}

}  // namespace game
