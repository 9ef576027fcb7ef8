#include "game/characters/ice_overlay.hpp"

#include "game/core/utilities.hpp"

namespace game {
namespace {

// Translucent, so the frozen flesh shows through the frost.
constexpr ry::Color32 kIceTint{255, 255, 255, 150};
// Flesh fainter than this (0.3 of full alpha) no longer carries ice.
constexpr uint8_t kIceHoldingAlpha = 77;

}  // namespace

IceOverlay MakeIceOverlay(const ry::Sprite& partSprite, const ry::Texture& iceArt) {
    IceOverlay overlay;
    overlay.sprite = UltilsFuntion::CreateSpriteFromShape(partSprite, iceArt, kIcePixelsPerFleshPixel);
    overlay.tint = kIceTint;
    // The shape sprite already packs its extra pixels into the same world size;
    // measuring keeps the child right should that ever change.
    const float iceWidth = overlay.sprite.valid() ? overlay.sprite.size().x : 0.0f;
    overlay.localScale = iceWidth > 0 ? partSprite.size().x / iceWidth : 1.0f;
    return overlay;
}

void ClearIceWhereFleshIsGone(const ry::Texture& flesh, ry::Texture& ice) {
    constexpr int k = kIcePixelsPerFleshPixel;
    for (int j = 0; j < flesh.height(); ++j)
        for (int i = 0; i < flesh.width(); ++i)
            if (flesh.GetPixel(i, j).a < kIceHoldingAlpha) ice.FillRect(k * i, k * j, k, k, {0, 0, 0, 0});
    ice.Apply();
}

}  // namespace game
