/*
 * Turns a hard step on the button into the same Active() call a player can make, which lowers the
 * button and starts a short fuse.
 */
#include "game/explosives/land_mine_controller.hpp"

#include "engine/core/game_object.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/collision.hpp"
#include "engine/resources/component_registry.hpp"

namespace game {

void LandMineController::Awake() {
    BaseExplosiveObject::Awake();
    // Read once, before a press can move the button, so that OnEnable() has the rest height to go
    // back to.
    if (buttonActive) defLocalPosYButton = buttonActive->localPosition().y;
}

void LandMineController::OnEnable() {
    BaseExplosiveObject::OnEnable();
    MoveButton(defLocalPosYButton);
}

void LandMineController::OnCollisionEnter(const ry::Collision& collision) {
    if (!colliderButton || collision.collider != colliderButton.Get()) return;
    // Going through Active() means further steps during the fuse are ignored instead of restarting
    // it. An impulse of exactly the threshold is still a soft touch.
    if (collision.TotalImpulse().Length() > triggerImpulse) Active();
}

void LandMineController::Active() {
    if (isActived) return;
    MoveButton(targetLocalPosYButtonActive);
    StartFuse(delaySeconds);
    isActived = true;
}

void LandMineController::MoveButton(float localY) {
    // Sets x to 0 as well, so the button has to be centred on the mine in its template.
    if (buttonActive) buttonActive->SetLocalPosition({0, localY});
}

void LandMineController::ReadFields(ry::FieldReader& f, LandMineController& c) {
    BaseObjectController::ReadFields(f, c);
    f.Ref("buttonActive", c.buttonActive);
    f.Ref("colliderButton", c.colliderButton);
    // The template key differs from the member's name.
    c.targetLocalPosYButtonActive = f.Float("pressedButtonY", c.targetLocalPosYButtonActive);
    c.delaySeconds = f.Float("delaySeconds", c.delaySeconds);
    c.triggerImpulse = f.Float("triggerImpulse", c.triggerImpulse);
}

}  // namespace game
