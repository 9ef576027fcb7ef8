#pragma once
// Art for the engine demo drawn in code, in the game's look: flat fills, a dark
// outline and a soft second tone on the lower-right side. (The game's own art
// comes from SVG sources rasterised at build time.)

#include <functional>

#include "engine/render/texture.hpp"

namespace ry::app {

// Signed distance in pixels from a pixel centre to a shape's edge (negative inside).
using ShapeFn = std::function<float(float x, float y)>;

// The dark outline (and dark text) of every demo shape.
inline constexpr Color32 kInk{40, 28, 24, 255};

struct Paint {
    Color32 fill;
    Color32 shade;    // second tone, lower-right part of the shape
    Color32 outline = kInk;
    float outlineWidth = 3;
    // Slope of the line between the two tones. Art drawn 9-sliced wants 0: its
    // centre stretches, and a tilted line would stretch into stair steps.
    float toneTilt = 0.35f;
};

TexturePtr PaintShape(int w, int h, const ShapeFn& shape, const Paint& paint);
TexturePtr PaintCircle(int diameter, const Paint& paint);
TexturePtr PaintRoundRect(int w, int h, float radius, const Paint& paint);

TexturePtr BrickTile();                // 100x50, seamless
TexturePtr GroundTile();               // 100x200, grass over earth, seamless in x
TexturePtr SkyGradient();              // 4x256 top to bottom
TexturePtr HillsBand();                // 1024x256 silhouette, transparent above
TexturePtr SelectionFrame();           // 32x32, 8 px border for 9-slice
TexturePtr SoftDot();                  // 16x16 round spark

}  // namespace ry::app
