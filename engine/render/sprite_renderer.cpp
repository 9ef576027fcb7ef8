/*
 * Turns sprites into textured quads for a draw list, in world or screen space. AddSprite is the
 * shared core: it computes the local area from pivot and size, maps it through the pose and emits
 * one quad, a nine-part grid or repeated tiles. SpriteRenderer::Submit feeds it the component's
 * state, while DrawScreenSprite adapts a copy of the sprite so that one local unit is one screen
 * pixel.
 */
#include "engine/render/sprite_renderer.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"

namespace ry {

namespace {

// Maps local points through a pose with the rotation worked out once.
struct PoseMap {
    Vec2 origin, ax, ay;
    // ax and ay are the images of the local unit axes, so each point costs two multiply-adds
    // instead of a fresh rotation. A negative scale flips its axis, which mirrors the art.
    explicit PoseMap(const Pose& p)
        : origin(p.position), ax(Rotate({p.scale.x, 0}, p.rotation)), ay(Rotate({0, p.scale.y}, p.rotation)) {}
    Vec2 operator()(Vec2 l) const { return origin + ax * l.x + ay * l.y; }
};

// Local rectangle of the drawn area: from -pivot*size to (1-pivot)*size, with
// min/max sorted so a negative size grows the other way without mirroring.
struct LocalRect {
    float x0, y0, x1, y1;
};

// With pivot (0.5, 0.5) and size (2, 1) the area is (-1, -0.5) to (1, 0.5). With pivot (0, 0) and
// size (-2, 1), x runs from -2 to 0.
LocalRect AreaOf(const Sprite& s, Vec2 size) {
    float ax = -s.pivot.x * size.x, ay = -s.pivot.y * size.y;
    float bx = ax + size.x, by = ay + size.y;
    return {std::min(ax, bx), std::min(ay, by), std::max(ax, bx), std::max(ay, by)};
}

// Quad from local (x0,y0)-(x1,y1) showing sprite fractions (u0,v0)-(u1,v1), y up.
void PushQuad(std::vector<DrawVertex>& out, const PoseMap& map, const Sprite& s, Color32 c, float x0, float y0,
              float x1, float y1, float u0, float v0, float u1, float v1) {
    // Drops empty pieces, such as the strip of a border that is zero wide.
    if (x1 - x0 <= 0 || y1 - y0 <= 0) return;
    DrawVertex bl{map({x0, y0}), s.UvAt({u0, v0}), c};
    DrawVertex br{map({x1, y0}), s.UvAt({u1, v0}), c};
    DrawVertex tr{map({x1, y1}), s.UvAt({u1, v1}), c};
    DrawVertex tl{map({x0, y1}), s.UvAt({u0, v1}), c};
    out.insert(out.end(), {bl, br, tr, bl, tr, tl});
}

// Border widths are converted to local units. With left 0.3, right 0.1 and an area 0.2 wide, k is
// 0.5 and the borders become 0.15 and 0.05, leaving no room for the middle column.
void BuildSliced(std::vector<DrawVertex>& out, const PoseMap& map, const Sprite& s, Color32 c, LocalRect a) {
    float ppu = s.pixelsPerUnit;
    float l = s.border.left / ppu, r = s.border.right / ppu, b = s.border.bottom / ppu, t = s.border.top / ppu;
    float w = a.x1 - a.x0, h = a.y1 - a.y0;
    // Too small for both borders: shrink them together.
    if (l + r > w && l + r > 0) {
        float k = w / (l + r);
        l *= k;
        r *= k;
    }
    if (b + t > h && b + t > 0) {
        float k = h / (b + t);
        b *= k;
        t *= k;
    }
    const float xs[4] = {a.x0, a.x0 + l, a.x1 - r, a.x1};
    const float ys[4] = {a.y0, a.y0 + b, a.y1 - t, a.y1};
    // Texture cuts use the unshrunk borders, so a squeezed corner shows its whole art at a smaller
    // size instead of losing part of it.
    const float us[4] = {0, s.border.left / s.rect.w, 1 - s.border.right / s.rect.w, 1};
    const float vs[4] = {0, s.border.bottom / s.rect.h, 1 - s.border.top / s.rect.h, 1};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
            PushQuad(out, map, s, c, xs[i], ys[j], xs[i + 1], ys[j + 1], us[i], vs[j], us[i + 1], vs[j + 1]);
}

void BuildTiled(std::vector<DrawVertex>& out, const PoseMap& map, const Sprite& s, Color32 c, LocalRect a) {
    Vec2 tile = s.size();
    if (tile.x <= 0 || tile.y <= 0) return;
    constexpr int kMaxTiles = 4096;  // a runaway size must not stall the frame
    // The small subtraction absorbs rounding: an area measured as 3.00001 tiles gives 3 columns,
    // not a fourth sliver.
    int cols = static_cast<int>(std::ceil((a.x1 - a.x0) / tile.x - 1e-4f));
    int rows = static_cast<int>(std::ceil((a.y1 - a.y0) / tile.y - 1e-4f));
    // Above the limit nothing is drawn at all: 64 x 64 tiles pass, 65 x 64 do not.
    if (static_cast<long>(cols) * rows > kMaxTiles) return;
    for (int j = 0; j < rows; ++j) {
        float y0 = a.y0 + j * tile.y, y1 = std::min(y0 + tile.y, a.y1);
        for (int i = 0; i < cols; ++i) {
            float x0 = a.x0 + i * tile.x, x1 = std::min(x0 + tile.x, a.x1);
            // Tiles start at the area's lower left, so the cut ones lie on the right and top. An
            // area 2.5 tiles wide gets a third tile of half width, showing u from 0 to 0.5 instead
            // of squeezing the art.
            PushQuad(out, map, s, c, x0, y0, x1, y1, 0, 0, (x1 - x0) / tile.x, (y1 - y0) / tile.y);
        }
    }
}

}  // namespace

Vec2 SpriteRenderer::size() const { return sizeSet_ ? size_ : sprite_.size(); }

void SpriteRenderer::AddSprite(DrawList& list, const Sprite& s, const Pose& pose, Color tint, SortKey key,
                               SpriteDrawMode mode, Vec2 size) {
    if (!s.valid() || s.rect.w <= 0 || s.rect.h <= 0) return;
    PoseMap map(pose);
    Color32 c = Color32::From(tint);
    // Simple uses the sprite's own size and ignores the `size` argument; the other modes go
    // through the scratch buffer.
    if (mode == SpriteDrawMode::Simple) {
        LocalRect a = AreaOf(s, s.size());
        const Vec2 pos[4] = {map({a.x0, a.y0}), map({a.x1, a.y0}), map({a.x1, a.y1}), map({a.x0, a.y1})};
        const Vec2 uv[4] = {s.UvAt({0, 0}), s.UvAt({1, 0}), s.UvAt({1, 1}), s.UvAt({0, 1})};
        list.AddQuad(s.texture.get(), pos, uv, c, key);
        return;
    }
    thread_local std::vector<DrawVertex> scratch;
    scratch.clear();
    LocalRect a = AreaOf(s, size);
    if (mode == SpriteDrawMode::Sliced)
        BuildSliced(scratch, map, s, c, a);
    else
        BuildTiled(scratch, map, s, c, a);
    list.AddTriangles(s.texture.get(), scratch, {}, key);
}

void SpriteRenderer::Submit(DrawList& world, const Camera&) {
    if (color_.a <= 0) return;
    AddSprite(world, sprite_, gameObject().worldPose(), color_, sortKey(), mode_, size());
}

// Maps the same area that Submit draws, so the two must choose the size alike. The result encloses
// all four corners, also when the object is rotated.
Bounds SpriteRenderer::worldBounds() const {
    Bounds b;
    if (!sprite_.valid()) return b;
    LocalRect a = AreaOf(sprite_, mode_ == SpriteDrawMode::Simple ? sprite_.size() : size());
    PoseMap map(gameObject().worldPose());
    for (Vec2 p : {Vec2{a.x0, a.y0}, Vec2{a.x1, a.y0}, Vec2{a.x1, a.y1}, Vec2{a.x0, a.y1}}) b.Encapsulate(map(p));
    return b;
}

void DrawScreenSprite(DrawList& screen, const Sprite& sprite, const Rect& r, Color tint, SortKey key,
                      SpriteDrawMode mode, float pixelScale) {
    if (!sprite.valid() || r.w <= 0 || r.h <= 0) return;
    // One local unit = one screen pixel; flip y so the art stays upright in a y-down list.
    Sprite s = sprite;
    s.pivot = {0, 0};
    // At pixelScale 2 this is 0.5, so an 8 pixel border covers 8 / 0.5 = 16 screen pixels and
    // tiles double in size.
    s.pixelsPerUnit = 1.0f / (pixelScale > 0 ? pixelScale : 1.0f);
    // AddSprite would ignore the rect's size in Simple mode. Sliced with zero borders leaves just
    // the centre quad, stretched over the rect.
    if (mode == SpriteDrawMode::Simple) {
        s.border = {};
        mode = SpriteDrawMode::Sliced;  // zero borders: a plain stretch to the rect
    }
    // Origin at the rect's bottom left, with y pointing up the screen. For rect {10, 20, 100, 50}
    // the origin is (10, 70), and local y 50 lands on screen y 20.
    Pose pose{{r.x, r.y + r.h}, 0, {1, -1}};
    SpriteRenderer::AddSprite(screen, s, pose, tint, key, mode, {r.w, r.h});
}

}  // namespace ry
