#pragma once
// The ice over a frozen tomato part: the part's shape filled with the ice art
// at five ice pixels per flesh pixel, so the frost shows fine crystals over the
// coarse flesh. Wherever the flesh is wounded away the ice goes too, so the ice
// always has the shape of what is left of the part.

#include "engine/core/math.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/texture.hpp"

namespace game {

// Ice pixels along each side of one flesh pixel.
inline constexpr int kIcePixelsPerFleshPixel = 5;

struct IceOverlay {
    ry::Sprite sprite;
    // The overlay child's local scale that makes the ice cover the part exactly.
    float localScale = 1;
    // Shown at this tint when frozen; the part starts with it hidden.
    ry::Color32 tint;
};

// Built once per part from its sprite and the ice art ("Other/freeze").
IceOverlay MakeIceOverlay(const ry::Sprite& partSprite, const ry::Texture& iceArt);

// Clears the ice over every flesh pixel that has (nearly) gone, and uploads it.
void ClearIceWhereFleshIsGone(const ry::Texture& flesh, ry::Texture& ice);

}  // namespace game
