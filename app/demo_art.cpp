/*
 * Paints the demo's textures in memory, with y = 0 as the top row. PaintShape turns a signed
 * distance function into soft edges, an outline and two tones; the circle, the rounded rectangle
 * and the selection frame go through it. The tiles and backdrops compute a colour per pixel
 * instead. Each texture is filled through pixels() and then gets one Apply() call, so pixel
 * changes belong before that call.
 */
#include "demo_art.hpp"

#include <algorithm>
#include <cmath>

namespace ry::app {

namespace {
// The bytes promote to int, so a falling channel gives a negative step, not a wrapped one. t has
// to stay within 0 to 1, or the result can leave the byte range.
Color32 Mix(Color32 a, Color32 b, float t) {
    auto l = [t](uint8_t x, uint8_t y) { return static_cast<uint8_t>(std::lround(x + (y - x) * t)); };
    return {l(a.r, b.r), l(a.g, b.g), l(a.b, b.b), l(a.a, b.a)};
}
float Coverage(float d) { return std::clamp(0.5f - d, 0.0f, 1.0f); }
}  // namespace

TexturePtr PaintShape(int w, int h, const ShapeFn& shape, const Paint& p) {
    auto t = std::make_shared<Texture>(w, h);
    auto px = t->pixels();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float fx = x + 0.5f, fy = y + 0.5f;
            float d = shape(fx, fy);
            if (d > 1) continue;
            // Second tone: the part of the shape below a line through its centre, tilted.
            float diag = (fx - w * 0.5f) * p.toneTilt + (fy - h * 0.55f);
            // With h = 48 and no tilt the tones meet at y = 26.4: the row centred on 25.5 is all
            // fill, 26.5 mixes in 60 % shade and 27.5 is all shade.
            Color32 body = Mix(p.fill, p.shade, Coverage(-diag));
            Color32 c = Mix(p.outline, body, Coverage(d + p.outlineWidth));
            c.a = static_cast<uint8_t>(std::lround(c.a * Coverage(d)));
            px[static_cast<size_t>(y) * w + x] = c;
        }
    t->Apply();
    return t;
}

TexturePtr PaintCircle(int diameter, const Paint& p) {
    float r = diameter * 0.5f;
    // The radius is half a pixel short so that the soft edge ends at the texture's border: for 40
    // pixels, coverage reaches 0 at distance 20.
    return PaintShape(diameter, diameter, [r](float x, float y) { return std::hypot(x - r, y - r) - (r - 0.5f); }, p);
}

TexturePtr PaintRoundRect(int w, int h, float radius, const Paint& p) {
    float hw = w * 0.5f - 0.5f, hh = h * 0.5f - 0.5f;
    return PaintShape(w, h,
                      [=](float x, float y) {
                          // qx and qy count from the inner rectangle left after taking the radius
                          // off. Past both, the corner arc decides; inside both, the nearer side
                          // does. For 48x48 with radius 12, the point (47.5, 24) has qx = 12 and
                          // qy = -11.5, so its distance is 0, on the edge.
                          float qx = std::abs(x - w * 0.5f) - (hw - radius);
                          float qy = std::abs(y - h * 0.5f) - (hh - radius);
                          float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
                          return outside + std::min(std::max(qx, qy), 0.0f) - radius;
                      },
                      p);
}

TexturePtr BrickTile() {
    const Color32 mortar{92, 70, 60, 255}, brick{178, 84, 58, 255}, dark{150, 66, 46, 255}, light{196, 104, 74, 255};
    auto t = std::make_shared<Texture>(100, 50, mortar);
    auto px = t->pixels();
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 100; ++x) {
            int row = y / 25, ly = y % 25;
            // The second row shifts by half a brick, putting its joints at x = 25 and 75. The
            // width of 100 holds two 50-pixel bricks, so the pattern repeats.
            int lx = (x + (row ? 25 : 0)) % 50;
            if (ly < 3 || lx < 3) continue;  // mortar lines
            Color32 c = ly < 7 ? light : (ly > 19 || lx > 44) ? dark : brick;
            px[static_cast<size_t>(y) * 100 + x] = c;
        }
    t->Apply();
    return t;
}

TexturePtr GroundTile() {
    const Color32 grass{122, 156, 62, 255}, grassDark{92, 124, 48, 255}, outline{40, 28, 24, 255},
        earth{128, 88, 58, 255}, earthDark{104, 70, 46, 255};
    auto t = std::make_shared<Texture>(100, 200, earth);
    auto px = t->pixels();
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 100; ++x) {
            // Two full waves fit in 100 pixels, so the grass line meets itself at the tile's
            // sides.
            float wave = 3.0f * std::sin(x * 2 * kPi / 50.0f);
            Color32 c = earth;
            if (y < 16 + wave) c = y < 9 + wave ? grass : grassDark;
            else if (y < 19 + wave) c = outline;
            else if (((x * 7 + y * 13) % 41) < 3 && y > 30) c = earthDark;  // pebbles
            else if (y > 80) c = Mix(earth, earthDark, (y - 80) / 120.0f);
            px[static_cast<size_t>(y) * 100 + x] = c;
        }
    t->Apply();
    return t;
}

TexturePtr SkyGradient() {
    auto t = std::make_shared<Texture>(4, 256);
    const Color32 top{246, 178, 112, 255}, bottom{255, 226, 170, 255};
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 4; ++x) t->pixels()[y * 4 + x] = Mix(top, bottom, y / 255.0f);
    t->Apply();
    return t;
}

TexturePtr HillsBand() {
    constexpr int W = 1024, H = 256;
    auto t = std::make_shared<Texture>(W, H);
    const Color32 far{214, 136, 96, 255}, near{186, 112, 84, 255};
    for (int x = 0; x < W; ++x) {
        // The width covers one full turn and the sines use whole multiples of it, so both ridges
        // wrap. h1 stays within 76 to 204 and h2 within 32 to 128, below the 256 rows.
        float fx = static_cast<float>(x) / W * 2 * kPi;
        float h1 = 2 * (70 + 22 * std::sin(fx * 2 + 0.5f) + 10 * std::sin(fx * 5));
        float h2 = 2 * (40 + 18 * std::sin(fx * 3 + 2.0f) + 6 * std::sin(fx * 7));
        for (int y = 0; y < H; ++y) {
            float up = H - 0.5f - y;  // height above the band's bottom
            Color32 c{0, 0, 0, 0};
            // Soft edges: partial coverage over the last pixel.
            if (up < h1 + 0.5f) c = far, c.a = static_cast<uint8_t>(255 * std::clamp(h1 + 0.5f - up, 0.0f, 1.0f));
            if (up < h2 + 0.5f) {
                float k = std::clamp(h2 + 0.5f - up, 0.0f, 1.0f);
                c = Color32{static_cast<uint8_t>(far.r + (near.r - far.r) * k),
                            static_cast<uint8_t>(far.g + (near.g - far.g) * k),
                            static_cast<uint8_t>(far.b + (near.b - far.b) * k), 255};
            }
            t->pixels()[static_cast<size_t>(y) * W + x] = c;
        }
    }
    t->Apply();
    return t;
}

TexturePtr SelectionFrame() {
    // Equal fill and shade hide the tone line. The 6-pixel corners and the 3-pixel outline fit in
    // the 8-pixel slice border.
    auto t = PaintRoundRect(32, 32, 6, {{255, 236, 120, 60}, {255, 236, 120, 60}, {255, 214, 60, 255}, 3});
    return t;
}

TexturePtr SoftDot() {
    auto t = std::make_shared<Texture>(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            float d = std::hypot(x + 0.5f - 8, y + 0.5f - 8) / 8.0f;
            // The corners lie at d of about 1.33, where the clamp stops a negative value from
            // reaching the byte cast.
            t->pixels()[y * 16 + x] = {255, 255, 255, static_cast<uint8_t>(255 * std::clamp(1.0f - d * d, 0.0f, 1.0f))};
        }
    t->Apply();
    return t;
}

}  // namespace ry::app
