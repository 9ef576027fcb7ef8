// Drawing cost with the software renderer (the headless path), as ratios
// measured in one run:
//   1. 2,000 sprites: our sorted DrawList as the software backend draws it (one
//      rotated copy per plain quad) and as pure geometry batches
//      (SDL_RenderGeometry per texture run), against naive drawing (one
//      SDL_RenderCopyEx per sprite, in the same order);
//   2. a map (its sky, hills, ground bands and trees, all large sprites) drawn
//      zoomed all the way in (camera size 0.5, every sprite magnified many
//      times) against the same map at the start-up zoom (size 5);
//   3. glyph cache hit rate for a screen of UI text redrawn every frame.

#include <SDL.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/core/random.hpp"
#include "engine/core/scene.hpp"
#include "engine/platform/engine_components.hpp"
#include "engine/platform/engine_host.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/text.hpp"
#include "engine/resources/instantiate.hpp"

using namespace ry;

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

TexturePtr Swatch(Color32 c) {
    auto t = std::make_shared<Texture>(40, 40, c);
    t->FillRect(0, 0, 40, 4, {40, 28, 24, 255});
    return t;
}

// The naive path: every sprite is its own SDL_RenderCopyEx, in sorted order.
void DrawNaive(RenderBackend& backend, const std::vector<SpriteRenderer*>& sorted, const Camera& cam) {
    SDL_Renderer* r = backend.sdl();
    backend.BeginFrame(Color::Black());
    for (SpriteRenderer* sr : sorted) {
        const Sprite& s = sr->sprite();
        const Pose& pose = sr->gameObject().worldPose();
        Vec2 size = Scale(s.size(), {std::abs(pose.scale.x), std::abs(pose.scale.y)}) * cam.pixelsPerUnit();
        Vec2 c = cam.WorldToScreen(pose.position);
        SDL_FRect dst{c.x - size.x * 0.5f, c.y - size.y * 0.5f, size.x, size.y};
        SDL_Rect src{static_cast<int>(s.rect.x), static_cast<int>(s.rect.y), static_cast<int>(s.rect.w),
                     static_cast<int>(s.rect.h)};
        SDL_Texture* t = s.texture->GpuTexture(r, backend.id());
        Color32 tint = Color32::From(sr->color());
        SDL_SetTextureColorMod(t, tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(t, tint.a);
        int flip = (pose.scale.x < 0 ? SDL_FLIP_HORIZONTAL : 0) | (pose.scale.y < 0 ? SDL_FLIP_VERTICAL : 0);
        SDL_RenderCopyExF(r, t, &src, &dst, -pose.rotation, nullptr, static_cast<SDL_RendererFlip>(flip));
    }
    backend.EndFrame();
}

void SpriteBench() {
    std::string err;
    auto backend = RenderBackend::CreateSoftware(1080, 608, &err);
    if (!backend) {
        std::printf("no software renderer: %s\n", err.c_str());
        return;
    }
    Scene scene;
    Renderer renderer(scene, backend.get());
    scene.CreateObject("cam")->AddComponent<Camera>()->SetOrthographicSize(5);
    Random::Seed(7);
    const TexturePtr textures[4] = {Swatch({226, 72, 52, 255}), Swatch({206, 150, 88, 255}),
                                    Swatch({150, 158, 170, 255}), Swatch({255, 196, 80, 200})};
    std::vector<SpriteRenderer*> all;
    for (int i = 0; i < 2000; ++i) {
        int kind = i % 4;  // each kind its own texture and sorting layer, as items, humans, debris, effects are
        GameObject* go = scene.CreateObject("s");
        go->SetPosition({Random::Range(-8.5f, 8.5f), Random::Range(-4.5f, 4.5f)});
        go->SetRotation(Random::Range(0.0f, 360.0f));
        go->SetLocalScale({Random::Range(0.5f, 1.5f), Random::Range(0.5f, 1.5f)});
        auto* sr = go->AddComponent<SpriteRenderer>();
        sr->SetSprite(Sprite::Create(textures[kind]));
        sr->SetSortingLayer(kind);
        sr->SetSortingOrder(Random::Range(0, 10));
        all.push_back(sr);
    }
    renderer.OnRender();  // warm up: uploads, list capacity
    const int frames = 30;
    // As shipped: the software backend draws each plain quad as one rotated copy.
    auto t0 = Clock::now();
    for (int f = 0; f < frames; ++f) renderer.OnRender();
    double batched = Ms(Clock::now() - t0) / frames;
    int batches = backend->stats().batches;
    // Pure geometry batching: one SDL_RenderGeometry per run of one texture.
    backend->SetSoftwareCopies(false);
    renderer.OnRender();
    t0 = Clock::now();
    for (int f = 0; f < frames; ++f) renderer.OnRender();
    double geometry = Ms(Clock::now() - t0) / frames;
    int geometryBatches = backend->stats().batches;
    backend->SetSoftwareCopies(true);

    // Naive order: the same sorted order, taken from the batched frame's keys.
    std::vector<SpriteRenderer*> sorted = all;
    std::stable_sort(sorted.begin(), sorted.end(), [](SpriteRenderer* a, SpriteRenderer* b) {
        return a->sortingLayer() != b->sortingLayer() ? a->sortingLayer() < b->sortingLayer()
                                                      : a->sortingOrder() < b->sortingOrder();
    });
    Camera* cam = renderer.RenderingCamera();
    DrawNaive(*backend, sorted, *cam);
    t0 = Clock::now();
    for (int f = 0; f < frames; ++f) DrawNaive(*backend, sorted, *cam);
    double naive = Ms(Clock::now() - t0) / frames;

    t0 = Clock::now();
    for (int f = 0; f < frames; ++f) renderer.BuildFrame();
    double build = Ms(Clock::now() - t0) / frames;

    std::printf("2000 sprites, software renderer 1080x608, %d frames each\n", frames);
    std::printf("  sorted+batched : %.2f ms/frame (%d draw calls; building+sorting the list %.2f ms)\n", batched,
                batches, build);
    std::printf("  geometry batches: %.2f ms/frame (%d draw calls)\n", geometry, geometryBatches);
    std::printf("  naive per-sprite: %.2f ms/frame (2000 draw calls)\n", naive);
    std::printf("  ratio naive / batched = %.2f, naive / geometry batches = %.2f\n", naive / batched,
                naive / geometry);
}

// Milliseconds per frame of map1 drawn headless at camera size `size`, looking
// at the ground in the middle of the map (where a player zooms in on items).
double MapFrameMs(float size, int frames) {
    EngineHost host({.headless = true, .render = true, .width = 1100, .height = 600, .audio = false});
    RegisterEngineComponents();
    if (!Instantiate("Maps/map1", {0, 0}, 0)) return -1;
    auto* cam = host.scene().CreateObject("cam")->AddComponent<Camera>();
    cam->SetOrthographicSize(size);
    cam->SetPosition({0, -3.5f + size * 0.5f});
    host.RunFrames(2);  // uploads, list capacity
    auto t0 = Clock::now();
    host.RunFrames(frames);
    return Ms(Clock::now() - t0) / frames;
}

void MapZoomBench() {
    const int frames = 10;
    const double wide = MapFrameMs(5.0f, frames);
    const double close = MapFrameMs(0.5f, frames);
    if (wide < 0 || close < 0) {
        std::printf("map1 could not be loaded: map zoom bench skipped\n");
        return;
    }
    std::printf("map1, software renderer 1100x600, %d frames each\n", frames);
    std::printf("  camera size 5  : %.2f ms/frame\n", wide);
    std::printf("  camera size 0.5: %.2f ms/frame\n", close);
    std::printf("  ratio size 0.5 / size 5 = %.2f\n", close / wide);
}

void TextBench() {
    if (!FontLibrary::Get().available()) {
        std::printf("fonts missing: text bench skipped\n");
        return;
    }
    // One screen of UI: tab labels, item names, captions, numbers (mixed scripts).
    const char* labels[] = {"Living", "Stabbing", "FireArm", "Explosive", "Material", "Chemical", "Vehicle",
                            "Clothes", "Mechanics", "Limit Human", "选择项目，点击屏幕放下", "激活", "自动攻击",
                            "调整大小", "忍术", "Gravity 100%", "Radius 4.5", "Pistol", "Grenade", "Katana"};
    std::string err;
    auto backend = RenderBackend::CreateSoftware(1080, 608, &err);
    DrawList screen;
    TextStyle style;
    style.size = 22;
    GlyphCache* cache = FontLibrary::Get().Cache(style.size);
    const int frames = 60;
    auto t0 = Clock::now();
    for (int f = 0; f < frames; ++f) {
        screen.Clear();
        int i = 0;
        for (const char* l : labels) {
            DrawText(screen, l, {static_cast<float>(20 + (i % 4) * 260), static_cast<float>(20 + (i / 4) * 110), 240, 100},
                     style, {0, 0});
            ++i;
        }
        screen.Sort();
        if (backend) {
            backend->BeginFrame(Color::Black());
            backend->DrawScreen(screen);
        }
    }
    double ms = Ms(Clock::now() - t0) / frames;
    double total = static_cast<double>(cache->hits() + cache->misses());
    std::printf("UI text: %zu labels per frame, %d frames: %.3f ms/frame\n", std::size(labels), frames, ms);
    std::printf("  glyph cache: %llu hits, %llu misses, hit rate %.4f (first frame only misses new glyphs)\n",
                static_cast<unsigned long long>(cache->hits()), static_cast<unsigned long long>(cache->misses()),
                cache->hits() / total);
}

}  // namespace

int main() {
    SpriteBench();
    MapZoomBench();
    TextBench();
    return 0;
}
