#pragma once
// One of the fourteen parts of a human. It is what the rest of the game
// touches: the touch input and the action menu call its item interfaces and
// it forwards most of them to its human. It owns the part's health and turns
// it into joint behaviour: as health falls the hinge limits open towards the
// zero-health range and the joint weakens, until at zero it breaks under any
// pull and the limb comes off. Wounds are painted into its own copy of its
// art; acid and revive walk those pixels and cross into the neighbours at the
// joints; worn armour takes its hits while the armour lasts.
//
// The four body materials derive from this class and override the reactions
// that differ between them (how a hit reaches the human, wounds, burning,
// freezing, the syringes); the base does nothing for those.

#include <memory>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "engine/core/ref.hpp"
#include "engine/render/sprite.hpp"
#include "game/characters/texture_spread.hpp"
#include "game/core/enums/body_type.hpp"
#include "game/core/enums/character_type.hpp"
#include "game/core/enums/clothes_type.hpp"
#include "game/core/enums/team_living_type.hpp"
#include "game/objects/i_base_action_object.hpp"
#include "game/objects/i_body_part_send_event.hpp"
#include "game/objects/i_damage.hpp"
#include "game/objects/i_effect_human.hpp"
#include "game/objects/i_general_object.hpp"

namespace ry {
class Collider;
class FieldReader;
class FixedJoint;
class FrictionJoint;
class HingeJoint;
class RigidBody;
class SpriteRenderer;
struct Pose;
}  // namespace ry

namespace game {

class BodyTexture;
class ClothesPartController;
class HumanController;

class BaseBodyPartController : public ry::Component,
                               public IGeneralObject,
                               public IBaseActionObject,
                               public IDamage,
                               public IEffectHuman,
                               public IBodyPartSendEvent,
                               public SpreadSite {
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
    // The team of the human this part belongs to (None without a human).
    TeamLivingType HumanTeam() const;
    void SetHumanTeam(TeamLivingType team);
    BodyType GetBodyType() const { return bodyType; }
    ry::HingeJoint* Hinge() const { return hingeJoint2d.Get(); }
    const std::vector<ry::Ref<BaseBodyPartController>>& PartsConnected() const { return partsConnected; }
    // Acid and regrowth waves from a pixel of this part, carrying injection
    // `sourceInject`; refused when that injection has been here before (and,
    // for acid, when nothing is left to eat).
    void StartErodeInfection(Vector2Int pixel, int sourceInject);
    void StartReviveInfection(Vector2Int pixel, int sourceInject);
    // Ends the part's waves of that kind and forgets their injections.
    void StopAllCorouErode();
    void StopAllCorouRevive();
    size_t RunningErosions() const { return spreads_.RunningCount(SpreadKind::Erosion); }
    size_t RunningRegrowths() const { return spreads_.RunningCount(SpreadKind::Regrowth); }
    // The pixel under a world point, clamped into the part's texture.
    Vector2Int PixelOfWorld(ry::Vec2 world) const;
    // The world point of a random pixel of the part's texture.
    ry::Vec2 GetRandomPosInTexture() const;
    // Runs the limb loss after a pause when the hinge was stretched too far.
    void ResyncAfterPause();
    void TurnOffGravityScale(BaseBodyPartController* source);
    void TurnOnGravityScale(BaseBodyPartController* source);

    // Puts a piece of clothing on the part. Trousers on a lower body are kept
    // apart from its armour; anything else replaces (and destroys) the armour
    // worn before. A boot's collider stands in for the foot's own.
    void ApplyArmor(ClothesPartController* clothesPart, ClothesType clothesType);
    // A worn piece is going: the part forgets it, and a foot takes back its
    // own collider from the boot.
    void TakeOffArmor(ClothesPartController& clothesPart);
    ClothesPartController* Armor() const { return armor.Get(); }
    ClothesPartController* LowerbodyTrousers() const { return lowerbodyTrousers.Get(); }

    // --- IDamage -------------------------------------------------------------------
    // Live armour takes the whole hit; otherwise the part's health does.
    void TakeDamage(float _damage, ry::Vec2 _posTrigger, SourceTakeDamage sourceTakeDamage) override;

    // --- wounds and the part's own pixels --------------------------------------------
    // Paints a wound into the part's pixels (and the worn armour's at half the
    // hardness); radius in pixels, hardness 0..1.
    virtual void ApplyEffectToTexture(ry::Vec2 _posTrigger, ry::Color32 _colorEffect, int radiusEffect,
                                      float hardness);
    // The part's private pixels; null only before creation.
    BodyTexture* PartTexture();
    // Nothing visible is left of the part (acid or fire took it all).
    bool IsTextureCleared() const;
    // True while worn armour still has health: it takes hits, cuts and bleeding.
    bool HasLiveArmour() const;
    // A saw on the worn armour: it loses `loss` health and turns to fabric at
    // zero. False (nothing done) when no live armour is worn.
    bool CutArmour(float loss);

    // --- IEffectHuman: the base does nothing; the materials react ---------------------
    void BleedingEffect(ry::Vec2, int, float) override {}
    void StartBurn(BaseBodyPartController*) override {}
    void Freeze(BaseBodyPartController*) override {}
    // Only flesh that takes the syringes (tomato) forwards them to the
    // Inject...At helpers below.
    void InjectAcid(ry::Vec2) override {}
    void InjectDead(ry::Vec2) override {}
    void InjectZombie(ry::Vec2) override {}
    void InjectRevive(ry::Vec2) override {}
    // A revive wave has covered the whole part.
    virtual void OnRevivePartDone() {}
    // A splat of blood on the part (only flesh that bleeds shows one).
    virtual void SpawnBloodEffectAtPos(ry::Vec2) {}

    // --- IGeneralObject ---------------------------------------------------------------
    void HoldObject() override;
    void DropObject() override;
    MaterialType GetMaterialObject() override;
    // Touching something that burns does not set a body alight, nor does the
    // parameterless freeze: fire and frost reach a body through IEffectHuman.
    void StartBurn() override {}
    void Freeze() override {}
    // The materials that burn or freeze undo it; the base has nothing to undo.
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
    // The white silhouette of what is left of the part, tinted.
    void ShowHighLight(ry::Color colorOverlay) override;
    void HideHighLight() override;
    ry::GameObject* HighlightObject() const { return goHighlight.Get(); }
    bool IsHumanCanHold() override { return false; }
    // Not offered by body parts: a programming error (the team, aim and grip
    // belong to the human and its weapon).
    ry::Vec2 GetOffsetHumanHold() override;
    float GetAngleOffsetHumanHold() override;
    void HumanPickup(int, HumanController*) override {}
    void HumanDrop() override {}
    float GetCurrentRadiusAttack() override;
    float GetWeightObject() override;
    float GetMassObject() override;
    void FlipVerticle() override {}
    bool IsVerticleObject() override { return false; }
    void ForceSetScale(bool pivotXGreaterZero, bool pivotYGreaterZero) override;
    ObjectID GetObjectId() override;
    // Whether blades and syringes may stick in; the materials decide.
    bool IsCanPierce() override { return false; }
    void TurnOffGravityScale() override { TurnOffGravityScale(nullptr); }
    void TurnOnGravityScale() override { TurnOnGravityScale(nullptr); }

    // --- IBaseActionObject -------------------------------------------------------------
    // Puts on the accessory within reach, else picks up the nearest weapon.
    void Active() override;
    // The human lets go of its weapon.
    void Deactive() override;
    void Pin(bool isPin) override;
    void ChangeGravity(float gravityScale) override;
    void ShowChangeGravity(bool isShow) override { dictStatusActions[ActionObjectType::ChangeGravity] = isShow; }
    void Resize(float _scale) override;
    void ShowResize(bool isShow) override { dictStatusActions[ActionObjectType::Resize] = isShow; }
    void Flip() override;
    void Clear() override;
    void AutoAttack(bool isActive) override;
    void CameraFollow(bool isFollow) override { dictStatusActions[ActionObjectType::CameraFollow] = isFollow; }
    void SetTeam(TeamLivingType) override;
    void RunAnimWalk(bool isActive) override;
    void RunAnimSit(bool isActive) override;
    void RunAnimCrawl(bool isActive) override;
    void ClearAnim() override;
    void AutoAim(bool, float, float) override;
    bool GetStateAction(ActionObjectType actionType) override;
    const ActionStateMap& GetStateAllAction() override { return dictStatusActions; }
    void ChangeRangeAttack(float radius) override;
    // The human's range ring shows exactly while this part's AutoAttack is on.
    void CheckAutoAttack() override;

    static void ReadFields(ry::FieldReader& f, BaseBodyPartController& c);

    BaseBodyPartController();
    ~BaseBodyPartController() override;

protected:
    void Awake() override;
    // First run: the joints' pixels, once every part knows its neighbours.
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnJointBreak(ry::Joint& joint) override;
    void OnCollisionEnter(const ry::Collision& collision) override;
    void OnCollisionExit(const ry::Collision& collision) override;

    // The limb comes off: forces gone on both sides of the hinge, and unless
    // it is a hand the human dies.
    void LoseLimb();
    // Keeps an untouched copy of the part's art, for revive to paint back from.
    // Only flesh that can be revived (tomato) keeps one.
    void KeepOriginalArt();
    // What the syringes do to flesh that takes them; the tomato material
    // forwards its injections here.
    void InjectAcidAt(ry::Vec2 posInject);
    void InjectDeadAt(ry::Vec2 posInject);
    void InjectZombieAt(ry::Vec2 posInject);
    void InjectReviveAt(ry::Vec2 posInject);
    // Where the part stands in the world, for mapping points to its pixels.
    ry::Pose PartPose() const;
    ry::SpriteRenderer* PartSprite() const;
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
    ry::Ref<ry::SpriteRenderer> mSprite;
    std::unique_ptr<BodyTexture> textureSprite;
    ry::Sprite spriteOrigin;  // the template's art, shared by every human of the kind
    std::unique_ptr<BodyTexture> textureOrigin;
    ry::Ref<ry::GameObject> goHighlight;
    ry::Ref<ClothesPartController> armor, lowerbodyTrousers;

    // The part across one joint and the hinge that holds the two together
    // (this part's or the neighbour's): the joint is gone once that hinge is.
    struct JointNeighbour {
        ry::Ref<BaseBodyPartController> part;
        ry::Ref<ry::HingeJoint> hinge;
    };
    // Entry i of both lists is the same joint: the neighbour (and where the
    // joint sits in its texture), and where the joint sits in this texture.
    std::vector<JointNeighbour> mappingPointsConnected;
    std::vector<JointPixel> pointsConnectedOtherPart;
    std::vector<ry::RoutineHandle> corouRevives, corouErodes;

private:
    bool enabledBefore_ = false;
    // --- SpreadSite: the part as its acid and regrowth waves see it ----------------------
    BodyTexture& SpreadTexture() override { return *textureSprite; }
    const ry::Texture* OriginTexture() const override;
    std::span<const JointPixel> JointPixels() const override { return pointsConnectedOtherPart; }
    SpreadSite* SiteAcrossJoint(size_t index) override;
    PartSpreads& Spreads() override { return spreads_; }
    void AddHealth(float amount) override { SetHealth(currentHealth + amount); }
    float MaxHealth() const override { return maxHealth; }
    void OnWaveStarted(SpreadKind kind, int id) override;
    void OnRegrowthDone() override { OnRevivePartDone(); }

    void RecordJointPixels();
    ry::Routine RunSpread(SpreadKind kind, int id);
    ry::Routine DieAfter(float seconds);
    void CreateHighlight();
    void RefreshHighlight();

    PartSpreads spreads_;
    bool jointPixelsRecorded_ = false;
    ry::TexturePtr highlightTexture_;
    ry::EventToken resumeToken_{};
    bool subscribedResume_ = false;
};

}  // namespace game
