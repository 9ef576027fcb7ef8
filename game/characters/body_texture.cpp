/*
 * Gives a part its own copy of the sprite's pixels and maps between world points, local points and
 * those pixels. World points first pass through the part's pose, then scale by the fixed density
 * and shift by the rounded pivot; WorldOfPixel runs the same steps backwards. The texture and
 * sprite are made once and stay in place, so painting and restoring show up through the same
 * sprite.
 */
#include "game/characters/body_texture.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/random.hpp"

namespace game {
namespace {

// Alpha at or below which a pixel no longer shows.
constexpr uint8_t kVisibleAlpha = 12;  // 0.05 of 255, rounded down

ry::TexturePtr CopyOrBlank(const ry::Sprite& source) {
    if (ry::TexturePtr copy = UltilsFuntion::ConvertSpriteToTexture(source)) return copy;
    return std::make_shared<ry::Texture>(1, 1, ry::Color32{0, 0, 0, 0});
}

}  // namespace

// Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int RoundHalfToEven(float value) {
    // The default floating-point environment rounds to nearest, ties to even.
    return static_cast<int>(std::nearbyint(value));
}

BodyTexture::BodyTexture(const ry::Sprite& source) : texture_(CopyOrBlank(source)) {
    sprite_ = ry::Sprite::Create(texture_, source.pivot, source.valid() ? source.pixelsPerUnit : kPixelsPerUnit);
    sprite_.name = source.name;
    const ry::Vec2 pivot = sprite_.pivotPixels();
    pivot_ = {RoundHalfToEven(pivot.x), RoundHalfToEven(pivot.y)};
}

void BodyTexture::RestoreFrom(const ry::Sprite& source) {
    const ry::TexturePtr fresh = CopyOrBlank(source);
    // A source of another size is ignored, since its pixels would not line up with this buffer or
    // might overrun it.
    if (fresh->width() != width() || fresh->height() != height()) return;
    std::copy(fresh->pixels().begin(), fresh->pixels().end(), texture_->pixels().begin());
    texture_->Apply();
}

Vector2Int BodyTexture::PixelOfLocalUnclamped(ry::Vec2 local) const {
    // With a pivot at pixel 40, a local x of 0.256 gives 25.6, rounds to 26 and lands on pixel 66.
    return {RoundHalfToEven(local.x * kPixelsPerUnit) + pivot_.x, RoundHalfToEven(local.y * kPixelsPerUnit) + pivot_.y};
}

Vector2Int BodyTexture::GetLocalPosInMatrix(ry::Vec2 local) const {
    const Vector2Int p = PixelOfLocalUnclamped(local);
    return UltilsFuntion::ClaimInsideMaxtrix(p.x, p.y, width(), height());
}

Vector2Int BodyTexture::GetWorldPosInMatrix(const ry::Pose& part, ry::Vec2 world) const {
    return GetLocalPosInMatrix(part.InverseTransformPoint(world));
}

Vector2Int BodyTexture::PixelOfWorldUnclamped(const ry::Pose& part, ry::Vec2 world) const {
    return PixelOfLocalUnclamped(part.InverseTransformPoint(world));
}

ry::Vec2 BodyTexture::WorldOfPixel(const ry::Pose& part, Vector2Int pixel) const {
    // Pixel 66 with a pivot at 40 goes back to 0.26, so a round trip is off by at most half a
    // pixel.
    const ry::Vec2 local{static_cast<float>(pixel.x - pivot_.x) / kPixelsPerUnit,
                         static_cast<float>(pixel.y - pivot_.y) / kPixelsPerUnit};
    return part.TransformPoint(local);
}

ry::Vec2 BodyTexture::GetRandomPosInTexture(const ry::Pose& part) const {
    return WorldOfPixel(part, {ry::Random::Range(0, width()), ry::Random::Range(0, height())});
}

bool BodyTexture::IsTextureCleared() const {
    const auto pixels = texture_->pixels();
    // An alpha of 12 already counts as gone and 13 still shows, so faint leftovers do not keep a
    // part alive.
    return std::none_of(pixels.begin(), pixels.end(), [](ry::Color32 c) { return c.a > kVisibleAlpha; });
}

}  // namespace game
