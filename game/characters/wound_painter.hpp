#pragma once
// Painting a wound into a body part's pixels. Soft hits (hardness below 1)
// tint the flesh toward the wound colour, strongest at the centre, with a hole
// punched in the middle once the hit is hard enough; hardness 1 (plastic, wood,
// metal) only punches holes, a solid core and a ragged ring around it. Worn
// armour takes the same stroke at half the hardness, so a hit that holes the
// skin only scuffs the clothes over it.

#include "engine/core/game_object.hpp"
#include "engine/core/math.hpp"
#include "engine/render/texture.hpp"
#include "game/characters/body_texture.hpp"

namespace game {

// Something a wound is painted into: a body part's pixels or the armour worn
// over it, with the pose it has in the world.
struct WoundTarget {
    BodyTexture* texture = nullptr;
    ry::Pose pose;
};

// The stroke at one pixel of one texture (radius in pixels, hardness 0..1).
// Uploads the texture once.
void PaintWoundAtPixel(ry::Texture& texture, Vector2Int centre, ry::Color32 colour, int radius, float hardness);

// The wound at a world point on the part, and on its armour (may be null) at
// half the hardness.
void ApplyEffectToTexture(const WoundTarget& part, const WoundTarget* armour, ry::Vec2 posTrigger,
                          ry::Color32 colorEffect, int radiusEffect, float hardness);

}  // namespace game
