#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include <SDL_image.h>

#include "engine/core/scene.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/software_quads.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "tests/support/scratch_path.hpp"

namespace ry {
namespace {

constexpr Color32 kRed{220, 40, 30, 255};
constexpr Color32 kBlue{30, 60, 220, 255};
const Color kBackground = Color::FromBytes(10, 10, 10);

// 100x100 frame, camera half-height 5 at the origin: 10 pixels per unit, world
// (0,0) at pixel (50,50). Textures are drawn near 1:1 (10 texels per unit):
// SDL's software renderer samples strongly magnified textures a texel off.
class SoftwareRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string err;
        backend = RenderBackend::CreateSoftware(100, 100, &err);
        ASSERT_TRUE(backend) << err;
        renderer = std::make_unique<Renderer>(scene, backend.get());
        camera = scene.CreateObject("cam")->AddComponent<Camera>();
        camera->SetBackgroundColor(kBackground);
    }
    // 4x2 units, left half red, right half blue.
    Sprite TwoTone() {
        auto t = std::make_shared<Texture>(40, 20, kRed);
        t->FillRect(20, 0, 20, 20, kBlue);
        return Sprite::Create(t, {0.5f, 0.5f}, 10.0f);
    }
    SpriteRenderer* AddSprite(const Sprite& s, Vec2 at) {
        auto* go = scene.CreateObject("sprite");
        go->SetPosition(at);
        auto* sr = go->AddComponent<SpriteRenderer>();
        sr->SetSprite(s);
        return sr;
    }
    Color32 Pixel(int x, int y) {
        int w = 0, h = 0;
        auto px = backend->ReadPixels(&w, &h);
        Color32 c = px[static_cast<size_t>(y) * w + x];
        c.a = 255;
        return c;
    }
    std::unique_ptr<RenderBackend> backend;
    Scene scene;
    std::unique_ptr<Renderer> renderer;
    Camera* camera = nullptr;
};

TEST_F(SoftwareRenderTest, SpriteColoursLandWhereTheSpriteIs) {
    AddSprite(TwoTone(), {0, 0});  // covers pixels x 30..70, y 40..60
    renderer->OnRender();
    EXPECT_EQ(Pixel(35, 50), kRed);
    EXPECT_EQ(Pixel(65, 50), kBlue);
    EXPECT_EQ(Pixel(5, 5), Color32::From(kBackground));
    EXPECT_EQ(Pixel(50, 35), Color32::From(kBackground));
}

TEST_F(SoftwareRenderTest, NegativeScaleMirrorsAndCameraMoveShifts) {
    auto* sr = AddSprite(TwoTone(), {0, 0});
    sr->gameObject().SetLocalScale({-1, 1});
    renderer->OnRender();
    EXPECT_EQ(Pixel(35, 50), kBlue);
    EXPECT_EQ(Pixel(65, 50), kRed);
    camera->SetPosition({2, 0});  // the world moves 20 px left on screen
    renderer->OnRender();
    EXPECT_EQ(Pixel(15, 50), kBlue);
    EXPECT_EQ(Pixel(45, 50), kRed);
}

TEST_F(SoftwareRenderTest, LaterLayerCoversEarlierOne) {
    auto t = std::make_shared<Texture>(2, 2, Color32{255, 255, 255, 255});
    auto* back = AddSprite(Sprite::Create(t, {0.5f, 0.5f}, 1.0f), {0, 0});
    back->SetColor(kBlue.ToColor());
    back->SetSortingLayer(3);
    auto* front = AddSprite(Sprite::Create(t, {0.5f, 0.5f}, 1.0f), {0, 0});
    front->SetColor(kRed.ToColor());  // enabled later but in a lower layer
    front->SetSortingLayer(1);
    for (bool copies : {false, true}) {
        backend->SetSoftwareCopies(copies);
        backend->ResetStats();
        renderer->OnRender();
        EXPECT_EQ(Pixel(50, 50), kBlue) << "copies " << copies;
        // As geometry the two share a texture: one batch. As copies, one call each.
        EXPECT_EQ(backend->stats().batches, copies ? 2 : 1);
    }
}

TEST_F(SoftwareRenderTest, RotatedAndMirroredCopiesLandTexelsWhereTheyBelong) {
    // A 2x2 texture with four colours (y up: row 0 is the bottom).
    const Color32 green{0, 255, 0, 255}, yellow{255, 255, 0, 255};
    auto t = std::make_shared<Texture>(2, 2, kRed);
    t->SetPixel(1, 0, kBlue);
    t->SetPixel(0, 1, green);
    t->SetPixel(1, 1, yellow);
    t->Apply();
    const Color32 texel[2][2] = {{kRed, kBlue}, {green, yellow}};  // [y][x]
    auto* sr = AddSprite(Sprite::Create(t, {0.5f, 0.5f}, 0.5f), {0, 0});  // 4 units across
    backend->SetSoftwareCopies(true);
    for (Vec2 scale : {Vec2{1, 1}, Vec2{-1, 1}, Vec2{1, -1}, Vec2{-1, -1}}) {
        for (float angle : {0.0f, 90.0f, 30.0f, -135.0f}) {
            sr->gameObject().SetLocalScale(scale);
            sr->gameObject().SetLocalRotation(angle);
            renderer->OnRender();
            // Sample the middle of each quadrant of the sprite's own (local) frame.
            for (Vec2 local : {Vec2{-1, -1}, Vec2{1, -1}, Vec2{-1, 1}, Vec2{1, 1}}) {
                Vec2 world = Rotate(local, angle);
                Color32 want = texel[local.y * scale.y > 0][local.x * scale.x > 0];
                EXPECT_EQ(Pixel(50 + static_cast<int>(world.x * 10), 50 - static_cast<int>(world.y * 10)), want)
                    << "scale " << scale.x << "," << scale.y << " angle " << angle << " at " << local.x << ","
                    << local.y;
            }
        }
    }
}

TEST_F(SoftwareRenderTest, MagnifiedCopiesDrawOnlyTheirVisibleTexelsWhereTheyBelong) {
    // 16x16 texels in four 8x8 colours (y up), 2 units per texel: 32 units
    // across, three times the frame. Only the middle few texels are in view.
    const Color32 green{0, 255, 0, 255}, yellow{255, 255, 0, 255};
    auto t = std::make_shared<Texture>(16, 16, kRed);
    t->FillRect(8, 0, 8, 8, kBlue);
    t->FillRect(0, 8, 8, 8, green);
    t->FillRect(8, 8, 8, 8, yellow);
    t->Apply();
    const Color32 quadrant[2][2] = {{kRed, kBlue}, {green, yellow}};  // [y][x]
    auto* sr = AddSprite(Sprite::Create(t, {0.5f, 0.5f}, 0.5f), {0, 0});
    backend->SetSoftwareCopies(true);
    for (Vec2 scale : {Vec2{1, 1}, Vec2{-1, 1}, Vec2{1, -1}, Vec2{-1, -1}}) {
        for (float angle : {0.0f, 90.0f, 30.0f, -135.0f}) {
            sr->gameObject().SetLocalScale(scale);
            sr->gameObject().SetLocalRotation(angle);
            renderer->OnRender();
            const std::string pose = "scale " + std::to_string(scale.x) + "," + std::to_string(scale.y) + " angle " +
                                     std::to_string(angle);
            EXPECT_GT(backend->stats().copiedTexels, 0) << pose;
            EXPECT_LT(backend->stats().copiedTexels, 16 * 16 / 2) << pose;
            // Well inside each quadrant of the sprite's own frame, 1.5 texels from the cut.
            for (Vec2 local : {Vec2{-3, -3}, Vec2{3, -3}, Vec2{-3, 3}, Vec2{3, 3}}) {
                Vec2 world = Rotate(local, angle);
                Color32 want = quadrant[local.y * scale.y > 0][local.x * scale.x > 0];
                EXPECT_EQ(Pixel(50 + static_cast<int>(world.x * 10), 50 - static_cast<int>(world.y * 10)), want)
                    << pose << " at " << local.x << "," << local.y;
            }
        }
    }
    // Off the screen altogether: nothing is copied.
    sr->gameObject().SetLocalPosition({60, 0});
    renderer->OnRender();
    EXPECT_EQ(backend->stats().copiedTexels, 0);
    EXPECT_EQ(Pixel(50, 50), Color32::From(kBackground));
}

TEST(VisibleTexels, CutsTheSourceToWhatShowsPlusOneTexel) {
    // 100x50 texels drawn over 1000x500 pixels from (0, 0): 10 pixels per texel.
    const SDL_Rect src{0, 0, 100, 50};
    struct Case {
        Vec2 origin, eu, ev;
        Rect visible;
        SDL_Rect expected;
    };
    const Case cases[] = {
        {{0, 0}, {1000, 0}, {0, 500}, {0, 0, 2000, 2000}, {0, 0, 100, 50}},         // all of it shows
        {{0, 0}, {1000, 0}, {0, 500}, {205, 100, 100, 100}, {19, 9, 13, 12}},       // a window inside
        {{1000, 0}, {-1000, 0}, {0, 500}, {205, 100, 100, 100}, {68, 9, 13, 12}},   // mirrored along x
        {{0, 0}, {1000, 0}, {0, 500}, {1200, 0, 100, 100}, {0, 0, 0, 0}},           // off to the right
        {{500, 0}, {0, 1000}, {-500, 0}, {0, 0, 500, 100}, {0, 0, 11, 50}},         // turned a quarter
    };
    for (const Case& c : cases) {
        const SDL_Rect r = VisibleTexels(src, c.origin, c.eu, c.ev, c.visible);
        if (c.expected.w == 0) {
            EXPECT_TRUE(r.w == 0 || r.h == 0) << c.visible.x;
            continue;
        }
        EXPECT_EQ(r.x, c.expected.x) << c.visible.x;
        EXPECT_EQ(r.y, c.expected.y) << c.visible.x;
        EXPECT_EQ(r.w, c.expected.w) << c.visible.x;
        EXPECT_EQ(r.h, c.expected.h) << c.visible.x;
    }
}

TEST_F(SoftwareRenderTest, SlicedNegativeSizeGrowsFromTheCorner) {
    auto t = std::make_shared<Texture>(30, 30, kRed);
    t->FillRect(10, 10, 10, 10, kBlue);  // the centre stretches
    Sprite s = Sprite::Create(t, {0, 0}, 10.0f);
    s.border = {10, 10, 10, 10};
    auto* sr = AddSprite(s, {0, 0});
    sr->SetDrawMode(SpriteDrawMode::Sliced);
    sr->SetSize({-4, -2});  // x -4..0, y -2..0: pixels x 10..50, y 50..70
    renderer->OnRender();
    EXPECT_EQ(Pixel(12, 52), kRed);   // corner keeps its 1-unit border
    EXPECT_EQ(Pixel(30, 60), kBlue);  // stretched centre
    EXPECT_EQ(Pixel(60, 60), Color32::From(kBackground));
    EXPECT_EQ(Pixel(30, 40), Color32::From(kBackground));
}

TEST_F(SoftwareRenderTest, TiledRepeatsAndCutsTheLastTile) {
    auto t = std::make_shared<Texture>(20, 10, kRed);
    t->FillRect(10, 0, 10, 10, kBlue);
    auto* sr = AddSprite(Sprite::Create(t, {0, 0}, 10.0f), {0, 0});
    sr->SetDrawMode(SpriteDrawMode::Tiled);
    sr->SetSize({3, 1});  // one whole tile and half of another
    renderer->OnRender();
    EXPECT_EQ(renderer->worldList().vertices().size(), 12u);
    EXPECT_EQ(Pixel(55, 45), kRed);
    EXPECT_EQ(Pixel(65, 45), kBlue);
    EXPECT_EQ(Pixel(75, 45), kRed);  // second tile, left half
    EXPECT_EQ(Pixel(85, 45), Color32::From(kBackground));
}

TEST_F(SoftwareRenderTest, WritablePixelsRoundTripAndUploadOncePerFrame) {
    auto t = std::make_shared<Texture>(80, 80, kRed);
    t->SetPixel(0, 0, kBlue);  // y-up: the bottom-left texel
    EXPECT_EQ(t->GetPixel(0, 0), kBlue);
    EXPECT_EQ(t->pixels()[79 * 80], kBlue);  // stored top row first
    EXPECT_EQ(t->GetPixel(-1, 0), (Color32{0, 0, 0, 0}));
    EXPECT_EQ(t->GetPixel(0, 80), (Color32{0, 0, 0, 0}));
    t->FillRect(0, 0, 10, 10, kBlue);
    Sprite s = Sprite::Create(t, {0.5f, 0.5f}, 10.0f);  // 8x8 units: pixels 10..90
    AddSprite(s, {0, 0});
    AddSprite(s, {0, 0})->gameObject().SetLocalScale({0.5f, 0.5f});
    renderer->OnRender();
    EXPECT_EQ(t->uploadCount(), 1u);
    EXPECT_EQ(Pixel(15, 85), kBlue);

    // Many edits in one frame still cost one upload, and only after Apply.
    for (int i = 0; i < 80 * 80; ++i) t->SetPixel(i % 80, i / 80, kBlue);
    renderer->OnRender();
    EXPECT_EQ(t->uploadCount(), 1u);
    EXPECT_EQ(Pixel(50, 50), kRed);
    t->Apply();
    renderer->OnRender();
    EXPECT_EQ(t->uploadCount(), 2u);
    EXPECT_EQ(Pixel(50, 50), kBlue);
    renderer->OnRender();
    EXPECT_EQ(t->uploadCount(), 2u);
}

TEST_F(SoftwareRenderTest, ScreenshotIsNotBlank) {
    AddSprite(TwoTone(), {0, 0});
    renderer->OnRender();
    std::string file = scratch_path::Prepared("render.png").string();
    std::string err;
    ASSERT_TRUE(backend->SaveScreenshot(file, &err)) << err;
    SDL_Surface* s = IMG_Load(file.c_str());
    ASSERT_NE(s, nullptr);
    auto t = Texture::FromSurface(s);
    SDL_FreeSurface(s);
    std::filesystem::remove(file);
    std::set<uint32_t> colours;
    for (Color32 c : t->pixels()) colours.insert(c.r | c.g << 8 | c.b << 16);
    EXPECT_GE(colours.size(), 3u);
    EXPECT_EQ(t->GetPixel(35, 49), kRed);
}

}  // namespace
}  // namespace ry
