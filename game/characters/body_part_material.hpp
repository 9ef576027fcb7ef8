#pragma once
// What the four body materials share: a hit passed on to the human's health,
// a bump judged by its impulse, a saw cut, a wound painted with the material's
// stroke, and fire that takes the part and then its neighbours. The numbers
// come from the material's row of the body-material table; each material
// overrides only what it does differently (the tomato bleeds, freezes and burns
// to the bone, plastic melts, wood chars, metal does not burn at all).

#include "engine/core/ref.hpp"
#include "engine/core/routine.hpp"
#include "game/characters/base_body_part_controller.hpp"
#include "game/characters/body_material_family.hpp"
#include "game/core/enums/sound_id.hpp"

namespace game {

class BodyPartMaterial : public BaseBodyPartController {
public:
    // The part, then (unless live armour took the hit) the human's health.
    void TakeDamage(float _damage, ry::Vec2 _posTrigger, SourceTakeDamage sourceTakeDamage) override;
    // A wound in the material's stroke.
    void BleedingEffect(ry::Vec2 _posTrigger, int radiusEffect, float hardness) override;
    // The worn armour loses its cut value, or else the part its health; the
    // cut is painted either way. A cut reaches the human only by breaking the joint.
    void SawTrigger(ry::Vec2 posTrigger, ry::Object* source) override;
    // Sets the part alight (the human dies as the fire takes hold) and passes
    // the fire on to every neighbour still joined to it, except `source`, a
    // moment later. Nothing for a part already burning or a material that
    // does not burn.
    void StartBurn(BaseBodyPartController* source) override;
    // A finger holding any part carries the whole human.
    void HoldObject() override;
    void DropObject() override;

    const BodyMaterialFamily& Family() const;
    bool IsBurning() const { return isBurning; }
    bool IsFrozen() const { return isFreeze; }

    // Seconds between a part catching fire or frost and its neighbours catching it.
    static constexpr float kBurnSpreadDelay = 0.2f;
    static constexpr float kFreezeSpreadDelay = 0.15f;
    // Health a part loses as the fire catches.
    static constexpr float kBurnCatchDamage = 10.0f;
    // How long a human set down must stand before bumps hurt it.
    static constexpr float kSettleSeconds = 0.5f;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnCollisionEnter(const ry::Collision& collision) override;
    void OnJointBreak(ry::Joint& joint) override;

    // Set by each material before the base creation reads its data rows.
    explicit BodyPartMaterial(CharacterType material) : material_(material) {}

    // The material's own reaction to fire: show its effect and start its burn
    // routine. Called once per fire, after `isBurning` is set.
    virtual void Ignite() = 0;
    // The sound of a hard bump on this material.
    virtual SoundID HitSound() const = 0;
    // Whether a hit on this part kills the human outright (tomato, most parts).
    virtual bool HitKills() const { return false; }

    // True while `other` is alive and one of the two still hangs on the other
    // by its hinge: fire and frost pass only between parts still joined.
    bool StillJoinedTo(const BaseBodyPartController& other) const;
    // After `delay` seconds of game time, calls `pass(neighbour, this)` for
    // every neighbour still joined then, except `source`.
    using PassOn = void (*)(BaseBodyPartController& neighbour, BaseBodyPartController& from);
    void SpreadLater(float delay, BaseBodyPartController* source, PassOn pass);
    void PlaySound(SoundID sound) const;
    // Shows the fire child at its full size.
    void ShowFire();
    // Shrinks the fire to nothing over half a second, then hides it.
    void PutOutFire();
    void KillHuman();

    // The routine of a burning part: the human dies as it starts.
    ry::RoutineHandle corouBurn;
    ry::Ref<ry::GameObject> goFireEffect;

private:
    // The drop from the placing or dragging finger is part of setting the
    // human down: after each release, bumps do no harm until the human has
    // stood (or died) and had kSettleSeconds to find its feet. Knocked over
    // or hit by a flying item after that, it is hurt as usual.
    ry::Routine SettleRoutine();
    bool HumanHasLanded() const;
    // The head's part: it keeps what concerns the whole human.
    BodyPartMaterial* RootPart() const;
    ry::Routine SpreadRoutine(float delay, ry::Ref<BaseBodyPartController> source, PassOn pass);

    CharacterType material_;
    bool landed_ = false;
    bool fingerHolds_ = false;
};

}  // namespace game
