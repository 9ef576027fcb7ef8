#pragma once
// What every item and every human body part answers. The sandbox, the touch
// input, the resize handles and the humans find this on a touched object
// (GetComponent<IGeneralObject>()) and never talk to concrete item classes.

#include "engine/core/math.hpp"
#include "game/core/enums/category_item_type.hpp"
#include "game/core/enums/material_type.hpp"
#include "game/core/enums/object_id.hpp"

namespace ry {
class Object;
}

namespace game {

class HumanController;

class IGeneralObject {
public:
    virtual ~IGeneralObject() = default;

    // The player's finger starts / stops holding the item.
    virtual void HoldObject() = 0;
    virtual void DropObject() = 0;
    virtual MaterialType GetMaterialObject() = 0;
    virtual void StartBurn() = 0;
    virtual void Freeze() = 0;
    virtual void UnFreeze() = 0;
    virtual void StopBurn() = 0;
    // A saw cuts the item at a world position; `source` is the saw.
    virtual void SawTrigger(ry::Vec2 posTrigger, ry::Object* source) = 0;
    virtual void SawExit(ry::Object* source) = 0;
    virtual void HoldActive() = 0;
    virtual void StopHoldActive() = 0;
    // A drag with the finger starts / ends (also called right after spawning).
    virtual void BeginDrag() = 0;
    virtual void EndDrag() = 0;
    virtual bool IsFiring() = 0;
    virtual CategoryItemType GetCategoryItem() = 0;
    virtual float GetCurrentGravity() = 0;
    virtual void ShowHighLight(ry::Color colorOverlay) = 0;
    virtual void HideHighLight() = 0;
    virtual bool IsHumanCanHold() = 0;
    // Where and at what angle (degrees) a human's hand grips the item.
    virtual ry::Vec2 GetOffsetHumanHold() = 0;
    virtual float GetAngleOffsetHumanHold() = 0;
    // A ragdoll human picks the item up into its own physics layer.
    virtual void HumanPickup(int layerHuman, HumanController* humanScript) = 0;
    virtual void HumanDrop() = 0;
    virtual float GetCurrentRadiusAttack() = 0;
    virtual float GetWeightObject() = 0;
    virtual float GetMassObject() = 0;
    virtual void FlipVerticle() = 0;
    virtual bool IsVerticleObject() = 0;
    virtual void ForceSetScale(bool pivotXGreaterZero, bool pivotYGreaterZero) = 0;
    virtual ObjectID GetObjectId() = 0;
    // Blades stick in items that answer true.
    virtual bool IsCanPierce() = 0;
    // The gravity gun switches gravity off while it holds the item, and back on.
    virtual void TurnOffGravityScale() = 0;
    virtual void TurnOnGravityScale() = 0;
};

}  // namespace game
