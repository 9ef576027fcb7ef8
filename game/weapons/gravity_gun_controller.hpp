#pragma once
// The gravity gun: its shot grabs the first body it meets with a relative
// joint on the gun and switches that body's gravity off (a whole vehicle when
// it meets a vehicle or one of its attached parts), so the gun carries it
// weightless at the offset it had; Active again lets go and gives the gravity
// back. Flipping the gun carries the body to the other side.
//
// The hold also ends, gravity restored, when the gun is deleted or disabled
// or its joint goes, and it ends when the held body goes (an item deleted, or
// a body part whose human was deleted): the gun watches its target every frame
// rather than trusting a notification only items send.

#include "engine/core/ref.hpp"
#include "engine/core/event.hpp"
#include "engine/tween/tween_handle.hpp"
#include "game/weapons/gravity_bullet.hpp"
#include "game/weapons/two_hand_gun_controller.hpp"

namespace ry {
class RelativeJoint;
class RigidBody;
}  // namespace ry

namespace game {

class GravityGunController final : public TwoHandGunController, public IGravityBulletOwner {
public:
    GravityGunController() : TwoHandGunController(PrefabName::BulletGravityGun) {}

    void TriggerTarget(ry::RigidBody* _rigiTarget) override;
    void Active() override;
    void SpawnBullet() override;
    // No auto-fire: one press, one grab or one release.
    void HoldActive() override {}
    void StopHoldActive() override {}
    void Flip() override;
    void ForceSetScale(bool pivotXGreaterZero, bool pivotYGreaterZero) override;
    void OnTargetDestroy(ry::GameObject& gotarget);

    bool IsHolding() const;
    ry::RigidBody* HeldBody() const { return rigiTarget.Get(); }
    ry::RelativeJoint* Joint() const { return jointControllTarget.Get(); }
    ry::GameObject* HoldBeam() const { return holdBeam_.Get(); }

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnJointBreak(ry::Joint& joint) override;

private:
    // Lets go; with `restoreGravity` what was made weightless (if still
    // there) falls again.
    void Release(bool restoreGravity);
    void SetTargetGravity(bool on);
    void WatchTarget();
    // Stretches the beam ("holdBeam", one unit long) from the muzzle to the target.
    void DrawBeam();
    void Unsubscribe();

    ry::Ref<ry::RelativeJoint> jointControllTarget;
    ry::Ref<ry::RigidBody> rigiTarget;
    // What had its gravity switched off: the target's object, or a whole
    // vehicle (its object and every part under it).
    ry::Ref<ry::GameObject> weightless_;
    bool weightlessWhole_ = false;
    bool holding_ = false;
    ry::TweenHandle watch_;
    ry::Ref<ry::GameObject> holdBeam_;
    ry::Ref<ry::GameObject> subscribed_;
    ry::EventToken destroyToken_{};
};

}  // namespace game
