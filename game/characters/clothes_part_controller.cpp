#include "game/characters/clothes_part_controller.hpp"

#include "engine/render/sprite_renderer.hpp"
#include "game/characters/body_texture.hpp"

namespace game {

ClothesPartController::ClothesPartController() = default;
ClothesPartController::~ClothesPartController() = default;

void ClothesPartController::Awake() {
    // Scuffs and holes go into a private copy, so two helmets of a kind never
    // share their dents.
    if (auto* renderer = gameObject().GetComponent<ry::SpriteRenderer>()) {
        texture_ = std::make_unique<BodyTexture>(renderer->sprite());
        renderer->SetSprite(texture_->sprite());
    }
}

void ClothesPartController::SetArmour(float health, MaterialType material) {
    materialType = material;
    SetHealth(health);
}

void ClothesPartController::SetHealth(float value) {
    currentHealth = value;
    if (!(currentHealth > 0)) materialType = MaterialType::Fabric;
}

}  // namespace game
