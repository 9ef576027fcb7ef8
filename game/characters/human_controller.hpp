#pragma once
// The mind of a ragdoll human, on its root (the head). The human has no rig:
// it stands, walks, sits and crawls only because this controller sets the
// constant force of each of its fourteen parts. Two repeating timers keep it
// upright while a foot touches something: the ground check every
// `delayChangeState` seconds and the balance tick every physics step (0.02 s).
//
// The player reaches it through the touched body part, which forwards; the
// sandbox calls the ILiveObject side (SetInitLayer, then EndDrag, which starts
// the timers). Every registry entry may have lost its constant force (a cut-off
// limb), so every use checks it first.

#include <array>
#include <map>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "engine/core/ref.hpp"
#include "engine/physics/constant_force.hpp"
#include "engine/tween/tween_handle.hpp"
#include "game/characters/human_part_key.hpp"
#include "game/core/enums/action_object_type.hpp"
#include "game/core/enums/character_type.hpp"
#include "game/objects/i_armed_human.hpp"
#include "game/objects/i_live_object.hpp"

namespace ry {
class FieldReader;
class GameObject;
class Joint;
class RigidBody;
}  // namespace ry

namespace game {

class BaseBodyPartController;
class BaseObjectController;

class HumanController : public ry::Component, public ILiveObject, public IArmedHuman {
public:
    // --- IArmedHuman (what held and worn weapons ask) -----------------------------
    std::optional<BodyType> BodyTypeOf(const ry::GameObject& part) const override;
    ry::GameObject* PartOfType(BodyType type) const override;
    ILiveObject& Living() override { return *this; }
    ry::GameObject& HumanObject() override { return gameObject(); }

    // --- ILiveObject ----------------------------------------------------------------
    bool IsDied() override { return isDied; }
    TeamLivingType GetTeamType() override { return currentTeam; }
    void SetInitLayer(int _layer) override { initLayer = _layer; }
    // Back to its own layer with joints on and bodies dynamic; the head keeps
    // its pull at first and lets it fade until a foot reports ground.
    void EndDrag() override;
    // Uniformly on the segment from the head to the lower body.
    ry::Vec2 GetRandomPosBody() override;

    // Grabbed: on the layer that touches nothing, kinematic, joints off.
    void BeginDrag();

    // --- motion (forwarded by the body parts) ------------------------------------
    void RunAnimWalk();
    void RunAnimSit();
    void RunAnimCrawl();
    void CleanAnim();
    void FlipAllPart(bool isRight);
    // Scales the whole human about its lowest part, so that a human standing on
    // the ground grows up from it (and shrinks down onto it) instead of
    // growing through it from the head.
    void SetRootScale(ry::Vec2 scale);
    void Dead();
    // A dead body's hinges keep a little friction, so that a limb left
    // swinging comes to rest instead of swaying for many seconds; a human
    // brought back to life is not limp.
    void SetLimp(bool limp);
    void TurnOffGravityAllPart();
    void TurnOnGravityAllPart();
    void DespawnThis();

    // --- the syringes' waves ----------------------------------------------------------
    // A revive injection has brought the human back: head and feet pull
    // again, the balance timers run, and the frost goes. The other parts'
    // forces come back as the regrowth reaches them; health is not restored.
    void StartRevive();
    void StopRevive();
    void StopErode();
    // Black blots and splats over most of the parts.
    void InjectZombieLiquid();

    // --- teams and the attack range ------------------------------------------------
    // Answers the hub's hide-range event (raised when the selection changes).
    void HideRangeAttack();
    // The team's flag over the head, the sprite the team is registered with,
    // and its armbands; None hides them.
    void ShowTeamFlag(TeamLivingType team);
    // Joins a team: its flag over the head and its layer on every part and
    // on the held weapon, so team mates (and their shots) pass through each
    // other; None goes back to the human's own layer.
    void ChangeTeam(TeamLivingType teamType);
    // The range ring: scaled to the radius and its "Show" played from the start.
    void ChangeRangeAttack(float radius);
    float GetCurrentRadiusAttack() const override { return currentRadiusAttack; }
    // The ring shows exactly while the human attacks on its own.
    void CheckAutoAttack(bool isAutoAttacking);

    // --- weapons and accessories (human_holding.cpp) ----------------------------------
    // The nearest holdable item whose collider the lower body's box of
    // `radius` touches is picked up; nothing while a weapon is held.
    void PickWeaponNearest(float radius);
    // The nearest accessory within the same box goes on the first free part
    // it fits; true when it was put on.
    bool PickAccessoryNearest(float radius);
    // Mirrored to the facing, its grip on the back hand (and its second grip
    // on the front hand for a two-handed weapon); dropped when it is destroyed.
    void HoldWeapon(ry::RigidBody& rigiWeapon);
    void DropWeapon();
    // Called by an accessory putting itself on `bodyPart`: false when the part
    // already wears one.
    bool ApplyAccessories(ry::GameObject& _accessory, ry::GameObject& bodyPart, ry::Vec2 offsetLocalPos) override;
    // Arm and hand masses of the kind; with the held weapon's mass on top.
    float GetTotalMassHand() const;
    float GetTotalMassHandHoldWeapon() const;
    bool IsHoldWeapon() const { return isHoldWeapon; }
    ry::GameObject* HoldingWeapon() const { return holdingWeapon.Get(); }
    size_t WeaponJointCount() const;
    ry::GameObject* AccessoryOn(ry::GameObject& bodyPart) const;

    // --- auto attack (human_auto_attack.cpp) --------------------------------------------
    // On: walks, and every 0.5 s of game time turns to the nearest enemy in
    // range and uses the weapon on it (or swings its fists). Off: the weapon
    // and the swings stop, the walk goes on.
    void AutoAttack(bool isActive);
    void StopAutoAttack();
    bool IsAutoAttacking() const { return corouAutoAttack.IsActive(); }
    // The arm swings: each cancels the last timer, alternates the leading arm
    // and schedules the next swing on the real clock.
    void HandAttackAnim();
    void HandHoldGunAttackAnim();
    // Arms and hands back to no force at all.
    void ResetHandAnim();

    float Health() const { return currentHealth; }
    // No clamping; below the kind's death ratio the human dies, and the
    // balance targets shrink with the health share.
    void SetHealth(float value);
    float MaxHealth() const { return maxHealth; }
    bool IsOnGround() const { return _isOnGround; }

    ry::GameObject* GetPart(HumanPartKey partType) const;
    ry::ConstantForce* PartForce(HumanPartKey partType) const;
    // The parts still there (a part may go on its own, cut off and deleted).
    std::vector<BaseBodyPartController*> BodyParts() const;
    CharacterType GetCharacterType() const { return characterType; }
    int InitLayer() const { return initLayer; }
    bool IsWalking() const { return isWalking; }
    bool IsCrawling() const { return isCrawling; }
    bool IsBreakedPart() const { return isBreakedPart; }
    // Total mass of the kind (sum of its character rows).
    float TotalMass() const { return totalMass; }
    float DefaultForce(BodyType type) const;
    float TargetForce(BodyType type) const;
    int TotalFootCollision() const { return totalFootCollision; }

    // Foot parts count their contacts here.
    void AddFootCollision(int delta) { totalFootCollision += delta; }
    // A joint of the ragdoll broke: the human can never be revived.
    void MarkBreakedPart() { isBreakedPart = true; }
    // A revive injection took: the human counts as alive again.
    void MarkRevived() { isDied = false; }

    static void ReadFields(ry::FieldReader& f, HumanController& c);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // The weapon went on its own (destroyed): nothing of it is touched.
    void OnHeldWeaponDestroyed();
    void ReleaseWeapon(bool weaponGone);
    void DestroyWeaponJoints(bool weaponGone);
    void SetStatusAllParts(ActionObjectType type, bool value);
    // After a mirror of the body: the weapon mirrors too and sits in the hand again.
    void FlipHeldWeapon();
    // Auto attack has ended for good (weapon gone, death): stopped, its
    // statuses off and the ring hidden, so the menu shows it off.
    void EndAutoAttack();
    bool IsAutoAttackOn() const;
    // Rotates and moves the weapon so that its grip sits on the back hand.
    void PlaceWeaponInHand(ry::GameObject& weapon, ry::Vec2 gripAnchor);
    ry::Joint* ConnectWeapon(ry::GameObject& weapon, bool twoHanded, ry::Vec2 anchor);
    // The weapon's grip in its own scaled local space, from a grip offset as
    // the weapon reports it (mirrored by the sign of its scale).
    static ry::Vec2 AnchorOfGrip(const ry::GameObject& weapon, ry::Vec2 offset);
    ry::GameObject* NearestInReach(float radius, bool accessory);
    void AttackTick();
    // One swing: the torques of the row (back hand, back arm, front hand,
    // front arm), per unit of mass and facing, then the next in `delay` s.
    struct SwingRow {
        float backHand, backArm, frontHand, frontArm, delay;
    };
    void Swing(const SwingRow& whenBackLed, const SwingRow& whenFrontLed);
    void SetArmTorque(HumanPartKey key, float torque);
    void ForEachAccessory(bool active);
    void DestroyAccessories();
    void ShowRangeRing(bool show);
    void ScaleRangeRing();

    // The balance tick's period: one physics step.
    static constexpr float kBalanceTick = 0.02f;

    void ResetHealth();
    void SubscribeHideRange();
    void UnsubscribeHideRange();
    void SetIsOnGround(bool ground);
    void StartUpdateConstanceForce();
    void StopTimers();
    void CheckOnGround();
    void UpdateForceHead();
    float HealthRatio() const;

    void WalkStep();
    void SetWalkSwing(float v);
    void CrawlCycle();
    // Every balance tick while crawling: the push that keeps the crawl's pace.
    void CrawlDrive();
    float CrawlStrength() const;
    float Facing() const { return RootScaleX() < 0 ? -1.0f : 1.0f; }
    // Every registry entry whose part still has its constant force.
    template <class Fn>
    void ForEachForce(Fn&& fn);
    void SetPartForces(HumanPartKey key, ry::Vec2 force, ry::Vec2 relativeForce, float torque);
    float RootScaleX() const;

    bool _isOnGround = false;
    ry::TweenHandle tweenCheckOnGround;
    bool isDied = false;
    ry::Ref<ry::GameObject> trFootFront, trFootBack;
    // The registry, one slot per key: the balance tick looks parts up many
    // times a step for every human, and an index is all that takes.
    static constexpr size_t kPartSlots = 2 * (static_cast<size_t>(BodyType::Foot) + 1);
    static size_t Slot(HumanPartKey key) { return 2 * static_cast<size_t>(key.first) + (key.second ? 1 : 0); }
    std::array<ry::Ref<ry::ConstantForce>, kPartSlots> dictConstantForceParts;
    float delayChangeState = 0.1f;
    // Handles, not pointers: every walk skips a part that has gone.
    std::vector<ry::Ref<BaseBodyPartController>> bodyParts;
    // The live parts, walked in place (no copy of the list).
    ry::LiveRefs<BaseBodyPartController> LiveParts() const { return ry::LiveRefs<BaseBodyPartController>(bodyParts); }
    float currentHealth = 0, maxHealth = 0;
    int initLayer = 0;
    CharacterType characterType = CharacterType::Tomato;
    ry::TweenHandle tweenUpdateForceHead;
    float massLeg = 0;
    ry::TweenHandle tweenAnimation;
    bool isWalkLegRight = false;
    std::map<BodyType, float> dictDefaultForceParts, dictTargetForceParts;
    bool isWalking = false, isCrawling = false, isCrawlDown = false;
    int totalFootCollision = 0;
    bool isHoldWeapon = false;
    ry::Ref<ry::GameObject> trLowerBody, trHandBackHoldWeapon, trHandFrontHoldWeapon;
    ry::Ref<ry::GameObject> trPointBackHoldWeapon, trPointFrontHoldWeapon;
    std::vector<ry::Ref<ry::Joint>> jointConnectWeapons;
    // The 0.5 s search-and-attack timer (game time).
    ry::TweenHandle corouAutoAttack;
    ry::Ref<ry::GameObject> holdingWeapon;
    ry::TweenHandle tweenAttack;
    TeamLivingType currentTeam = TeamLivingType::None;
    ry::Ref<ry::GameObject> spriteTeamFlag, goRangeAttack;
    // The team's bands (every "teamBand" of the ragdoll: a headband and an
    // armband on each arm), tinted with the team's colour.
    std::vector<ry::Ref<ry::GameObject>> teamBands_;
    float currentRadiusAttack = 3;
    // Body part -> the accessory it wears.
    std::vector<std::pair<ry::Ref<ry::GameObject>, ry::Ref<ry::GameObject>>> dictAccessoriesBody;
    bool isAddForceBackToHand = false;
    // The held weapon's destroy handler, and the layer the weapon had before
    // it was picked up (it goes back there when dropped, so that it touches
    // its last holder and that holder's team again).
    ry::EventToken weaponDestroyToken_ = 0;
    ry::Ref<BaseObjectController> weaponNotifier_;
    int weaponLayerBefore_ = 0;
    ry::EventToken hideRangeToken_ = 0;
    bool subscribedHideRange_ = false;
    bool isBreakedPart = false;
    float scaleForceWalk = 1.2f;

    float totalMass = 0;
    // Swing value of the running walk or crawl tween.
    float animValue = 0;
    // The crawl's push per kilogram, built up while the hips lag behind the pace.
    float crawlDrive = 0;
};

}  // namespace game
