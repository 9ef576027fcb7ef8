/*
 * Switches an engine on and off by setting the force of a ConstantForce component, with the flame
 * and the sound changed in the same call. Awake finds or creates what the switch needs and reads
 * the thrust, so it has to come before the first Active.
 */
#include "game/mechanics/jetpack_controller.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/constant_force.hpp"
#include "engine/resources/component_registry.hpp"
#include "game/mechanics/mechanism_para.hpp"

namespace game {

namespace {
// A thrust that lifts the jetpack itself and a little more, for rows without one.
constexpr float kFallbackThrust = 150.0f;
}  // namespace

void JetpackController::ReadFields(ry::FieldReader& f, JetpackController& c) { BaseMechanicObject::ReadFields(f, c); }

void JetpackController::Awake() {
    BaseMechanicObject::Awake();
    engineEffect = gameObject().FindRecursive("engineEffect");
    if (engineEffect)
        engineEffect->SetActive(false);
    else
        ry::LogError("jetpack \"" + gameObject().name() + "\": the template has no \"engineEffect\"; it flies unseen");
    constantForce_ = gameObject().GetComponent<ry::ConstantForce>();
    // A template without the component gets one here, so the thrust does not depend on it.
    if (!constantForce_) constantForce_ = gameObject().AddComponent<ry::ConstantForce>();
    // Set before the row is read, so an item without a row still has a thrust.
    forceEngine = kFallbackThrust;
    if (auto row = ReadDataRow())
        forceEngine = ReadMechanismPara(row->para1, "para1 (thrust)", kFallbackThrust, gameObject(), objectID);
}

void JetpackController::Active() {
    dictStatusActions[ActionObjectType::Active] = true;
    thrusting_ = true;
    if (constantForce_) constantForce_->relativeForce = {0, forceEngine};
    if (engineEffect) engineEffect->SetActive(true);
    // Checked first so that a repeated Active does not start the sound over.
    if (auto* roar = gameObject().GetComponent<ry::AudioSource>(); roar && !roar->IsPlaying()) roar->Play();
}

void JetpackController::Deactive() {
    dictStatusActions[ActionObjectType::Active] = false;
    thrusting_ = false;
    // The component stays and only its force goes to zero, ready for the next Active.
    if (constantForce_) constantForce_->relativeForce = {0, 0};
    if (engineEffect) engineEffect->SetActive(false);
    if (auto* roar = gameObject().GetComponent<ry::AudioSource>()) roar->Stop();
}

}  // namespace game
