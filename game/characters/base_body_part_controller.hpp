#pragma once
// One of the fourteen parts of a human. It is what the rest of the game
// touches: the touch input and the action menu call its item interfaces and
// it forwards most of them to its human. It owns the part's health and turns
// it into joint behaviour: as health falls the hinge limits open towards the
// zero-health range and the joint weakens, until at zero it breaks under any
// pull and the limb comes off.
//
// The four body materials derive from this class; their reactions (wound
// painting, burning, freezing, melting) are stand-ins here, marked STAND-IN.

#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "engine/core/ref.hpp"
#include "game/core/enums/body_type.hpp"
#include "game/core/enums/character_type.hpp"
#include "game/objects/i_base_action_object.hpp"
#include "game/objects/i_body_part_send_event.hpp"
#include "game/objects/i_damage.hpp"
#include "game/objects/i_general_object.hpp"

namespace ry {
class Collider;
class FieldReader;
class FixedJoint;
class FrictionJoint;
class HingeJoint;
class RigidBody;
}  // namespace ry

namespace game {

class HumanController;

class BaseBodyPartController : public ry::Component,
                               public IGeneralObject,
                               public IBaseActionObject,
                               public IDamage,
                               public IBodyPartSendEvent {
public:
    // --- the human's side ----------------------------------------------------------
    void Register(HumanController* parentScript) override { humanController = parentScript; }
    // Records an undirected neighbour (both parts list each other).
    void ConnectPart(BaseBodyPartController& other);
    void SetStartHealth(float health);
    float Health() const { return currentHealth; }
    // Clamped to -1 .. max; opens the hinge limits and weakens the joint.
    void SetHealth(float value);
    float GetPercentHealth() const { return maxHealth > 0 ? currentHealth / maxHealth : 0.0f; }
    bool IsParentDied() const;
    HumanController* GetHumanControll() const { return humanController; }
    ry::GameObject* GetParentObject() const;
    // Limits in the facing's sense: a left-facing human's are mirrored.
    void FlipHingeJointLimit(bool isRight);
    void SetStatusAction(ActionObjectType type, bool value) { dictStatusActions[type] = value; }
    BodyType GetBodyType() const { return bodyType; }
    ry::HingeJoint* Hinge() const { return hingeJoint2d.Get(); }
    const std::vector<ry::Ref<BaseBodyPartController>>& PartsConnected() const { return partsConnected; }
    // STAND-IN: erosion and revive regrowth are flood fills over the part's
    // own texture; they arrive with the texture painting.
    void StopAllCorouErode() {}
    void StopAllCorouRevive() {}
    // Runs the limb loss after a pause when the hinge was stretched too far.
    void ResyncAfterPause();
    void TurnOffGravityScale(BaseBodyPartController* source);
    void TurnOnGravityScale(BaseBodyPartController* source);

    // --- IDamage -------------------------------------------------------------------
    // STAND-IN: worn armour absorbs hits once clothes land.
    void TakeDamage(float _damage, ry::Vec2 _posTrigger, SourceTakeDamage sourceTakeDamage) override;

    // --- IGeneralObject ---------------------------------------------------------------
    void HoldObject() override;
    void DropObject() override;
    MaterialType GetMaterialObject() override;
    // STAND-IN: burning and freezing are the body materials' own.
    void StartBurn() override {}
    void Freeze() override {}
    void UnFreeze() override {}
    void StopBurn() override {}
    void SawTrigger(ry::Vec2, ry::Object*) override {}
    void SawExit(ry::Object*) override {}
    void HoldActive() override {}
    void StopHoldActive() override {}
    // The sandbox hands a human pulled out of the menu to its root object: the
    // root's part passes the grab on to the human. Other parts ignore it.
    void BeginDrag() override;
    void EndDrag() override;
    bool IsFiring() override { return isBurning; }
    CategoryItemType GetCategoryItem() override { return CategoryItemType::Living; }
    float GetCurrentGravity() override;
    // STAND-IN: the highlight overlay is built with the part's own texture.
    void ShowHighLight(ry::Color) override {}
    void HideHighLight() override {}
    bool IsHumanCanHold() override { return false; }
    // Not offered by body parts: a programming error (the team, aim and grip
    // belong to the human and its weapon).
    ry::Vec2 GetOffsetHumanHold() override;
    float GetAngleOffsetHumanHold() override;
    void HumanPickup(int, HumanController*) override {}
    void HumanDrop() override {}
    float GetCurrentRadiusAttack() override { return 3; }
    float GetWeightObject() override;
    float GetMassObject() override;
    void FlipVerticle() override {}
    bool IsVerticleObject() override { return false; }
    void ForceSetScale(bool pivotXGreaterZero, bool pivotYGreaterZero) override;
    ObjectID GetObjectId() override;
    bool IsCanPierce() override { return false; }
    void TurnOffGravityScale() override { TurnOffGravityScale(nullptr); }
    void TurnOnGravityScale() override { TurnOnGravityScale(nullptr); }

    // --- IBaseActionObject -------------------------------------------------------------
    // STAND-IN: picking up weapons and accessories lands with combat.
    void Active() override {}
    void Deactive() override {}
    void Pin(bool isPin) override;
    void ChangeGravity(float gravityScale) override;
    void ShowChangeGravity(bool isShow) override { dictStatusActions[ActionObjectType::ChangeGravity] = isShow; }
    void Resize(float _scale) override;
    void ShowResize(bool isShow) override { dictStatusActions[ActionObjectType::Resize] = isShow; }
    void Flip() override;
    void Clear() override;
    void AutoAttack(bool) override {}
    void CameraFollow(bool isFollow) override { dictStatusActions[ActionObjectType::CameraFollow] = isFollow; }
    void SetTeam(TeamLivingType) override;
    void RunAnimWalk(bool isActive) override;
    void RunAnimSit(bool isActive) override;
    void RunAnimCrawl(bool isActive) override;
    void ClearAnim() override;
    void AutoAim(bool, float, float) override;
    bool GetStateAction(ActionObjectType actionType) override;
    const ActionStateMap& GetStateAllAction() override { return dictStatusActions; }
    void ChangeRangeAttack(float) override {}
    void CheckAutoAttack() override {}

    static void ReadFields(ry::FieldReader& f, BaseBodyPartController& c);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnJointBreak(ry::Joint& joint) override;
    void OnCollisionEnter(const ry::Collision& collision) override;
    void OnCollisionExit(const ry::Collision& collision) override;

    // The limb comes off: forces gone on both sides of the hinge, and unless
    // it is a hand the human dies.
    void LoseLimb();
    float DataMass() const;
    void NotImplemented(const char* operation) const;

    BodyType bodyType = BodyType::Head;
    ry::Ref<ry::HingeJoint> hingeJoint2d;
    ry::Ref<ry::RigidBody> mRigidbody2D;
    float defLowerAngle = 0, defUpperAngle = 0;
    float maxLowerAngle = 0, maxUpperAngle = 0;
    float currentHealth = 0, maxHealth = 0;
    HumanController* humanController = nullptr;
    bool isBurning = false, isFreeze = false;
    float defHingeJointBreakForce = 0, defHingeJointBreakTorque = 0;
    std::vector<ry::Ref<BaseBodyPartController>> partsConnected;
    CharacterType characterType = CharacterType::Tomato;
    ActionStateMap dictStatusActions;
    float defDistaneHingeJointConnected = 0;
    ry::Ref<ry::FixedJoint> fixedJointPin;
    ry::Ref<ry::FrictionJoint> frictionJointDefault;
    bool useLimitHingeJoint = false;
    bool isHolding = false;
    ry::Ref<ry::Collider> defCollider2D;
    bool isOffGravity = false;
    float cacheGravity = 1, cacheMass = 1;
    BaseBodyPartController* sourceChangeGravity = nullptr;

private:
    ry::EventToken resumeToken_{};
    bool subscribedResume_ = false;
};

}  // namespace game
