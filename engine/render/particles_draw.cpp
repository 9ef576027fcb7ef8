// Drawing of particle emitters: one quad per live particle, in the emitter's
// sorting layer and order, textured with its sprite or a soft square.

#include <cmath>
#include <memory>

#include "engine/render/particles_emitter.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/texture.hpp"

namespace ry {
namespace {

// A white square whose alpha falls off towards the edges: the look of a spark
// or a puff when an effect names no sprite.
const Texture* SoftSquare() {
    static const TexturePtr texture = [] {
        constexpr int kSize = 16;
        auto t = std::make_shared<Texture>(kSize, kSize);
        t->SetName("particles/softSquare");
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                const float dx = std::fabs((x + 0.5f) / kSize * 2 - 1);
                const float dy = std::fabs((y + 0.5f) / kSize * 2 - 1);
                const float edge = std::max(dx, dy);
                const float alpha = Clamp01((1.0f - edge) / 0.5f);
                t->SetPixel(x, y, Color32{255, 255, 255, static_cast<uint8_t>(std::lround(alpha * 255))});
            }
        }
        t->Apply();
        return t;
    }();
    return texture.get();
}

}  // namespace

void ParticleEmitter::Submit(DrawList& world, const Camera& /*camera*/) {
    if (live_ == 0) return;
    if (spriteName_ != settings.sprite) {
        spriteName_ = settings.sprite;
        sprite_ = spriteName_.empty() ? Sprite{} : SpriteLibrary::Get().LoadSprite(spriteName_);
    }
    const Texture* texture = sprite_.valid() ? sprite_.texture.get() : SoftSquare();
    // Corners bottom-left, bottom-right, top-right, top-left.
    static constexpr Vec2 kCorner[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    Vec2 uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    if (sprite_.valid())
        for (int i = 0; i < 4; ++i) uv[i] = sprite_.UvAt(kCorner[i]);
    const Vec2 pivot = sprite_.valid() ? sprite_.pivot : Vec2{0.5f, 0.5f};
    const SortKey key = sortKey();

    for (const Particle& p : particles()) {
        const Vec2 size = SizeOf(p);
        const Vec2 centre = WorldPositionOf(p);
        const float rotation = WorldRotationOf(p);
        Vec2 pos[4];
        for (int i = 0; i < 4; ++i)
            pos[i] = centre + Rotate(Scale(kCorner[i] - pivot, size), rotation);
        world.AddQuad(texture, pos, uv, Color32::From(ColorOf(p)), key);
    }
}

}  // namespace ry
