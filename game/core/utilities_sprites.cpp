// Sprites built pixel by pixel from other sprites: copies, highlight
// silhouettes and textures laid over a shape.

#include <cmath>
#include <memory>

#include "game/core/utilities.hpp"

namespace game {
namespace {

// The pixel rectangle of a sprite inside its texture, in the texture's y-up
// pixel coordinates: (x0, y0) is the rectangle's bottom-left pixel.
struct PixelRect {
    int x0 = 0, y0 = 0, w = 0, h = 0;
};

PixelRect RectOf(const ry::Sprite& s) {
    PixelRect r;
    r.x0 = static_cast<int>(std::lround(s.rect.x));
    r.w = static_cast<int>(std::lround(s.rect.w));
    r.h = static_cast<int>(std::lround(s.rect.h));
    // rect.y counts rows from the top of the image.
    r.y0 = s.texture->height() - static_cast<int>(std::lround(s.rect.y)) - r.h;
    return r;
}

ry::Sprite SpriteOver(ry::TexturePtr texture, const ry::Sprite& source, float pixelsPerUnit) {
    ry::Sprite out = ry::Sprite::Create(std::move(texture), source.pivot, pixelsPerUnit);
    out.name = source.name;
    return out;
}

}  // namespace

ry::TexturePtr UltilsFuntion::ConvertSpriteToTexture(const ry::Sprite& sprite) {
    if (!sprite.valid()) return nullptr;
    PixelRect r = RectOf(sprite);
    auto texture = std::make_shared<ry::Texture>(r.w, r.h);
    for (int j = 0; j < r.h; ++j)
        for (int i = 0; i < r.w; ++i) texture->SetPixel(i, j, sprite.texture->GetPixel(r.x0 + i, r.y0 + j));
    texture->SetName(sprite.texture->name() + " (copy of " + sprite.name + ")");
    return texture;
}

ry::Sprite UltilsFuntion::CreateSpriteOverlay(const ry::Sprite& spriteOrigin, ry::Color colorResult) {
    if (!spriteOrigin.valid()) return {};
    PixelRect r = RectOf(spriteOrigin);
    const ry::Color32 fill = ry::Color32::From(colorResult);
    auto texture = std::make_shared<ry::Texture>(r.w, r.h, ry::Color32{0, 0, 0, 0});
    for (int j = 0; j < r.h; ++j)
        for (int i = 0; i < r.w; ++i)
            if (spriteOrigin.texture->GetPixel(r.x0 + i, r.y0 + j).a > 0) texture->SetPixel(i, j, fill);
    texture->SetName("overlay of " + spriteOrigin.name);
    // Same pixels per unit as the source, so the silhouette covers it exactly.
    return SpriteOver(std::move(texture), spriteOrigin, spriteOrigin.pixelsPerUnit);
}

ry::Sprite UltilsFuntion::CreateSpriteFromShape(const ry::Sprite& spriteOrigin, const ry::Texture& textureCut,
                                                int cntPixelMapping) {
    if (!spriteOrigin.valid() || cntPixelMapping < 1) return {};
    const int k = cntPixelMapping;
    PixelRect r = RectOf(spriteOrigin);
    auto texture = std::make_shared<ry::Texture>(r.w * k, r.h * k, ry::Color32{0, 0, 0, 0});
    for (int j = 0; j < r.h; ++j) {
        for (int i = 0; i < r.w; ++i) {
            if (spriteOrigin.texture->GetPixel(r.x0 + i, r.y0 + j).a == 0) continue;
            for (int b = 0; b < k; ++b)
                for (int a = 0; a < k; ++a) {
                    const int x = k * i + a, y = k * j + b;
                    texture->SetPixel(x, y, textureCut.GetPixel(x, y));
                }
        }
    }
    texture->SetName("shape of " + spriteOrigin.name);
    // k times the pixels over the same area: k times the pixels per unit.
    return SpriteOver(std::move(texture), spriteOrigin, spriteOrigin.pixelsPerUnit * static_cast<float>(k));
}

}  // namespace game
