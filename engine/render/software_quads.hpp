#pragma once
// SDL's software renderer rasterises triangles (SDL_RenderGeometry) far slower
// than it copies a rotated rectangle (SDL_RenderCopyEx). Sprites are rectangles,
// so the software backend draws every quad it can as a copy.
//
// A copy that is scaled or turned first stretches its whole source rectangle
// into a surface the size of the destination, however little of it is on the
// screen: a map's sky seen at the closest zoom would be tens of thousands of
// pixels across. So a copy larger than the visible rectangle copies only the
// texels whose image falls inside it, to the matching part of the destination,
// and a copy wholly outside it is skipped.

#include <SDL.h>

#include "engine/core/math.hpp"
#include "engine/render/draw_list.hpp"

namespace ry {

// Draws the four vertices (in AddQuad order) as one rotated, possibly flipped
// copy of an axis-aligned texture rectangle, clipped to `visible` (render
// pixels, y down; see above for what is cut). Returns false, drawing nothing,
// when they are not such a rectangle (then draw them as triangles). Adds the
// number of source texels copied to *copiedTexels when given.
bool DrawQuadAsCopy(SDL_Renderer* renderer, SDL_Texture* texture, int textureWidth, int textureHeight,
                    const DrawVertex (&quad)[4], Vec2 scale, Vec2 offset, const Rect& visible,
                    long* copiedTexels = nullptr);

// The part of the texel rectangle `src` whose image lies inside `visible`, when
// `src` is drawn onto the rectangle with corner `origin` (the image of src's
// first texel corner) and edges `eu` (along src's x) and `ev` (along its y).
// Rounded out to whole texels plus one on each side, so that the texels at the
// cut are sampled as before. Empty (w or h 0) when nothing is visible.
SDL_Rect VisibleTexels(const SDL_Rect& src, Vec2 origin, Vec2 eu, Vec2 ev, const Rect& visible);

}  // namespace ry
