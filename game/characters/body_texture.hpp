#pragma once
// A body part's own pixels: a private, writable copy of its sprite's texture
// that wounds, burns, acid and regrowth paint into, and the mapping between
// world points and those pixels.
//
// How a body part is meant to use these pieces (its controller owns them):
//   - creation: BodyTexture copy(templateSprite), shown through copy.sprite();
//     a tomato part keeps a second, untouched BodyTexture for regrowth and
//     builds its ice with MakeIceOverlay (ice_overlay.hpp). The material's row
//     comes from BodyMaterialTable (body_material_family.hpp), loaded once.
//   - first run: each joint becomes a JointPixel (texture_spread.hpp), from
//     GetWorldPosInMatrix of the hinge anchor on both sides.
//   - a wound or cut: BleedStroke / SawStroke (body_material_strokes.hpp) give
//     the stroke, ApplyEffectToTexture (wound_painter.hpp) paints it with the
//     part's pose and the worn armour as a second target; a tomato part then
//     calls ClearIceWhereFleshIsGone.
//   - a contact: JudgeContact with the total impulse.
//   - acid and revive: the part implements SpreadSite and owns a PartSpreads;
//     OnWaveStarted starts a routine that calls PartSpreads::Step and waits as
//     the returned pause says; StopAllCorouErode/Revive become StopAll.
//   - fire: one BurnProgress (burn_progress.hpp) or, for plastic, MeltQueue
//     (plastic_melt.hpp) per burning part, ticked by the burn routine at the
//     row's burnTickMin..burnTickMax; the bone sprite takes BoneTint().

#include "engine/core/game_object.hpp"
#include "engine/core/math.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/texture.hpp"
#include "game/core/utilities.hpp"

namespace game {

class BodyTexture {
public:
    // Every body sprite is drawn at this density, so wound radii in pixels mean
    // the same size on every part.
    static constexpr float kPixelsPerUnit = 100.0f;

    // Copies the sprite's rectangle. A sprite without a texture (missing art was
    // already reported by the sprite library) gives a single clear pixel, so the
    // part still works and simply counts as cleared.
    explicit BodyTexture(const ry::Sprite& source);

    ry::Texture& texture() { return *texture_; }
    const ry::Texture& texture() const { return *texture_; }
    const ry::TexturePtr& shared() const { return texture_; }
    // Draws the copy with the source's pivot and scale, so it covers the
    // template's sprite exactly.
    const ry::Sprite& sprite() const { return sprite_; }
    int width() const { return texture_->width(); }
    int height() const { return texture_->height(); }
    Vector2Int pivotPixel() const { return pivot_; }

    // The pixel under a point of the part's own (local) space, not clamped:
    // the wound painter centres on it even when it lies off the art.
    Vector2Int PixelOfLocalUnclamped(ry::Vec2 local) const;
    // The same, clamped into the texture.
    Vector2Int GetLocalPosInMatrix(ry::Vec2 local) const;
    // A world point through the part's pose (its mirroring and scale included).
    Vector2Int GetWorldPosInMatrix(const ry::Pose& part, ry::Vec2 world) const;
    Vector2Int PixelOfWorldUnclamped(const ry::Pose& part, ry::Vec2 world) const;
    // The world point a pixel shows, for effects spawned on the art.
    ry::Vec2 WorldOfPixel(const ry::Pose& part, Vector2Int pixel) const;
    // The world point of a uniformly random pixel (where the fire or a splat
    // may show up), opaque or not.
    ry::Vec2 GetRandomPosInTexture(const ry::Pose& part) const;

    // True when nothing visible is left (acid or fire took it all): such a
    // part takes no more erosion, splats or revive.
    bool IsTextureCleared() const;

    // Paints the source's pixels back over every wound, burn and bite (a
    // human taken from the pool comes back whole); the source must be the
    // sprite this copy was made from.
    void RestoreFrom(const ry::Sprite& source);

private:
    ry::TexturePtr texture_;
    ry::Sprite sprite_;
    Vector2Int pivot_;
};

// Nearest integer with halves going to the even side, so a point on a pixel
// border never favours one direction.
int RoundHalfToEven(float value);

}  // namespace game
