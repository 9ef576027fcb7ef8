/*
 * Follows text from UTF-8 bytes through layout and the glyph cache to pixels in a rendered frame.
 * Most checks look at the layout result, with its line widths and glyph positions; the last test
 * draws a world label and a screen overlay and counts coloured pixels. Real fonts are needed, so
 * the fixture skips each test when they are not available.
 */
#include <gtest/gtest.h>

#include "engine/core/scene.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/text.hpp"
#include "engine/render/text_renderer.hpp"

namespace ry {
namespace {

class TextTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!FontLibrary::Get().available()) GTEST_SKIP() << "fonts not installed";
    }
};

TEST_F(TextTest, Utf8DecodingReplacesBrokenBytes) {
    EXPECT_EQ(DecodeUtf8("a选，"), (std::u32string{U'a', U'选', U'，'}));
    // The literal is split after \xff because a hex escape would otherwise take the b as another
    // digit. The last two bytes begin a three-byte character that is cut short, and each of them
    // gives its own replacement character.
    EXPECT_EQ(DecodeUtf8("\xff" "b\xe4\xb8"), (std::u32string{0xFFFD, U'b', 0xFFFD, 0xFFFD}));
    EXPECT_EQ(DecodeUtf8("\xc0\xaf"), (std::u32string{0xFFFD, 0xFFFD}));  // overlong '/'
}

TEST_F(TextTest, ExplicitBreaksAndWordWrap) {
    TextStyle style;
    style.size = 20;
    TextLayout two = LayoutText("Limit\nHuman", style);
    EXPECT_EQ(two.lineCount(), 2);
    TextLayout leadingBreak = LayoutText("\n选择项目", style);
    EXPECT_EQ(leadingBreak.lineCount(), 2);
    // The break at the very start still closes a line, which is empty and has width 0.
    EXPECT_EQ(leadingBreak.lineWidths[0], 0);

    const float box = 120;
    TextLayout wrapped = LayoutText("the quick brown fox jumps over the lazy dog", style, {box, 0});
    EXPECT_GT(wrapped.lineCount(), 2);
    for (float w : wrapped.lineWidths) EXPECT_LE(w, box);
    // Chinese wraps between characters, keeping the full-width comma off a line start.
    TextLayout cjk = LayoutText("选择项目，点击屏幕放下选择项目，点击屏幕放下", style, {box, 0});
    EXPECT_GT(cjk.lineCount(), 2);
    for (float w : cjk.lineWidths) EXPECT_LE(w, box + style.size);  // a kept comma may overhang
    TextLayout unwrapped = LayoutText("the quick brown fox jumps over the lazy dog", style);
    EXPECT_EQ(unwrapped.lineCount(), 1);
    EXPECT_GT(unwrapped.size.x, box);
    EXPECT_GT(wrapped.size.y, unwrapped.size.y);
}

TEST_F(TextTest, AlignmentPlacesLinesInTheBox) {
    TextStyle style;
    style.size = 18;
    const Vec2 box{300, 100};
    float minX[3], maxX[3];
    const HAlign aligns[] = {HAlign::Left, HAlign::Center, HAlign::Right};
    for (int i = 0; i < 3; ++i) {
        style.hAlign = aligns[i];
        style.vAlign = VAlign::Bottom;
        TextLayout l = LayoutText("Ragyard", style, box);
        // Starts the extremes at values beyond any position in the box, so the first glyph
        // replaces both.
        minX[i] = 1e9f;
        maxX[i] = -1e9f;
        for (auto& g : l.glyphs) {
            minX[i] = std::min(minX[i], g.pos.x);
            maxX[i] = std::max(maxX[i], g.pos.x + g.glyph->atlasRect.w);
            // Glyph positions are measured here from the top of the box downwards, so the lower
            // edge may reach box.y, with one pixel of tolerance.
            EXPECT_LE(g.pos.y + g.glyph->atlasRect.h, box.y + 1);
            EXPECT_GT(g.pos.y, box.y / 2);  // bottom aligned
        }
    }
    EXPECT_LT(minX[0], 3);
    EXPECT_NEAR((minX[1] + maxX[1]) / 2, box.x / 2, 3);
    EXPECT_GT(maxX[2], box.x - 4);
}

TEST_F(TextTest, GlyphCacheHitsOnRepeatsAndFallsBackForChinese) {
    TextStyle style;
    style.size = 23;  // a size no other test uses: a fresh cache
    // The size must equal style.size, so that the counters read below belong to the cache the
    // layout uses.
    GlyphCache* cache = FontLibrary::Get().Cache(23);
    ASSERT_NE(cache, nullptr);
    LayoutText("abca 激活", style);
    EXPECT_EQ(cache->misses(), 6u);  // a b c space 激 活
    EXPECT_EQ(cache->hits(), 1u);    // the second 'a'
    TextLayout again = LayoutText("abca 激活", style);
    EXPECT_EQ(cache->misses(), 6u);
    // The second layout finds all seven characters cached: 1 earlier hit plus 7 makes 8.
    EXPECT_EQ(cache->hits(), 8u);
    // Chinese glyphs come from the fallback font, so they have ink.
    ASSERT_EQ(again.glyphs.size(), 6u);
    // The space produces no placed glyph, so index 5 is the last Chinese character. It must be
    // wider than half the font size, 11.5 pixels.
    EXPECT_GT(again.glyphs[5].glyph->atlasRect.w, style.size / 2);
}

TEST_F(TextTest, DrawTextAndWorldTextReachTheFrame) {
    std::string err;
    auto backend = RenderBackend::CreateSoftware(200, 100, &err);
    ASSERT_TRUE(backend) << err;
    Scene scene;
    Renderer renderer(scene, backend.get());
    auto* cam = scene.CreateObject("cam")->AddComponent<Camera>();
    cam->SetBackgroundColor(Color::Black());
    auto* world = scene.CreateObject("label")->AddComponent<TextRenderer>();
    world->SetText("中文 and English");
    world->style().size = 30;
    world->SetPixelsPerUnit(20);  // 200 px = 10 world units wide -> 1 font pixel = 1 screen pixel
    struct Overlay : DrawSource {
        void SubmitScreen(DrawList& screen, Vec2) override {
            TextStyle s;
            s.size = 16;
            s.color = Color::FromBytes(255, 200, 0);
            DrawText(screen, "HUD", {0, 0, 200, 20}, s, {0, 0});
        }
    } overlay;
    // The source is passed by address, so the overlay has to be alive when OnRender asks it to
    // submit.
    renderer.AddSource(&overlay);
    renderer.OnRender();
    int w = 0, h = 0;
    auto px = backend->ReadPixels(&w, &h);
    int yellowTop = 0, whiteMiddle = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Color32 c = px[static_cast<size_t>(y) * w + x];
            // The limits are loose because the edges of glyphs blend with the black background.
            // The overlay text lies in the top 20 rows and the label around row 50, so the two row
            // ranges keep the counts apart.
            if (y < 20 && c.r > 200 && c.g > 150 && c.b < 50) ++yellowTop;
            if (y > 30 && y < 70 && c.r > 200 && c.g > 200 && c.b > 200) ++whiteMiddle;
        }
    EXPECT_GT(yellowTop, 20);
    EXPECT_GT(whiteMiddle, 50);
}

}  // namespace
}  // namespace ry
