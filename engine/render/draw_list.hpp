#pragma once
// The one drawing path every visual goes through. Anyone (sprite renderers,
// lines, text, particles, screen UI) submits triangles with a texture and a
// sort key into a DrawList; the Renderer sorts each list once per frame and the
// backend draws consecutive items that share a texture and clip as one batch.
//
// Two lists per frame:
//   world list  - positions in world units (y up); drawn through the rendering
//                 camera; sorted by (sorting layer, order, submission sequence).
//   screen list - positions in render pixels (origin top-left, y down); drawn
//                 after the world with no camera; sorted by (layer, order,
//                 sequence), so UI can use layer = canvas order and rely on
//                 submission order inside a canvas.
//
// Vertex colours multiply the texture (white = untinted). A null texture draws
// flat colour.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/math.hpp"

namespace ry {

class Texture;

// Where an item sits in the back-to-front order. `layer` is a sorting layer
// index (SortingLayers) for world lists and a canvas order for screen lists;
// `order` is the order within the layer (-32768..32767). Equal keys keep
// submission order.
struct SortKey {
    int16_t layer = 0;
    int16_t order = 0;
    constexpr SortKey() = default;
    constexpr SortKey(int layer_, int order_)
        : layer(static_cast<int16_t>(layer_)), order(static_cast<int16_t>(order_)) {}
};

struct DrawVertex {
    Vec2 pos;       // world units or render pixels, depending on the list
    Vec2 uv;        // 0..1 across the texture, (0,0) = top-left texel corner
    Color32 color;  // multiplies the texture
};

// One submitted batch of triangles.
struct DrawItem {
    uint64_t key = 0;  // packed layer, order, sequence
    const Texture* texture = nullptr;
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    int clip = -1;  // index into DrawList::clips(), -1 = none

    SortKey sortKey() const {
        return {static_cast<int16_t>(static_cast<int32_t>(key >> 48) - 32768),
                static_cast<int16_t>(static_cast<int32_t>((key >> 32) & 0xFFFF) - 32768)};
    }
};

class DrawList {
public:
    void Clear();

    // Screen lists: items submitted while a clip is set are cut to that pixel
    // rectangle (scroll views). Clips do not nest; pass nullopt to clear.
    void SetClip(std::optional<Rect> pixelRect);

    // Four corners in drawing order around the quad (either winding) with their
    // texture coordinates.
    void AddQuad(const Texture* texture, const Vec2 (&pos)[4], const Vec2 (&uv)[4], Color32 color,
                 SortKey key);
    // Quad covering the whole texture, corners p0..p3 = uv (0,1) (1,1) (1,0) (0,0):
    // i.e. p0 is the bottom-left of the image when positions are y-up.
    void AddTexturedQuad(const Texture* texture, const Vec2 (&pos)[4], Color32 color, SortKey key);
    // Axis-aligned flat rectangle (x, y, w, h in the list's own units).
    void AddRect(const Rect& r, Color32 color, SortKey key);
    // Arbitrary triangles; empty `indices` means vertices are consecutive triangles.
    void AddTriangles(const Texture* texture, std::span<const DrawVertex> vertices,
                      std::span<const uint32_t> indices, SortKey key);

    // Stable sort by key; called by the Renderer once per frame.
    void Sort();
    bool sorted() const { return sorted_; }

    const std::vector<DrawItem>& items() const { return items_; }
    const std::vector<DrawVertex>& vertices() const { return vertices_; }
    const std::vector<uint32_t>& indices() const { return indices_; }
    const std::vector<Rect>& clips() const { return clips_; }
    size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }

private:
    DrawItem& Begin(const Texture* texture, SortKey key);

    std::vector<DrawItem> items_;
    std::vector<DrawVertex> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<Rect> clips_;
    int currentClip_ = -1;
    uint32_t sequence_ = 0;
    bool sorted_ = true;
};

// Something that draws every frame without being a scene component (the screen
// UI system, debug overlays). Register it with Renderer::AddSource.
class Camera;
class DrawSource {
public:
    virtual ~DrawSource() = default;
    virtual void SubmitWorld(DrawList& /*world*/, const Camera& /*camera*/) {}
    // `screenSize` = render pixels of the frame being drawn.
    virtual void SubmitScreen(DrawList& /*screen*/, Vec2 /*screenSize*/) {}
};

}  // namespace ry
