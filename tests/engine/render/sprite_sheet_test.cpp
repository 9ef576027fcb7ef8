/*
 * Checks how sprites are obtained, either cut from a shared texture by a JSON sheet or looked up
 * by path in a SpriteLibrary. The sheet tests pass the JSON as text along with a texture made in
 * code, whose size decides the uv values and which rectangles fit. The library tests cover a path
 * with no art behind it and a texture inserted by hand.
 */
#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/render/sprite.hpp"

namespace ry {
namespace {

TEST(SpriteSheetTest, ParsesNamedRectsPivotsAndBorders) {
    auto tex = std::make_shared<Texture>(128, 64);
    std::vector<std::string> errors;
    SpriteSheet sheet = ParseSpriteSheet(R"({"pixelsPerUnit": 50, "sprites": [
        {"name": "flags_red", "x": 0, "y": 0, "w": 64, "h": 32, "pivot": [0, 1]},
        {"name": "frame", "x": 64, "y": 0, "w": 64, "h": 64, "border": [8, 4, 8, 4]}]})",
                                         tex, "UI/flags.json", &errors);
    EXPECT_TRUE(errors.empty());
    ASSERT_EQ(sheet.sprites.size(), 2u);
    const Sprite* red = sheet.Find("flags_red");
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(red->pivot, (Vec2{0, 1}));
    EXPECT_EQ(red->size(), (Vec2{64 / 50.0f, 32 / 50.0f}));
    // Top-left of the rect (fraction (0,1) y-up) is uv (0,0).
    EXPECT_EQ(red->UvAt({0, 1}), (Vec2{0, 0}));
    // Fraction (1,0) is the bottom right of the 64x32 rect, texel (64,32) counted from the top. In
    // a 128x64 texture that is uv (64/128, 32/64) = (0.5, 0.5).
    EXPECT_EQ(red->UvAt({1, 0}), (Vec2{0.5f, 0.5f}));
    EXPECT_EQ(sheet.Find("frame")->border.left, 8);
}

TEST(SpriteSheetTest, ErrorsNameTheFileAndPlace) {
    auto tex = std::make_shared<Texture>(32, 32);
    struct Case {
        const char* json;
        const char* expected;
    };
    // Each text holds a single mistake, because the loop demands exactly one error. In the
    // rectangle case x 20 plus w 16 is 36, past the 32 texels of the texture.
    const Case cases[] = {
        {"{not json", "sheet.json: /: not a valid JSON object"},
        {R"({"sprites": 3})", "/sprites: missing array"},
        {R"({"sprites": [{"x": 0}]})", "/sprites/0: needs a \"name\""},
        {R"({"sprites": [{"name": "a", "x": 0, "y": 0, "w": "big", "h": 4}]})", "/sprites/0/w: must be a number"},
        {R"({"sprites": [{"name": "a", "x": 20, "y": 0, "w": 16, "h": 4}]})", "/sprites/0: rectangle lies outside"},
        {R"({"sprites": [{"name": "a", "x": 0, "y": 0, "w": 4, "h": 4, "pivot": [1]}]})", "/sprites/0/pivot"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> errors;
        ParseSpriteSheet(c.json, tex, "sheet.json", &errors);
        ASSERT_EQ(errors.size(), 1u) << c.json;
        EXPECT_NE(errors[0].find(c.expected), std::string::npos) << errors[0];
    }
}

TEST(SpriteLibraryTest, MissingArtGivesPlaceholderAndNamesThePath) {
    std::vector<std::string> lines;
    SetLogSink([&](LogLevel, std::string_view m) { lines.emplace_back(m); });
    SpriteLibrary lib;
    Sprite s = lib.LoadSprite("Nowhere/nothing");
    Sprite again = lib.LoadSprite("Nowhere/nothing");
    Sprite sub = lib.LoadSprite("Nowhere/sheet,piece");
    // The sink holds a reference to the local lines vector, so it has to be removed before the
    // test returns.
    SetLogSink(nullptr);
    ASSERT_TRUE(s.valid());
    EXPECT_TRUE(s.texture->isPlaceholder());
    EXPECT_TRUE(sub.texture->isPlaceholder());
    ASSERT_EQ(lib.errors().size(), 2u);  // each path reported once
    EXPECT_NE(lib.errors()[0].find("Nowhere/nothing"), std::string::npos);
    EXPECT_NE(lib.errors()[0].find("art/Nowhere/nothing.png"), std::string::npos);
    EXPECT_EQ(lines.size(), 2u);
}

TEST(SpriteLibraryTest, TexturesMadeInCodeAreFoundByPathAndShared) {
    SpriteLibrary lib;
    auto t = std::make_shared<Texture>(10, 20);
    lib.Insert("Other/freeze", t);
    Sprite s = lib.LoadSprite("Other/freeze");
    // Compares pointers: the sprite must use the inserted texture itself, not a copy with equal
    // pixels.
    EXPECT_EQ(s.texture, t);
    EXPECT_EQ(s.rect.w, 10);
    EXPECT_EQ(lib.LoadTexture("Other/freeze"), t);
    EXPECT_TRUE(lib.errors().empty());
}

}  // namespace
}  // namespace ry
