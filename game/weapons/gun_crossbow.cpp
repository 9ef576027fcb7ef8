/*
 * Auto-fire is one endlessly looping tween that calls the inherited Active every kAutoFirePeriod
 * seconds, from HoldActive until StopHoldActive or destruction kills it.
 */
#include "game/weapons/gun_crossbow.hpp"

#include "engine/tween/tween_system.hpp"
#include "game/weapons/gun_second_grip.hpp"

namespace game {

void CrossbowController::HoldActive() {
    // A repeated HoldActive replaces the running timer, so two loops never shoot side by side.
    tweenAutoFire_.Kill();
    tweenAutoFire_ = ry::Tweens::Of(scene())
                         .DelayedCall(kAutoFirePeriod, [this] { Active(); }, this)
                         .SetEase(ry::Ease::Linear)
                         .SetLoops(-1);
}

void CrossbowController::StopHoldActive() {
    tweenAutoFire_.Kill();
    tweenAutoFire_ = {};
}

ry::Vec2 CrossbowController::GetOffsetPoint2Connected() { return SecondHandGrip(gameObject()); }

void CrossbowController::OnDestroy() {
    tweenAutoFire_.Kill();
    BowController::OnDestroy();
}

}  // namespace game
