#pragma once
// The per-material decisions that need no scene: what a bump does, and the
// stroke a wound or a saw cut paints (metal's stroke is its dent: a small hole
// at half the radius; plastic and wood tear holes; tomato bruises and bleeds).

#include <optional>

#include "engine/core/math.hpp"
#include "game/characters/body_material_family.hpp"

namespace game {

// The brush handed to the wound painter.
struct WoundStroke {
    ry::Color32 colour;
    int radius = 0;
    float hardness = 0;
};

struct ContactVerdict {
    float damage = 0;    // to the part (and through the material, the human)
    bool kills = false;  // a blow no body of this material survives
    std::optional<WoundStroke> bruise;  // painted at the first contact point
};

// What a contact with total impulse `impulse` does to a part of this material.
ContactVerdict JudgeContact(const BodyMaterialFamily& family, float impulse);

// The wound for a hit of `radius` pixels and `hardness` 0..1.
WoundStroke BleedStroke(const BodyMaterialFamily& family, int radius, float hardness);

// A saw's cut; its radius is drawn anew for every touch.
WoundStroke SawStroke(const BodyMaterialFamily& family);

}  // namespace game
