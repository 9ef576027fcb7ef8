#include "game/characters/wound_painter.hpp"

#include <cmath>
#include <utility>

#include "engine/core/random.hpp"

namespace game {
namespace {

// The hole starts this far above zero hardness: light hits only bruise.
constexpr double kHoleHardnessOffset = 0.4;
// Pixels this faint are already gone; painting them would bring them back.
constexpr uint8_t kPaintableAlpha = 25;  // 0.1 of 255, rounded down
// Each tinted pixel strays a little, so wounds don't look stamped.
constexpr float kTintJitter = 0.15f;
// The share of the ring a hard hit tears away.
constexpr int kRingTearPercent = 50;
// Armour is tougher than the skin under it.
constexpr float kArmourHardnessFactor = 0.5f;

struct Stroke {
    ry::Color32 colour;
    int radius;
    float hardness;
    int holeRadius;
};

ry::Color32 Tinted(ry::Color32 pixel, ry::Color32 colour, float distanceShare, float hardness) {
    const float t = ry::Lerp(hardness, ry::Random::Range(0.0f, kTintJitter), distanceShare);
    return ry::Color32::From(ry::Lerp(pixel.ToColor(), colour.ToColor(), t));
}

bool TornAway(float d, const Stroke& s) {
    if (d < static_cast<float>(s.holeRadius)) return true;
    return d <= static_cast<float>(s.radius) && ry::Random::Range(0, 100) < kRingTearPercent;
}

void PaintPixel(ry::Texture& texture, int x, int y, float d, const Stroke& s) {
    const ry::Color32 pixel = texture.GetPixel(x, y);
    if (pixel.a <= kPaintableAlpha) return;
    if (s.hardness >= 1.0f) {
        if (TornAway(d, s)) texture.SetPixel(x, y, {0, 0, 0, 0});
        return;
    }
    if (d < static_cast<float>(s.holeRadius)) {
        texture.SetPixel(x, y, {0, 0, 0, 0});
    } else if (d <= static_cast<float>(s.radius)) {
        // radius 0 paints just the centre pixel, at full hardness
        const float share = s.radius > 0 ? d / static_cast<float>(s.radius) : 0.0f;
        texture.SetPixel(x, y, Tinted(pixel, s.colour, share, s.hardness));
    }
}

// Hardness comes from design values such as 0.9: (0.9 - 0.4) x 3 is meant to
// be exactly 1.5, which goes to the even 2, but in binary it lands a hair
// below. Snapping to four decimals keeps such halfway cases on their meaning.
int HoleRadius(float hardness, int radius) {
    const double exact = (static_cast<double>(hardness) - kHoleHardnessOffset) * radius;
    return RoundHalfToEven(static_cast<float>(std::round(exact * 1e4) / 1e4));
}

}  // namespace

void PaintWoundAtPixel(ry::Texture& texture, Vector2Int centre, ry::Color32 colour, int radius, float hardness) {
    if (!std::isfinite(hardness)) return;  // a broken caller must not poison the art
    const Stroke s{colour, radius, hardness, HoleRadius(hardness, radius)};
    for (int i = -radius; i <= radius; ++i)
        for (int j = -radius; j <= radius; ++j) {
            const int x = centre.x + i, y = centre.y + j;
            if (texture.Contains(x, y)) PaintPixel(texture, x, y, std::sqrt(static_cast<float>(i * i + j * j)), s);
        }
    texture.Apply();
}

void ApplyEffectToTexture(const WoundTarget& part, const WoundTarget* armour, ry::Vec2 posTrigger,
                          ry::Color32 colorEffect, int radiusEffect, float hardness) {
    for (const auto& [target, h] : {std::pair{&part, hardness}, std::pair{armour, hardness * kArmourHardnessFactor}}) {
        if (!target || !target->texture) continue;
        const Vector2Int centre = target->texture->PixelOfWorldUnclamped(target->pose, posTrigger);
        PaintWoundAtPixel(target->texture->texture(), centre, colorEffect, radiusEffect, h);
    }
}

}  // namespace game
