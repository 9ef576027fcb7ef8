#pragma once
// Draws a sprite at its object's world pose, tinted, in a sorting layer and
// order. Mirroring comes from negative world scale only.
//
// Draw modes:
//   Simple - the sprite's own size around its pivot;
//   Sliced - 9-slice: corners keep their size, edges and centre stretch to
//            size(); borders come from the sprite;
//   Tiled  - the sprite repeated to fill size(), the last row/column cut.
// For Sliced and Tiled, size() is in local units and may be negative: the
// rectangle then grows from the pivot towards negative x / y (a selection
// rectangle dragged up-left from its corner) without mirroring the art.

#include "engine/render/render_component.hpp"
#include "engine/render/sprite.hpp"

namespace ry {

enum class SpriteDrawMode { Simple, Sliced, Tiled };

class SpriteRenderer : public RenderComponent {
public:
    SpriteRenderer() = default;

    const Sprite& sprite() const { return sprite_; }
    void SetSprite(Sprite s) { sprite_ = std::move(s); }
    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    SpriteDrawMode drawMode() const { return mode_; }
    void SetDrawMode(SpriteDrawMode m) { mode_ = m; }
    // Local size for Sliced/Tiled (Simple ignores it). Defaults to the sprite size
    // when never set.
    Vec2 size() const;
    void SetSize(Vec2 s) {
        size_ = s;
        sizeSet_ = true;
    }

    // World-space corners of the drawn area (for tests, highlights, bounds).
    Bounds worldBounds() const;

    void Submit(DrawList& world, const Camera& camera) override;

    // Appends the geometry of `sprite` drawn with `mode` and `size` at `pose` into
    // the list. Shared with anything that draws sprites without a component.
    static void AddSprite(DrawList& list, const Sprite& sprite, const struct Pose& pose, Color tint,
                          SortKey key, SpriteDrawMode mode = SpriteDrawMode::Simple, Vec2 size = {});

private:
    Sprite sprite_;
    Color color_ = Color::White();
    SpriteDrawMode mode_ = SpriteDrawMode::Simple;
    Vec2 size_;
    bool sizeSet_ = false;
};

// Screen-space sprite filling `pixelRect` (render pixels, y down), for UI
// images: Simple stretches the sprite over the rect, Sliced keeps its borders at
// `pixelScale` screen pixels per texture pixel, Tiled repeats it at that scale.
void DrawScreenSprite(DrawList& screen, const Sprite& sprite, const Rect& pixelRect, Color tint, SortKey key,
                      SpriteDrawMode mode = SpriteDrawMode::Simple, float pixelScale = 1.0f);

}  // namespace ry
