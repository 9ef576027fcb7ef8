#pragma once
// A piece of clothing worn over one body part, as the body part sees it: the
// armour's health, what it is made of, and its own pixels that wounds are
// painted into. A body part holds its piece as `armor`; while the piece has
// health it takes the part's hits and reports its material.
//
// This is only the part of a piece that the body needs. The clothes items
// themselves (their templates, snapping onto a human, the item interfaces)
// are built on it when clothes come to the game.

#include <memory>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/math.hpp"
#include "game/core/enums/material_type.hpp"

namespace game {

class BodyTexture;

class ClothesPartController : public ry::Component {
public:
    ClothesPartController();
    ~ClothesPartController() override;

    // The piece's health and material as its item data gives them; a health
    // of 0 or below makes it fabric from the start.
    void SetArmour(float health, MaterialType material);
    float Health() const { return currentHealth; }
    // At 0 or below the piece stays on but is only fabric: it protects no more.
    void SetHealth(float value);
    MaterialType GetMaterialObject() const { return materialType; }

    // The piece's own pixels; null when it has no sprite.
    BodyTexture* PartTexture() { return texture_.get(); }
    ry::Pose PartPose() const { return gameObject().worldPose(); }

protected:
    void Awake() override;

private:
    MaterialType materialType = MaterialType::Fabric;
    float currentHealth = 0;
    std::unique_ptr<BodyTexture> texture_;
};

}  // namespace game
