#pragma once
// A part of the tomato human: soft flesh that bleeds yellow juice and leaves
// splats, bruises under a deadly blow, burns through four colours down to its
// bone, freezes under a sheet of ice that stiffens and weakens its joint, and
// takes the four syringes. A hit anywhere but an arm or a hand kills it, and
// so does any limb it loses.

#include "engine/core/ref.hpp"
#include "engine/core/routine.hpp"
#include "game/characters/blood_splats.hpp"
#include "game/characters/body_part_material.hpp"

namespace ry {
class FrictionJoint;
class SpriteRenderer;
}  // namespace ry

namespace game {

class BodyPartTomato : public BodyPartMaterial {
public:
    BodyPartTomato() : BodyPartMaterial(CharacterType::Tomato) {}

    // A frozen part hurt stays at its frozen share of the new strength.
    void TakeDamage(float _damage, ry::Vec2 _posTrigger, SourceTakeDamage sourceTakeDamage) override;
    void SawTrigger(ry::Vec2 posTrigger, ry::Object* source) override;
    void ApplyEffectToTexture(ry::Vec2 _posTrigger, ry::Color32 _colorEffect, int radiusEffect,
                              float hardness) override;
    // No juice under live armour; a splat unless the part is frozen.
    void BleedingEffect(ry::Vec2 _posTrigger, int radiusEffect, float hardness) override;
    void StopBurn() override;
    void Freeze(BaseBodyPartController* source) override;
    void UnFreeze() override;
    bool IsCanPierce() override;
    void InjectAcid(ry::Vec2 posInject) override { InjectAcidAt(posInject); }
    void InjectDead(ry::Vec2 posInject) override { InjectDeadAt(posInject); }
    void InjectZombie(ry::Vec2 posInject) override { InjectZombieAt(posInject); }
    void InjectRevive(ry::Vec2 posInject) override { InjectReviveAt(posInject); }
    void OnRevivePartDone() override;

    // A juice splat stuck on the part at a world point (none on a part with
    // nothing left of it).
    void SpawnBloodEffectAtPos(ry::Vec2 pos) override;
    const BloodSplats& Splats() const { return poolBloods; }
    ry::SpriteRenderer* Bone() const { return spriteBone.Get(); }
    ry::GameObject* Ice() const { return spriteFreeze.Get(); }
    ry::FrictionJoint* FreezeJoint() const { return frictionJointFreeze.Get(); }

    // Frost at this share of a healthy joint's strength: a frozen limb snaps easily.
    static constexpr float kFrozenJointStrength = 0.5f;
    static constexpr float kIceInSeconds = 0.6f;
    static constexpr float kIceOutSeconds = 0.5f;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnJointBreak(ry::Joint& joint) override;
    void Ignite() override;
    SoundID HitSound() const override { return SoundID::FleshHit; }
    bool HitKills() const override;

private:
    ry::Routine BurnRoutine();
    ry::Routine ReleaseSplatsRoutine();
    void BuildIce();
    // The ice keeps the shape of what is left of the flesh.
    void ApplyEffectToFreezeTexture();
    void SetJointStrength(float share);

    BloodSplats poolBloods;
    ry::Ref<ry::SpriteRenderer> spriteBone;
    ry::Ref<ry::GameObject> spriteFreeze;
    ry::Ref<ry::SpriteRenderer> iceRenderer_;
    ry::Ref<ry::FrictionJoint> frictionJointFreeze;
};

}  // namespace game
