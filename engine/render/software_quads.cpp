#include "engine/render/software_quads.hpp"

#include <cmath>

namespace ry {

namespace {

bool Near(float a, float b, float tolerance) { return std::fabs(a - b) <= tolerance; }
bool Near(Vec2 a, Vec2 b, float tolerance) { return Near(a.x, b.x, tolerance) && Near(a.y, b.y, tolerance); }

// The screen edge along which the texture coordinate `axis` (0 = u, 1 = v) grows,
// or nothing when the quad's texture rectangle is not axis-aligned.
bool EdgeAlong(int axis, Vec2 e01, Vec2 e03, Vec2 d01, Vec2 d03, Vec2& edge) {
    const float a01 = axis == 0 ? d01.x : d01.y, b01 = axis == 0 ? d01.y : d01.x;
    const float a03 = axis == 0 ? d03.x : d03.y, b03 = axis == 0 ? d03.y : d03.x;
    if (a01 != 0 && b01 == 0 && a03 == 0) {
        edge = a01 > 0 ? e01 : -e01;
        return true;
    }
    if (a03 != 0 && b03 == 0 && a01 == 0) {
        edge = a03 > 0 ? e03 : -e03;
        return true;
    }
    return false;
}

}  // namespace

bool DrawQuadAsCopy(SDL_Renderer* renderer, SDL_Texture* texture, int textureWidth, int textureHeight,
                    const DrawVertex (&quad)[4], Vec2 scale, Vec2 offset) {
    const Color32 c = quad[0].color;
    for (const DrawVertex& v : quad)
        if (!(v.color == c)) return false;  // gradients need the triangle path
    Vec2 p[4];
    for (int i = 0; i < 4; ++i) p[i] = {quad[i].pos.x * scale.x + offset.x, quad[i].pos.y * scale.y + offset.y};
    const Vec2 e01 = p[1] - p[0], e03 = p[3] - p[0];
    const float size = std::max(e01.Length(), e03.Length());
    if (size < 0.5f) return true;  // smaller than a pixel: nothing to see
    const float tol = 0.01f * size + 0.01f;
    if (!Near(Dot(e01, e03), 0, tol * size) || !Near(p[2], p[0] + e01 + e03, tol)) return false;

    if (!texture) {
        // Flat colour: only an upright rectangle has a copy-free fast path.
        if (!(Near(e01.y, 0, tol) || Near(e01.x, 0, tol))) return false;
        SDL_FRect r{std::min({p[0].x, p[1].x, p[2].x}), std::min({p[0].y, p[1].y, p[2].y}),
                    std::fabs(e01.x + e03.x), std::fabs(e01.y + e03.y)};
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
        SDL_RenderFillRectF(renderer, &r);
        return true;
    }

    const Vec2 d01 = quad[1].uv - quad[0].uv, d03 = quad[3].uv - quad[0].uv;
    Vec2 eu, ev;
    if (!EdgeAlong(0, e01, e03, d01, d03, eu) || !EdgeAlong(1, e01, e03, d01, d03, ev)) return false;

    float u0 = quad[0].uv.x, u1 = quad[0].uv.x, v0 = quad[0].uv.y, v1 = quad[0].uv.y;
    for (const DrawVertex& v : quad) {
        u0 = std::min(u0, v.uv.x), u1 = std::max(u1, v.uv.x);
        v0 = std::min(v0, v.uv.y), v1 = std::max(v1, v.uv.y);
    }
    const SDL_Rect src{static_cast<int>(std::lround(u0 * textureWidth)), static_cast<int>(std::lround(v0 * textureHeight)),
                       static_cast<int>(std::lround((u1 - u0) * textureWidth)),
                       static_cast<int>(std::lround((v1 - v0) * textureHeight))};
    if (src.w <= 0 || src.h <= 0) return false;

    // Unrotated, +u runs right and +v runs down the screen; turn that onto eu and
    // mirror vertically when ev points the other way.
    const float w = eu.Length(), h = ev.Length();
    const float angle = std::atan2(eu.y, eu.x) * kRad2Deg;
    const Vec2 down = Rotate(Vec2{0, 1}, angle);  // screen y is down, angles clockwise
    const bool flip = Dot(down, ev) < 0;
    const Vec2 center = (p[0] + p[2]) * 0.5f;
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    const SDL_RendererFlip flipMode = flip ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE;
    if (std::fabs(angle) < 0.01f || std::fabs(std::fabs(angle) - 180.0f) < 0.01f) {
        // Upright: snap the edges to whole pixels so that neighbouring quads (the
        // nine pieces of a sliced image, tiles) share their edges without gaps.
        const int x0 = static_cast<int>(std::lround(center.x - w * 0.5f));
        const int y0 = static_cast<int>(std::lround(center.y - h * 0.5f));
        const SDL_Rect dst{x0, y0, static_cast<int>(std::lround(center.x + w * 0.5f)) - x0,
                           static_cast<int>(std::lround(center.y + h * 0.5f)) - y0};
        SDL_RenderCopyEx(renderer, texture, &src, &dst, std::fabs(angle) < 90 ? 0.0 : 180.0, nullptr, flipMode);
    } else {
        const SDL_FRect dst{center.x - w * 0.5f, center.y - h * 0.5f, w, h};
        SDL_RenderCopyExF(renderer, texture, &src, &dst, angle, nullptr, flipMode);
    }
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    return true;
}

}  // namespace ry
