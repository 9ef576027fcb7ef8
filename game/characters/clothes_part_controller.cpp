#include "game/characters/clothes_part_controller.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/collision.hpp"
#include "engine/physics/joint.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/characters/base_body_part_controller.hpp"
#include "game/characters/base_clothes.hpp"
#include "game/characters/body_texture.hpp"
#include "game/characters/wound_painter.hpp"

namespace game {

ClothesPartController::ClothesPartController() = default;
ClothesPartController::~ClothesPartController() = default;

void ClothesPartController::Awake() {
    // The item and its data row are the root's: every piece of a vest is the vest.
    if (ry::GameObject* parent = gameObject().parent()) clothesMgr = parent->GetComponent<BaseClothes>();
    if (clothesMgr) objectID = clothesMgr->GetObjectId();
    BaseObjectController::Awake();
    if (clothesMgr) {
        // The row's mass is the whole item's, shared out among its pieces.
        const size_t pieces = std::max<size_t>(1, clothesMgr->PartClothes().size());
        initMass /= static_cast<float>(pieces);
        if (mRigidbody2D) mRigidbody2D->SetMass(initMass);
        SetArmour(clothesMgr->ArmourHealth(), clothesMgr->ArmourMaterial());
    }
    // Scuffs and holes go into a private copy of the art.
    if (auto* renderer = gameObject().GetComponent<ry::SpriteRenderer>()) {
        textureSprite = std::make_unique<BodyTexture>(renderer->sprite());
        renderer->SetSprite(textureSprite->sprite());
    }
}

void ClothesPartController::OnDestroy() {
    BaseObjectController::OnDestroy();
    // A boot's collider stood in for the foot's: the foot takes its own back.
    if (BaseBodyPartController* part = wornOn_.Get()) part->TakeOffArmor(*this);
    if (BaseClothes* clothes = clothesMgr.Get()) clothes->PieceGone();
}

void ClothesPartController::SetArmour(float health, MaterialType material) {
    materialType = material;
    SetHealth(health);
}

void ClothesPartController::SetHealth(float value) {
    currentHealth = value;
    if (!(currentHealth > 0)) materialType = MaterialType::Fabric;
}

ry::GameObject* ClothesPartController::GetparentControll() const {
    BaseClothes* clothes = clothesMgr.Get();
    return clothes ? &clothes->gameObject() : nullptr;
}

void ClothesPartController::OnCollisionEnter(const ry::Collision& collision) {
    BaseClothes* clothes = clothesMgr.Get();
    if (!clothes || wornOn_ || !collision.otherGameObject) return;
    if (auto* part = collision.otherGameObject->GetComponent<BaseBodyPartController>()) clothes->TouchedBodyPart(*part);
}

void ClothesPartController::PutOn(BaseBodyPartController& part, ClothesType clothesType) {
    if (isHolding) DropObject();
    HideHighLight();
    auto* mine = gameObject().GetComponent<ry::SpriteRenderer>();
    auto* theirs = part.gameObject().GetComponent<ry::SpriteRenderer>();
    if (mine && theirs) {
        mine->SetSortingLayer(theirs->sortingLayer());
        mine->SetSortingOrder(theirs->sortingOrder() + 1);
    }
    wornOn_ = &part;
    part.ApplyArmor(this, clothesType);
    // Last first, as they were added; the joints of the other pieces go with
    // theirs, and the finger's drag joint (on this piece) with these.
    std::vector<ry::Joint*> joints = gameObject().GetComponents<ry::Joint>();
    for (auto it = joints.rbegin(); it != joints.rend(); ++it) ry::Destroy(*it);
    // Out of the world at once: until the end of the frame it would still fall
    // and carry the piece off its part.
    if (auto* body = gameObject().GetComponent<ry::RigidBody>()) {
        body->SetEnabled(false);
        ry::Destroy(body);
    }
    gameObject().SetParent(&part.gameObject(), false);
    gameObject().SetLocalPosition({0, 0});
    gameObject().SetLocalRotation(0);
    gameObject().SetLocalScale({1, 1});
    MarkWorn();
}

BaseClothes* ClothesPartController::LooseItem() const { return IsWorn() ? nullptr : clothesMgr.Get(); }

void ClothesPartController::Flip() {
    if (BaseClothes* item = LooseItem())
        item->Flip();
    else
        BaseObjectController::Flip();
}

void ClothesPartController::Resize(float _scale) {
    if (BaseClothes* item = LooseItem())
        item->Resize(_scale);
    else
        BaseObjectController::Resize(_scale);
}

void ClothesPartController::Clear() {
    BaseObjectController::Clear();
    if (BaseClothes* item = LooseItem()) item->Clear();
}

void ClothesPartController::FollowItemSize(float scale) {
    // A gravity gun holding it keeps the weight it saved until it lets go.
    if (ry::RigidBody* body = OwnBody(); body && !IsOffGravity() && std::isfinite(scale))
        body->SetMass(initMass * scale);
}

void ClothesPartController::ApplyEffectToTexture(ry::Vec2 _posTrigger, ry::Color32 _colorEffect, int radiusEffect,
                                                 float hardness) {
    if (!textureSprite) return;
    game::ApplyEffectToTexture(WoundTarget{textureSprite.get(), PartPose()}, nullptr, _posTrigger, _colorEffect,
                               radiusEffect, hardness);
}

}  // namespace game
