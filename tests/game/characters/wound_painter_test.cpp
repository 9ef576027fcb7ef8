// The wound painter on an 8 x 8 patch of flesh: where it tints, where it
// punches holes, what it leaves alone, and how armour takes the same hit.

#include "game/characters/wound_painter.hpp"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/random.hpp"

namespace game {
namespace {

constexpr ry::Color32 kFlesh{200, 40, 40, 255};
constexpr ry::Color32 kWound{255, 255, 0, 149};
constexpr ry::Color32 kClear{0, 0, 0, 0};

ry::Sprite Patch(ry::Color32 fill = kFlesh) {
    return ry::Sprite::Create(std::make_shared<ry::Texture>(8, 8, fill), {0.5f, 0.5f});  // pivot (4, 4)
}

float DistanceTo(Vector2Int centre, int x, int y) {
    return std::hypot(static_cast<float>(x - centre.x), static_cast<float>(y - centre.y));
}

class WoundPainterTest : public ::testing::Test {
protected:
    void SetUp() override { ry::Random::Seed(14); }
    BodyTexture part{Patch()};
};

TEST_F(WoundPainterTest, HardnessDecidesBetweenTintAndHole) {
    struct Case {
        float hardness;
        int holeRadius;  // (hardness - 0.4) x 3 to the nearest integer
        bool tints;      // soft strokes tint the rest; hard ones only tear
    };
    const Case cases[] = {{0.3f, 0, true}, {0.6f, 1, true}, {0.9f, 2, true}, {1.0f, 2, false}};
    const Vector2Int c{4, 4};
    for (const Case& k : cases) {
        BodyTexture patch(Patch());
        PaintWoundAtPixel(patch.texture(), c, kWound, 3, k.hardness);
        int tinted = 0, torn = 0;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                const ry::Color32 p = patch.texture().GetPixel(x, y);
                const float d = DistanceTo(c, x, y);
                const bool inHole = d < static_cast<float>(k.holeRadius);
                if (d > 3) {
                    EXPECT_EQ(p, kFlesh) << "outside the radius " << x << "," << y;
                } else if (inHole) {
                    EXPECT_EQ(p, kClear) << "in the hole " << x << "," << y;
                } else if (k.tints) {
                    EXPECT_TRUE(p != kFlesh && p.a > 0) << "in the tinted ring " << x << "," << y;
                } else {
                    EXPECT_TRUE(p == kFlesh || p == kClear) << "a hard stroke never tints " << x << "," << y;
                }
                tinted += p != kFlesh && p.a > 0;
                torn += p.a == 0;
            }
        EXPECT_EQ(tinted > 0, k.tints) << k.hardness;
        if (!k.tints) {
            EXPECT_GT(torn, 12) << "about half the ring is torn away besides the core";
        }
    }
}

TEST_F(WoundPainterTest, TintIsStrongestAtTheCentre) {
    PaintWoundAtPixel(part.texture(), {4, 4}, kWound, 3, 0.6f);
    // t = lerp(0.6, up to 0.15, d / 3): at least 0.4 one pixel out, at most 0.15 at the rim.
    EXPECT_GE(part.texture().GetPixel(5, 4).g, 40 + 215 * 0.4f - 1);
    EXPECT_LE(part.texture().GetPixel(7, 4).g, 40 + 215 * 0.15f + 1);
}

TEST_F(WoundPainterTest, FaintPixelsAndPixelsOffTheArtStayAsTheyAre) {
    const ry::Color32 faint{200, 40, 40, 25};  // 0.1 alpha: already gone
    part.texture().SetPixel(5, 4, faint);
    // A hit just off the left edge: the hole lies off the art, the edge is only tinted.
    PaintWoundAtPixel(part.texture(), {-2, 4}, kWound, 3, 0.9f);
    const ry::Color32 edge = part.texture().GetPixel(0, 4);
    EXPECT_TRUE(edge.a > 0 && edge != kFlesh) << "the centre must not be pulled onto the art";
    PaintWoundAtPixel(part.texture(), {4, 4}, kWound, 3, 0.3f);
    EXPECT_EQ(part.texture().GetPixel(5, 4), faint);
}

TEST_F(WoundPainterTest, DegenerateStrokesPaintNothingWrong) {
    PaintWoundAtPixel(part.texture(), {4, 4}, kWound, 0, 0.6f);
    // Radius 0 is the centre pixel at full hardness: 40 + 215 x 0.6.
    EXPECT_NEAR(part.texture().GetPixel(4, 4).g, 169, 1);
    EXPECT_EQ(part.texture().GetPixel(5, 4), kFlesh);
    BodyTexture untouched(Patch());
    PaintWoundAtPixel(untouched.texture(), {4, 4}, kWound, 3, std::nanf(""));
    PaintWoundAtPixel(untouched.texture(), {4, 4}, kWound, -2, 0.9f);
    for (ry::Color32 p : untouched.texture().pixels()) ASSERT_EQ(p, kFlesh);
}

TEST_F(WoundPainterTest, ArmourTakesTheHitAtHalfTheHardness) {
    const ry::Color32 cloth{40, 40, 200, 255};
    for (float hardness : {0.9f, 1.0f}) {
        BodyTexture skin(Patch());
        BodyTexture armour(Patch(cloth));
        // The armour sits 2 px further right, so the same world point is its pixel (2, 4).
        const WoundTarget onSkin{&skin, {{0, 0}, 0, {1, 1}}};
        const WoundTarget onArmour{&armour, {{0.02f, 0}, 0, {1, 1}}};
        ApplyEffectToTexture(onSkin, &onArmour, {0, 0}, kWound, 3, hardness);
        EXPECT_EQ(skin.texture().GetPixel(4, 4), kClear) << hardness << ": the skin is holed";
        // At half the hardness the hole radius rounds to 0: the armour is only scuffed.
        for (ry::Color32 p : armour.texture().pixels()) EXPECT_GT(p.a, 0) << hardness;
        EXPECT_NE(armour.texture().GetPixel(2, 4), cloth) << hardness;
        EXPECT_EQ(armour.texture().GetPixel(6, 4), cloth) << hardness;
    }
}

TEST_F(WoundPainterTest, APartWithoutArmourIsPaintedAlone) {
    ApplyEffectToTexture({&part, {{0, 0}, 0, {-1, 1}}}, nullptr, {0.01f, 0}, kWound, 1, 1.0f);
    // Mirrored: a point right of the pivot is left of it in the art.
    EXPECT_EQ(part.texture().GetPixel(3, 4), kClear);
    EXPECT_EQ(part.texture().GetPixel(5, 4), kFlesh);
}

}  // namespace
}  // namespace game
