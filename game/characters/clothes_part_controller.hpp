#pragma once
// One piece of a clothes item ("UpperBody", "FootFront", ...): a small body of
// its own until the item is worn, then a child of the matching body part and
// that part's armour. The piece carries the armour's health and material from
// its item's data row (para1 and para2, read by the item), reports the material to weapons while
// the health lasts and turns to fabric when it is used up. Wounds are painted
// into its own copy of its art, so two helmets of a kind never share a dent.
//
// A worn piece has no body: its collider has joined the body part's, and the
// object base keeps its size, facing and body actions to itself.

#include <memory>

#include "engine/core/game_object.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "game/core/enums/clothes_type.hpp"
#include "game/core/enums/material_type.hpp"
#include "game/objects/base_object_controller.hpp"

namespace ry {
class FieldReader;
struct Collision;
}  // namespace ry

namespace game {

class BaseBodyPartController;
class BaseClothes;
class BodyTexture;

class ClothesPartController : public BaseObjectController {
public:
    ClothesPartController();
    ~ClothesPartController() override;

    // The piece's health and material; a health of 0 or below makes it fabric.
    void SetArmour(float health, MaterialType material);
    float Health() const { return currentHealth; }
    // At 0 or below the piece stays on but is only fabric: it protects no more.
    void SetHealth(float value);
    MaterialType GetMaterialObject() override { return materialType; }
    CategoryItemType GetCategoryItem() override { return CategoryItemType::Clothes; }

    // The player's finger holds this piece.
    bool IsHolding() const { return isHolding; }
    // The clothes item's root object (null for a piece without an item).
    ry::GameObject* GetparentControll() const;
    BaseClothes* ClothesMgr() const { return clothesMgr.Get(); }
    // The body part wearing the piece; null while it is not worn.
    BaseBodyPartController* WornOn() const { return wornOn_.Get(); }

    // Goes onto `part` as its armour: drawn just over it, joints and body gone,
    // a child of the part at its centre.
    void PutOn(BaseBodyPartController& part, ClothesType clothesType);

    // Loose, a piece stands for its whole item: mirroring, resizing or
    // resetting one piece of a vest would tear it from its neighbours'
    // joints, so the item does it as one. Worn, the object base keeps them.
    void Flip() override;
    void Resize(float _scale) override;
    void Clear() override;
    // The item was resized to `scale`: the piece weighs its share times that.
    void FollowItemSize(float scale);

    // The wound painter on the piece's own pixels (the body part passes its
    // wounds on at half the hardness itself).
    void ApplyEffectToTexture(ry::Vec2 _posTrigger, ry::Color32 _colorEffect, int radiusEffect, float hardness);
    // The piece's own pixels; null when it has no sprite.
    BodyTexture* PartTexture() { return textureSprite.get(); }
    ry::Pose PartPose() const { return gameObject().worldPose(); }

    // A piece has no fields of its own: its item and data row come from its root.
    static void ReadFields(ry::FieldReader&, ClothesPartController&) {}

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnCollisionEnter(const ry::Collision& collision) override;

private:
    // The item this piece belongs to while it is not worn; null otherwise.
    BaseClothes* LooseItem() const;

    MaterialType materialType = MaterialType::Fabric;
    ry::Ref<BaseClothes> clothesMgr;
    std::unique_ptr<BodyTexture> textureSprite;
    float currentHealth = 0;
    ry::Ref<BaseBodyPartController> wornOn_;
};

}  // namespace game
