/*
 * Turns particle hits into burning. Awake finds the emitter, remembers its collision mask and
 * subscribes OnFlamesHit to its hits; Active and Deactive only switch the flame object and the
 * sound. HumanPickup and HumanDrop swap the mask, which decides what the flames can report as hit.
 */
#include "game/weapons/flame_thrower.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/render/particles_emitter.hpp"
#include "game/core/config/layermask_config.hpp"
#include "game/objects/i_effect_human.hpp"
#include "game/objects/i_general_object.hpp"
#include "game/objects/item_of_collider.hpp"
#include "game/weapons/gun_second_grip.hpp"

namespace game {

namespace {

// Built from the named layers only, so bits of unnamed layers stay clear. If no name has the given
// layer, the result holds every named one.
uint32_t AllLayersBut(int layer) {
    uint32_t mask = 0;
    for (std::string_view name : LayermaskConfig::AllLayerNames)
        if (LayermaskConfig::LayerOf(name) != layer) mask |= LayermaskConfig::MaskOf(name);
    return mask;
}

// The two checks are independent: an object that is both flesh and item gets both calls.
void SetAlight(ry::GameObject& target) {
    if (auto* flesh = target.GetComponent<IEffectHuman>()) flesh->StartBurn(nullptr);
    if (IGeneralObject* item = ItemOf(target)) item->StartBurn();
}

}  // namespace

void FlameThrower::Awake() {
    BaseObjectController::Awake();
    soundActive = gameObject().GetComponent<ry::AudioSource>();
    fireParticle = gameObject().FindRecursive("fireParticle");
    if (fireParticle) flames_ = fireParticle->GetComponent<ry::ParticleEmitter>();
    if (!flames_) {
        ry::LogError("flamethrower \"" + gameObject().name() +
                     "\": the template has no \"fireParticle\" emitter; it shoots no flames");
        return;
    }
    templateMask_ = flames_->settings.collisionMask;
    // The callback captures this, so OnDestroy has to remove it by the token kept here.
    hitToken_ = flames_->onParticleHit.Add(
        [this](ry::GameObject& other, std::span<const ry::ParticleCollisionEvent> events) {
            OnFlamesHit(other, events);
        });
}

// Runs at each enable, so a gun disabled while firing comes back shut.
void FlameThrower::OnEnable() {
    if (fireParticle) fireParticle->SetActive(false);
    dictStatusActions[ActionObjectType::Active] = false;
}

void FlameThrower::OnDestroy() {
    if (flames_) flames_->onParticleHit.Remove(hitToken_);
    BaseObjectController::OnDestroy();
}

void FlameThrower::Active() {
    BaseObjectController::Active();
    if (fireParticle) fireParticle->SetActive(true);
    dictStatusActions[ActionObjectType::Active] = true;
    if (soundActive && !soundActive->IsPlaying()) soundActive->Play();
}

void FlameThrower::Deactive() {
    BaseObjectController::Deactive();
    if (fireParticle) fireParticle->SetActive(false);
    dictStatusActions[ActionObjectType::Active] = false;
    if (soundActive) soundActive->Stop();
}

void FlameThrower::HumanPickup(int layerHuman, HumanController* humanScript) {
    BaseObjectController::HumanPickup(layerHuman, humanScript);
    // Replaces the template's mask instead of narrowing it: while held, the flames also touch
    // named layers the template left out.
    SetFlameMask(AllLayersBut(layerHuman));
}

void FlameThrower::HumanDrop() {
    BaseObjectController::HumanDrop();
    SetFlameMask(templateMask_);
}

void FlameThrower::SetFlameMask(uint32_t mask) {
    if (flames_) flames_->SetCollisionLayerMask(mask);
}

uint32_t FlameThrower::FlameMask() const { return flames_ ? flames_->settings.collisionMask : 0; }

// The number of events does not matter: one or ten in a call set the target alight once.
void FlameThrower::OnFlamesHit(ry::GameObject& other, std::span<const ry::ParticleCollisionEvent> events) {
    if (events.empty() || other.IsBeingDestroyed() || !gameObject().activeInHierarchy()) return;
    SetAlight(other);
}

ry::Vec2 FlameThrower::GetOffsetPoint2Connected() { return SecondHandGrip(gameObject()); }

}  // namespace game
