// A part's private pixels and the world <-> pixel mapping, through mirrored,
// scaled and turned parts, with points exactly on a pixel border.

#include "game/characters/body_texture.hpp"

#include <set>
#include <utility>

#include <gtest/gtest.h>

namespace game {
namespace {

// Builds plain one-colour sprites with a centred pivot and checks how BodyTexture turns world and
// local points into pixels and back, and how it keeps its own copy of the art. Sizes are chosen so
// that the pivot pixel can be worked out by hand, and the expected pixels follow from it at 100
// pixels to a world unit.
ry::Sprite SpriteOfSize(int w, int h, ry::Color32 fill = {200, 40, 40, 255}) {
    return ry::Sprite::Create(std::make_shared<ry::Texture>(w, h, fill), {0.5f, 0.5f});
}

TEST(BodyTextureTest, PivotPixelRoundsHalvesToEven) {
    struct Case {
        int w, h;
        Vector2Int pivot;
    };
    // 2.5 -> 2, 3.5 -> 4, 10 stays 10.
    const Case cases[] = {{5, 7, {2, 4}}, {20, 62, {10, 31}}, {1, 3, {0, 2}}};
    for (const Case& c : cases) {
        BodyTexture texture(SpriteOfSize(c.w, c.h));
        EXPECT_EQ(texture.pivotPixel(), c.pivot) << c.w << " x " << c.h;
        EXPECT_EQ(texture.width(), c.w);
        EXPECT_EQ(texture.height(), c.h);
    }
}

TEST(BodyTextureTest, WorldPointsMapThroughMirroringScaleAndTurn) {
    BodyTexture texture(SpriteOfSize(21, 21));  // pivot (10, 10)
    struct Case {
        const char* what;
        ry::Pose pose;
        ry::Vec2 world;
        Vector2Int pixel;
    };
    // The offset from the part is turned back, divided by the scale, multiplied by 100 and added
    // to the pivot. Mirrored at 1.5, x gives 0.06 / -1.5 * 100 = -4, so 6, and y gives -0.03 / 1.5
    // * 100 = -2, so 8.
    const Case cases[] = {
        {"pivot", {{1, 1}, 0, {1, 1}}, {1, 1}, {10, 10}},
        {"plain, 3 px right and 2 up", {{1, 1}, 0, {1, 1}}, {1.03f, 1.02f}, {13, 12}},
        {"mirrored: right in the world is left in the art", {{1, 1}, 0, {-1, 1}}, {1.03f, 1.02f}, {7, 12}},
        {"twice the size: half the pixels", {{1, 1}, 0, {2, 2}}, {1.06f, 1.04f}, {13, 12}},
        {"mirrored at 1.5", {{0, 0}, 0, {-1.5f, 1.5f}}, {0.06f, -0.03f}, {6, 8}},
        {"turned a quarter", {{0, 0}, 90, {1, 1}}, {0, 0.04f}, {14, 10}},
    };
    for (const Case& c : cases) EXPECT_EQ(texture.GetWorldPosInMatrix(c.pose, c.world), c.pixel) << c.what;
}

TEST(BodyTextureTest, HalfwayPointsGoToTheEvenPixelAndFarPointsClamp) {
    BodyTexture texture(SpriteOfSize(64, 64));  // pivot (32, 32)
    struct Case {
        float localX;
        int unclamped;
        int clamped;
    };
    // 12.5 px -> 12, -12.5 -> -12, 37.5 -> 38, 6.25 -> 6 (plain nearest).
    const Case cases[] = {{0.125f, 44, 44}, {-0.125f, 20, 20}, {0.375f, 70, 63}, {0.0625f, 38, 38}, {-5.0f, -468, 0}};
    // The offset is rounded before the pivot is added: 0.375 gives 37.5, then 38, then 70, which
    // clamps to 63, the last column. At -5 the sum is -500 + 32 = -468, which clamps to 0.
    for (const Case& c : cases) {
        EXPECT_EQ(texture.PixelOfLocalUnclamped({c.localX, 0}).x, c.unclamped) << c.localX;
        EXPECT_EQ(texture.GetLocalPosInMatrix({c.localX, 0}).x, c.clamped) << c.localX;
    }
    EXPECT_EQ(texture.GetLocalPosInMatrix({0, 0.375f}).y, 63);
    EXPECT_EQ(texture.GetLocalPosInMatrix({0, -0.125f}).y, 20);
}

TEST(BodyTextureTest, EveryPixelMapsBackToItselfOnAMirroredScaledPart) {
    BodyTexture texture(SpriteOfSize(18, 44));
    // Mirroring, scale and turn are combined, so a step undone in the wrong order would send some
    // pixel to a neighbour.
    const ry::Pose pose{{-2.0f, 0.7f}, 30.0f, {-0.75f, 0.75f}};
    for (int y = 0; y < texture.height(); ++y)
        for (int x = 0; x < texture.width(); ++x)
            ASSERT_EQ(texture.GetWorldPosInMatrix(pose, texture.WorldOfPixel(pose, {x, y})), (Vector2Int{x, y}))
                << x << ", " << y;
}

TEST(BodyTextureTest, RandomPointsCoverEveryPixelAndNoOther) {
    BodyTexture texture(SpriteOfSize(4, 3));
    const ry::Pose pose{{5, -1}, 45, {-2, 2}};
    std::set<std::pair<int, int>> seen;
    // 600 draws over 12 pixels give about fifty to each, so a pixel left out points to the range
    // of the draw and not to chance.
    for (int i = 0; i < 600; ++i) {
        // The unclamped mapping is needed here, because clamping would fold a point outside the
        // art onto its edge and hide it.
        const Vector2Int p = texture.PixelOfWorldUnclamped(pose, texture.GetRandomPosInTexture(pose));
        ASSERT_TRUE(texture.texture().Contains(p.x, p.y)) << p.x << "," << p.y;
        seen.insert({p.x, p.y});
    }
    EXPECT_EQ(seen.size(), 12u);
}

TEST(BodyTextureTest, ThePartPaintsItsOwnCopyAndKnowsWhenNothingIsLeft) {
    const ry::Sprite source = SpriteOfSize(4, 3);
    BodyTexture texture(source);
    EXPECT_FALSE(texture.IsTextureCleared());
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) texture.texture().SetPixel(x, y, {0, 0, 0, 12});  // at most 0.05 alpha
    EXPECT_TRUE(texture.IsTextureCleared());
    EXPECT_EQ(source.texture->GetPixel(1, 1).a, 255) << "the template's art must stay untouched";
    // An alpha of 12 is 12 / 255 = 0.047 and counts as gone; 13 is 0.051, so one such pixel is
    // enough to make the part not cleared.
    texture.texture().SetPixel(2, 2, {0, 0, 0, 13});
    EXPECT_FALSE(texture.IsTextureCleared());
    EXPECT_EQ(texture.sprite().texture, texture.shared());
}

TEST(BodyTextureTest, MissingArtGivesAClearedPartInsteadOfACrash) {
    BodyTexture texture(ry::Sprite{});
    EXPECT_TRUE(texture.IsTextureCleared());
    // With no art there is no valid pixel to clamp to, and the answer is still (0, 0).
    EXPECT_EQ(texture.GetLocalPosInMatrix({3, 3}), (Vector2Int{0, 0}));
}

}  // namespace
}  // namespace game
