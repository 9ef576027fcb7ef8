/*
 * Looks up an optional sound and an optional spark for a material, then plays whichever of the two
 * is present. Meat, plastic and fabric give a spark without a sound.
 */
#include "game/weapons/bullet_impact.hpp"

#include "game/core/simple_pool.hpp"
#include "game/weapons/gun_resources.hpp"

namespace game {

BulletImpact BulletImpact::Of(MaterialType material) {
    switch (material) {
        case MaterialType::Meat: return {std::nullopt, PrefabName::BloodSpark};
        case MaterialType::Plastic: return {std::nullopt, PrefabName::PlasticSpark};
        case MaterialType::Wood: return {SoundID::WallHit, PrefabName::WoodSpark};
        case MaterialType::Metal: return {SoundID::SteelHit, PrefabName::MetalSpark};
        case MaterialType::Concrete: return {SoundID::WallHit, PrefabName::BrickSpark};
        // Cloth has no spark of its own; the stone dust reads well enough on it.
        case MaterialType::Fabric: return {std::nullopt, PrefabName::BrickSpark};
        // Leaves the switch for the empty impact below, on which Show does nothing. Without a
        // default label, a compiler can warn when a new material has no case here.
        case MaterialType::None: break;
    }
    return {};
}

void BulletImpact::Show(ry::Vec2 point) const {
    if (sound) GunResources::PlaySound(*sound);
    if (spark) SimplePool::Spawn(GunResources::Prefab(*spark), point, 0);
}

}  // namespace game
