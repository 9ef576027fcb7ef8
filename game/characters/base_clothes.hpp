#pragma once
// A clothes item: a small ragdoll of pieces named like a human's parts
// ("UpperBody", "ArmFront", ...) and held together by joints until it is worn.
// When a piece the player is holding touches a body part the item covers, the
// whole item snaps onto that human: every piece goes under its body part and
// becomes that part's armour.
//
//   a held vest's piece touches a human's arm → ApplyToHuman(that human)
//
// The root is the item the sandbox registers (it has no body of its own); the
// pieces are what the finger picks. Deleting the item takes every piece with
// it, worn or not.

#include <map>

#include "engine/core/ref.hpp"
#include "game/characters/human_part_key.hpp"
#include "game/core/enums/clothes_type.hpp"
#include "game/core/enums/material_type.hpp"
#include "game/objects/base_object_controller.hpp"

namespace ry {
class FieldReader;
class GameObject;
class Joint;
}  // namespace ry

namespace game {

class BaseBodyPartController;
class HumanController;

class BaseClothes : public BaseObjectController {
public:
    // Puts the item on the human, once: each piece under the human's part of
    // the same key, as that part's armour, its joints and body gone.
    virtual void ApplyToHuman(HumanController& trTarget);
    // Clothes stay on until they are destroyed with the human or replaced.
    virtual void DropFromHuman() {}
    // The player's finger holds one of the pieces.
    bool IsHoldingPart() const;
    // The item has a piece for a body part of this type (front or back).
    bool Covers(BodyType type) const;
    // A piece touched `part`: while the player holds the item and it covers
    // that kind of part, the item goes onto the part's human.
    void TouchedBodyPart(BaseBodyPartController& part);
    // One of the pieces is going (replaced on a human, or gone with it): once
    // none is left the item goes too, so no empty item stays listed.
    void PieceGone();

    bool IsApplyToHuman() const { return isApplyToHuman; }
    ClothesType GetClothesType() const { return clothesType; }
    // The pieces by part key; entries of pieces destroyed since are empty handles.
    const std::map<HumanPartKey, ry::Ref<ry::GameObject>>& PartClothes() const { return dictPartClothes; }
    // The joints that still hold the unworn item together.
    size_t JointsHoldingItem() const { return defPartJoint2Ds.size(); }
    // Every piece's armour as the data row gives it: health from para1 and
    // material from para2 (fabric when either is unusable or the health is 0).
    float ArmourHealth() const { return armourHealth_; }
    MaterialType ArmourMaterial() const { return armourMaterial_; }

    // The whole item, its loose pieces' weights with it.
    void Resize(float _scale) override;
    void Clear() override;

    // "objectID" and "clothesType".
    static void ReadFields(ry::FieldReader& f, BaseClothes& c);

protected:
    // Creation: the pieces found by part name, and the first joint of each.
    void Awake() override;
    // Worn pieces live under the human's parts, not under this root: they go too.
    void OnDestroy() override;

    ClothesType clothesType = ClothesType::Armor;
    std::map<HumanPartKey, ry::Ref<ry::GameObject>> dictPartClothes;
    std::map<HumanPartKey, ry::Ref<ry::Joint>> defPartJoint2Ds;
    bool isApplyToHuman = false;

private:
    // Once for the item, so a broken row is reported once, not once a piece.
    void ReadArmourRow();
    // The loose pieces weigh their share times the item's size.
    void FollowSize();

    size_t piecesLeft_ = 0;
    float armourHealth_ = 0;
    MaterialType armourMaterial_ = MaterialType::Fabric;
};

}  // namespace game
