#pragma once
// The default behaviour of every spawnable item. An item kind is a component
// class derived from this one that overrides the operations it needs; the
// sandbox, the touch input, the action menu and the humans only ever see the
// two interfaces.
//
// The creation hook is Awake: it reads the item's data row (mass, damage),
// fills the action-state map and builds the selection highlight. Subclasses
// overriding Awake or OnDestroy call the base version first.
//
// An item worn on a human (a clothes piece, an accessory) has given up its own
// body and hangs on one of the human's: its actions keep its size and facing
// and leave every body alone, since there is none of its own to act on.

#include <optional>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/render/sprite.hpp"
#include "engine/tween/tween_handle.hpp"
#include "game/core/game_events.hpp"
#include "game/data/data_weapon.hpp"
#include "game/objects/i_base_action_object.hpp"
#include "game/objects/i_general_object.hpp"

namespace ry {
class RigidBody;
class FixedJoint;
class DistanceJoint;
class SpriteRenderer;
class GameObject;
class FieldReader;
}  // namespace ry

namespace game {

class BaseObjectController : public ry::Component, public IGeneralObject, public IBaseActionObject {
public:
    BaseObjectController() = default;
    ~BaseObjectController() override = default;

    // --- IGeneralObject ------------------------------------------------------------
    void HoldObject() override;
    void DropObject() override;
    MaterialType GetMaterialObject() override { return MaterialType::Concrete; }
    void StartBurn() override {}
    void Freeze() override {}
    void UnFreeze() override {}
    void StopBurn() override {}
    void SawTrigger(ry::Vec2, ry::Object*) override {}
    void SawExit(ry::Object*) override {}
    void HoldActive() override {}
    void StopHoldActive() override {}
    void BeginDrag() override;
    void EndDrag() override;
    bool IsFiring() override { return false; }
    CategoryItemType GetCategoryItem() override;
    float GetCurrentGravity() final;
    void ShowHighLight(ry::Color colorOverlay) override;
    void HideHighLight() override;
    bool IsHumanCanHold() override { return false; }
    ry::Vec2 GetOffsetHumanHold() final;
    float GetAngleOffsetHumanHold() final;
    void HumanPickup(int layerHuman, HumanController* humanScript) override;
    void HumanDrop() override;
    // Plain items have no attack range: asking is a programming error (an
    // assertion, then 0). Items that attack override it.
    float GetCurrentRadiusAttack() override;
    float GetWeightObject() final;
    float GetMassObject() final;
    void FlipVerticle() override {}
    bool IsVerticleObject() override { return false; }
    void ForceSetScale(bool pivotXGreaterZero, bool pivotYGreaterZero) override;
    ObjectID GetObjectId() final { return objectID; }
    bool IsCanPierce() override { return false; }
    void TurnOffGravityScale() final;
    void TurnOnGravityScale() final;

    // --- IBaseActionObject -----------------------------------------------------------
    void Active() override {}
    void Deactive() override {}
    void Pin(bool isPin) override;
    void ChangeGravity(float gravityScale) override;
    void ShowChangeGravity(bool isShow) final;
    // Clamped to GameConfig::MinScaleObject .. MaxScaleObject.
    void Resize(float _scale) override;
    void ShowResize(bool isShow) final;
    void Flip() override;
    void Clear() override;
    void AutoAttack(bool) override {}
    void CameraFollow(bool isFollow) override;
    void SetTeam(TeamLivingType) override {}
    void RunAnimWalk(bool) override {}
    void RunAnimSit(bool) override {}
    void RunAnimCrawl(bool) override {}
    void ClearAnim() override {}
    void AutoAim(bool isActive, float rangeAttack, float offsetAngleAim) override;
    bool GetStateAction(ActionObjectType actionType) override;
    const ActionStateMap& GetStateAllAction() final { return dictStatusActions; }
    void ChangeRangeAttack(float) override {}
    void CheckAutoAttack() override {}

    // --- for the sandbox and tests -----------------------------------------------------
    void SetObjectID(ObjectID id) { objectID = id; }
    bool IsHolding() const { return isHolding; }
    bool IsHumanHolding() const { return isHumanHolding; }
    bool IsOffGravity() const { return isOffGravity_; }
    bool IsWorn() const { return isWorn_; }
    float InitMass() const { return initMass; }
    int InitLayer() const { return initLayer_; }
    ry::GameObject* HighlightObject() const { return goHighlight.Get(); }
    ry::FixedJoint* PinJoint() const { return fixedJointPin.Get(); }
    ry::DistanceJoint* AimJoint() const { return jointAutoAim.Get(); }
    bool IsAiming() const { return tweenAim_.IsActive(); }

    // Template fields shared by every item controller ("objectID").
    static void ReadFields(ry::FieldReader& f, BaseObjectController& c);

    // Told when the item is destroyed (a human or a gravity gun holding it).
    OnDestroyGameobjet onDestroyThis;

protected:
    // Creation: data row, action states, layer, body, highlight.
    void Awake() override;
    // Notifies onDestroyThis and closes the small action bar if it was open for this item.
    void OnDestroy() override;

    // Builds the selection silhouette over the item's main sprite.
    virtual void CreateMainHighlightObject();
    // A silhouette child "highlight" covering `targetSprite` exactly, hidden tint
    // yellow, on the "Effect" sorting layer. Reused by items with several sprites.
    ry::GameObject* CreateHighLightSprite(ry::SpriteRenderer& targetSprite);

    // The item now hangs on a human's part: every action state off, no pin or aim.
    void MarkWorn();
    // The item's own body while it has one (null once it is gone or going).
    ry::RigidBody* OwnBody() const;

    // The data row of objectID; nullopt (and an error naming the item) when the
    // item data has no row for it or is not loaded.
    std::optional<DataWeapon> ReadDataRow() const;

    // The state every item kind shares (the names item kinds know them by).
    bool isHolding = false;
    ObjectID objectID = ObjectID::None;
    float damage = 0.0f;
    ActionStateMap dictStatusActions;
    ry::Ref<ry::RigidBody> mRigidbody2D;
    ry::Ref<ry::FixedJoint> fixedJointPin;
    ry::Ref<ry::GameObject> goHighlight;
    ry::Ref<ry::DistanceJoint> jointAutoAim;
    bool isHumanHolding = false;
    float initMass = 0.0f;

private:
    // Auto-aim state of the running aim routine.
    struct AimState {
        float rangeAttack = 0;
        float offsetAngle = 0;
        float targetAngle = 0;
        ry::Ref<ry::GameObject> target;
    };

    void AimFindTarget();
    void AimTurnTowardsTarget();
    void StopAim();
    void SetMass(float kg);

    int initLayer_ = 0;
    ry::TweenHandle tweenAim_;
    bool isOffGravity_ = false;
    bool isWorn_ = false;
    float cacheGravity_ = 1.0f;
    float cacheMass_ = 1.0f;
    AimState aim_;
};

}  // namespace game
