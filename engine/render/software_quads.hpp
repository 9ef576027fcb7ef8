#pragma once
// SDL's software renderer rasterises triangles (SDL_RenderGeometry) far slower
// than it copies a rotated rectangle (SDL_RenderCopyEx). Sprites are rectangles,
// so the software backend draws every quad it can as a copy.

#include <SDL.h>

#include "engine/core/math.hpp"
#include "engine/render/draw_list.hpp"

namespace ry {

// Draws the four vertices (in AddQuad order) as one rotated, possibly flipped
// copy of an axis-aligned texture rectangle. Returns false, drawing nothing,
// when they are not such a rectangle (then draw them as triangles).
bool DrawQuadAsCopy(SDL_Renderer* renderer, SDL_Texture* texture, int textureWidth, int textureHeight,
                    const DrawVertex (&quad)[4], Vec2 scale, Vec2 offset);

}  // namespace ry
