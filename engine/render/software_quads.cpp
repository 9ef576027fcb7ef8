#include "engine/render/software_quads.hpp"

#include <algorithm>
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

SDL_Rect VisibleTexels(const SDL_Rect& src, Vec2 origin, Vec2 eu, Vec2 ev, const Rect& visible) {
    const float uu = Dot(eu, eu), vv = Dot(ev, ev);
    if (uu <= 0 || vv <= 0 || src.w <= 0 || src.h <= 0) return {src.x, src.y, 0, 0};
    // The visible rectangle's corners in the quad's own frame (0..1 along each edge).
    float s0 = kInfinity, s1 = -kInfinity, t0 = kInfinity, t1 = -kInfinity;
    for (Vec2 corner : {visible.Min(), Vec2{visible.x + visible.w, visible.y}, visible.Max(),
                        Vec2{visible.x, visible.y + visible.h}}) {
        const Vec2 d = corner - origin;
        const float s = Dot(d, eu) / uu, t = Dot(d, ev) / vv;
        s0 = std::min(s0, s), s1 = std::max(s1, s);
        t0 = std::min(t0, t), t1 = std::max(t1, t);
    }
    s0 = std::max(s0, 0.0f), s1 = std::min(s1, 1.0f);
    t0 = std::max(t0, 0.0f), t1 = std::min(t1, 1.0f);
    if (s0 >= s1 || t0 >= t1) return {src.x, src.y, 0, 0};
    auto texels = [](int start, int count, float from, float to, int& lo, int& hi) {
        lo = std::max(start, static_cast<int>(std::floor(start + from * count)) - 1);
        hi = std::min(start + count, static_cast<int>(std::ceil(start + to * count)) + 1);
    };
    int x0, x1, y0, y1;
    texels(src.x, src.w, s0, s1, x0, x1);
    texels(src.y, src.h, t0, t1, y0, y1);
    return {x0, y0, x1 - x0, y1 - y0};
}

bool DrawQuadAsCopy(SDL_Renderer* renderer, SDL_Texture* texture, int textureWidth, int textureHeight,
                    const DrawVertex (&quad)[4], Vec2 scale, Vec2 offset, const Rect& visible,
                    long* copiedTexels) {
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
    SDL_Rect src{static_cast<int>(std::lround(u0 * textureWidth)), static_cast<int>(std::lround(v0 * textureHeight)),
                 static_cast<int>(std::lround((u1 - u0) * textureWidth)),
                 static_cast<int>(std::lround((v1 - v0) * textureHeight))};
    if (src.w <= 0 || src.h <= 0) return false;

    // Unrotated, +u runs right and +v runs down the screen; turn that onto eu and
    // mirror vertically when ev points the other way.
    float w = eu.Length(), h = ev.Length();
    const float angle = std::atan2(eu.y, eu.x) * kRad2Deg;
    const Vec2 down = Rotate(Vec2{0, 1}, angle);  // screen y is down, angles clockwise
    const bool flip = Dot(down, ev) < 0;
    Vec2 center = (p[0] + p[2]) * 0.5f;

    // Only what shows: a copy larger than the whole visible rectangle is cut down
    // to the visible texels and the destination to their image (same rotation,
    // same mirroring). Smaller ones are drawn whole, so that an element scrolled
    // part way out of a clipped menu keeps its texels exactly in place.
    const SDL_Rect shown = VisibleTexels(src, center - (eu + ev) * 0.5f, eu, ev, visible);
    if (shown.w <= 0 || shown.h <= 0) return true;  // wholly off screen
    if ((shown.w != src.w || shown.h != src.h) && w * h > visible.w * visible.h) {
        const float ua = static_cast<float>(shown.x - src.x) / static_cast<float>(src.w);
        const float ub = static_cast<float>(shown.x + shown.w - src.x) / static_cast<float>(src.w);
        const float va = static_cast<float>(shown.y - src.y) / static_cast<float>(src.h);
        const float vb = static_cast<float>(shown.y + shown.h - src.y) / static_cast<float>(src.h);
        center += eu * ((ua + ub) * 0.5f - 0.5f) + ev * ((va + vb) * 0.5f - 0.5f);
        w *= ub - ua;
        h *= vb - va;
        src = shown;
    }
    if (copiedTexels) *copiedTexels += static_cast<long>(src.w) * src.h;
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
