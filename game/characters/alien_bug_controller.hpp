#pragma once
// The alien bug: a living creature made of one rigid body on six legs. A
// constant force walks it along the ground while a routine keeps turning it
// upright; it hunts the humans by leaping at them, and whatever body part it
// lands on bleeds. It starts hunting by itself the first time it touches
// anything after being placed. Any wound kills it (green blood, painted into
// its own copy of its art, and a few splats from the pool), and so does any
// bullet or blast; a blade's blow hurts it only through the wound it leaves.
// Dead, it drops onto the layer that meets only the ground and lies still.
//
// Template contract: "mainSprite" (the art, painted by wounds), "front" and
// "back" (each child of theirs is a leg with a collider), "headCollider" and
// "goRangeAttack" (the hunting ring, with an animator state "Show"); an
// Animator with "Idle", "Move" and "Dead"; a ConstantForce. `defForceMove` is
// the walking force for a bug facing +x.

#include <memory>
#include <vector>

#include "engine/core/event.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/routine.hpp"
#include "engine/render/sprite.hpp"
#include "engine/tween/tween_handle.hpp"
#include "game/characters/blood_splats.hpp"
#include "game/characters/body_texture.hpp"
#include "game/objects/base_object_controller.hpp"
#include "game/objects/i_damage.hpp"
#include "game/objects/i_effect_human.hpp"
#include "game/objects/i_live_object.hpp"

namespace ry {
class Animator;
class Collider;
class ConstantForce;
class FieldReader;
class SpriteRenderer;
}  // namespace ry

namespace game {

class AlienBugController : public BaseObjectController, public IDamage, public IEffectHuman, public ILiveObject {
public:
    // Seconds of real time between two looks for prey: slow motion does not
    // slow the hunt, and a paused game is not hunted in.
    static constexpr float kHuntInterval = 0.5f;
    // The hunting radius a new bug starts with.
    static constexpr float kStartHuntRadius = 3.0f;
    // Wait between two upright nudges, game time.
    static constexpr float kUprightInterval = 0.06f;
    // The green of its blood (alpha from the hit's hardness).
    static constexpr ry::Color32 kBloodColour{179, 255, 0, 255};
    static constexpr BloodSplats::SplatArt kGreenSplatArt = {
        "Effects/green_blood_splat_1", "Effects/green_blood_splat_2", "Effects/green_blood_splat_3"};

    // --- IBaseActionObject ----------------------------------------------------------
    // Hunting on: the ring shows, it walks and looks for prey every half
    // second. Off: it stands still and forgets the timer. A dead bug only
    // records the status.
    void AutoAttack(bool isActive) override;
    // Mirrors the bug; the walking force follows its new facing.
    void Flip() override;
    void RunAnimWalk(bool isActive) override;
    // A pinned bug holds its pose (its animation stops too).
    void Pin(bool isPin) override;
    void ChangeRangeAttack(float radius) override;
    void CheckAutoAttack() override;
    // Back to a fresh bug's state: not hunting, not walking, unpinned, facing +x.
    void Clear() override;
    bool IsCanPierce() override { return true; }
    float GetCurrentRadiusAttack() override { return currentRadiusAutoAttack; }

    // --- IDamage: a bullet or a blast kills; a blade works through the wound ----------
    void TakeDamage(float _damage, ry::Vec2 _posTrigger, SourceTakeDamage sourceTakeDamage) override;

    // --- IEffectHuman: any wound is deadly; fire, frost and syringes do nothing --------
    void BleedingEffect(ry::Vec2 _posTrigger, int radiusEffect, float hardness) override;
    using BaseObjectController::Freeze;
    using BaseObjectController::StartBurn;
    void StartBurn(BaseBodyPartController*) override {}
    void Freeze(BaseBodyPartController*) override {}
    void InjectAcid(ry::Vec2) override {}
    void InjectDead(ry::Vec2) override {}
    void InjectZombie(ry::Vec2) override {}
    void InjectRevive(ry::Vec2) override {}

    // --- ILiveObject --------------------------------------------------------------
    bool IsDied() override { return isDied; }
    TeamLivingType GetTeamType() override { return TeamLivingType::None; }
    void EndDrag() override { BaseObjectController::EndDrag(); }
    // The bug needs no human layer: it never collides with itself.
    void SetInitLayer(int) override {}
    ry::Vec2 GetRandomPosBody() override;

    // --- wounds -------------------------------------------------------------------
    // Paints into the bug's own pixels (radius in pixels, hardness 0..1).
    void ApplyEffectToTexture(ry::Vec2 _posTrigger, ry::Color32 _colorEffect, int radiusEffect, float hardness);
    // A green splat at a world point; a bug carries at most three.
    void SpawnBloodEffectAtPos(ry::Vec2 pos);
    // Once only: onto "TriggerGround", still, legs without their grip.
    void Dead();

    // --- for the sandbox's views and tests -----------------------------------------
    bool IsAttacking() const { return isAttacking; }
    bool IsHunting() const { return tweenAutoAttack.IsActive(); }
    int TotalLegTrigger() const { return totalLegTrigger; }
    float RadiusAttack() const { return radiusAttack; }
    ry::Vec2 DefForceMove() const { return defForceMove; }
    ry::GameObject* Target() const { return target_.Get(); }
    ry::GameObject* RangeRing() const { return goRangeAttack.Get(); }
    ry::Animator* Animator() const { return mAnimator.Get(); }
    const BloodSplats& Splats() const { return bloodEffects; }
    const BodyTexture* Texture() const { return textureSprite.get(); }
    size_t LegCount() const { return trLegs.size(); }

    // "objectID" and "defForceMove" ([x, y], newtons).
    static void ReadFields(ry::FieldReader& f, AlienBugController& c);

    AlienBugController();
    ~AlienBugController() override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnCollisionEnter(const ry::Collision& collision) override;
    void OnCollisionExit(const ry::Collision& collision) override;

private:
    void ReadTuning();
    void FindParts();
    void StartMove();
    void StopMove();
    void PlayState(const char* state);
    void HuntTick();
    ry::GameObject* FindNearestHuman() const;
    bool IsLeg(const ry::Collider* collider) const;
    void ShowRangeRing(bool shown);
    void FollowFacing();
    ry::Routine AutoBalance();
    void SubscribeHideRange();
    void UnsubscribeHideRange();

    // The state the rest of the game knows the bug by.
    float radiusAttack = 0;
    float forceImpactTarget = 0;
    ry::Ref<ry::GameObject> headCollider;
    ry::Ref<ry::ConstantForce> constantForceMove;
    ry::Vec2 defForceMove{60, 0};
    ry::Ref<ry::Animator> mAnimator;
    ry::TweenHandle tweenAutoAttack;
    int totalLegTrigger = 0;
    std::vector<ry::Ref<ry::GameObject>> trLegs;
    bool isDied = false;
    ry::Ref<ry::SpriteRenderer> mSprite;
    ry::Sprite spriteOrigin;
    std::unique_ptr<BodyTexture> textureSprite;
    BloodSplats bloodEffects{kGreenSplatArt};
    bool isAttacking = false;
    float currentRadiusAutoAttack = kStartHuntRadius;
    ry::Ref<ry::GameObject> goRangeAttack;
    bool isFirstTrigger = false;
    ry::RoutineHandle corouAutoBalance;

    ry::Ref<ry::GameObject> target_;
    ry::TweenHandle releaseSplats_;
    ry::EventToken hideRangeToken_ = 0;
    bool subscribedHideRange_ = false;
};

}  // namespace game
