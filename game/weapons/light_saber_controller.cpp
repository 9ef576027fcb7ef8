/*
 * Switching on shows the blade child and grows its y scale from 0 to 1; switching off hides it and
 * drops every joint. The child's own active flag tells whether the blade is out, and both switches
 * test it before changing anything on the child. While the blade touches something, the contact
 * handler hurts it, burns it and, if it can be pierced, skewers it.
 */
#include "game/weapons/light_saber_controller.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/collision.hpp"
#include "engine/resources/component_registry.hpp"
#include "engine/tween/tween_system.hpp"
#include "game/objects/i_effect_human.hpp"
#include "game/objects/i_general_object.hpp"

namespace game {

void LightSaberController::Awake() {
    SkeweringBlade::Awake();
    trBlade = gameObject().FindRecursive("light_blade");
    if (!trBlade) ry::LogError("light saber \"" + gameObject().name() + "\" has no \"light_blade\": it cannot cut");
    // Starts switched off whatever state the template left the blade in, so the first Active grows
    // it from nothing.
    Deactive();
}

void LightSaberController::OnDisable() {
    Deactive();
    SkeweringBlade::OnDisable();
}

bool LightSaberController::IsBladeOn() const { return trBlade && trBlade->activeSelf(); }

void LightSaberController::Active() {
    // A repeated Active while the blade is out neither restarts the growth nor replays the sound.
    if (trBlade && !trBlade->activeSelf()) {
        trBlade->SetActive(true);
        trBlade->SetLocalScale({1, 0});
        grow_.Kill();
        grow_ = ry::Tweens::Of(scene())
                    .ScaleAxis(trBlade.Get(), ry::TweenAxis::Y, 1.0f, bladeGrowSeconds)
                    .SetEase(ry::Ease::Linear);
        if (soundActive) soundActive->Play();
    }
    dictStatusActions[ActionObjectType::Active] = true;
}

void LightSaberController::Deactive() {
    dictStatusActions[ActionObjectType::Active] = false;
    ResetConnectJoint();
    // A growth still under way is stopped, so it does not go on scaling a hidden blade.
    grow_.Kill();
    grow_ = {};
    if (trBlade && trBlade->activeSelf()) trBlade->SetActive(false);
}

void LightSaberController::OnCollisionEnter(const ry::Collision& collision) {
    if (!IsBladeContact(collision) || !collision.otherGameObject) return;
    ry::GameObject& target = *collision.otherGameObject;
    // Contacts with the saber's own children are ignored, so it does not burn or skewer its own
    // parts.
    if (target.IsChildOf(gameObject())) return;

    const ry::Vec2 point = HitPoint(collision);
    DealHit(target, damage, point, {5, 0.6f});
    if (IEffectHuman* flesh = FleshOf(target)) flesh->StartBurn(nullptr);
    IGeneralObject* general = target.GetComponent<IGeneralObject>();
    if (!general) return;
    // Burning comes before the pierce test, so objects that cannot be skewered still catch fire.
    general->StartBurn();
    if (general->IsCanPierce() && collision.otherRigidbody && CanSkewer(target))
        Skewer(target, *collision.otherRigidbody, point);
}

void LightSaberController::ReadFields(ry::FieldReader& f, LightSaberController& c) {
    SkeweringBlade::ReadFields(f, c);
    f.Ref("soundActive", c.soundActive);
    c.bladeGrowSeconds = f.Float("bladeGrowSeconds", c.bladeGrowSeconds);
}

}  // namespace game
