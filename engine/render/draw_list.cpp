/*
 * Collects triangles into shared vertex and index arrays, with one item per submission recording
 * its slice of the indices, its texture, clip and packed key. The Add methods open an item through
 * Begin, then append geometry and set its index count. Sort reorders only the items, so the
 * geometry stays where it was written and the offsets remain valid.
 */
#include "engine/render/draw_list.hpp"

#include <algorithm>

namespace ry {

namespace {
uint64_t PackKey(SortKey k, uint32_t sequence) {
    // The bias of 32768 makes unsigned comparison follow signed order: layer -1 packs as 32767,
    // below layer 0 at 32768. Without it negative layers would sort last.
    uint64_t layer = static_cast<uint16_t>(static_cast<int32_t>(k.layer) + 32768);
    uint64_t order = static_cast<uint16_t>(static_cast<int32_t>(k.order) + 32768);
    return (layer << 48) | (order << 32) | sequence;
}
}  // namespace

void DrawList::Clear() {
    items_.clear();
    vertices_.clear();
    indices_.clear();
    clips_.clear();
    currentClip_ = -1;
    sequence_ = 0;
    sorted_ = true;
}

void DrawList::SetClip(std::optional<Rect> pixelRect) {
    if (!pixelRect) {
        currentClip_ = -1;
        return;
    }
    // Each call stores a new rectangle, so items already submitted keep the index of theirs.
    clips_.push_back(*pixelRect);
    currentClip_ = static_cast<int>(clips_.size()) - 1;
}

DrawItem& DrawList::Begin(const Texture* texture, SortKey key) {
    DrawItem item;
    item.key = PackKey(key, sequence_++);
    item.texture = texture;
    // Taken before the caller appends its indices, so it marks where they will start.
    item.firstIndex = static_cast<uint32_t>(indices_.size());
    item.clip = currentClip_;
    // Items submitted in key order leave the flag set, which lets Sort skip its work.
    if (!items_.empty() && items_.back().key > item.key) sorted_ = false;
    items_.push_back(item);
    return items_.back();
}

void DrawList::AddQuad(const Texture* texture, const Vec2 (&pos)[4], const Vec2 (&uv)[4], Color32 color,
                       SortKey key) {
    DrawItem& item = Begin(texture, key);
    auto base = static_cast<uint32_t>(vertices_.size());
    for (int i = 0; i < 4; ++i) vertices_.push_back({pos[i], uv[i], color});
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices_.push_back(base + i);
    item.indexCount = 6;
}

void DrawList::AddTexturedQuad(const Texture* texture, const Vec2 (&pos)[4], Color32 color, SortKey key) {
    static const Vec2 kUv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    AddQuad(texture, pos, kUv, color, key);
}

void DrawList::AddRect(const Rect& r, Color32 color, SortKey key) {
    const Vec2 pos[4] = {{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}};
    static const Vec2 kUv[4] = {};
    AddQuad(nullptr, pos, kUv, color, key);
}

void DrawList::AddTriangles(const Texture* texture, std::span<const DrawVertex> vertices,
                            std::span<const uint32_t> indices, SortKey key) {
    if (vertices.empty()) return;
    DrawItem& item = Begin(texture, key);
    auto base = static_cast<uint32_t>(vertices_.size());
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    if (indices.empty()) {
        // Rounds down to whole triangles: 7 vertices give 6 indices.
        size_t n = vertices.size() / 3 * 3;
        for (uint32_t i = 0; i < n; ++i) indices_.push_back(base + i);
        item.indexCount = static_cast<uint32_t>(n);
    } else {
        for (uint32_t i : indices)
            if (i < vertices.size()) indices_.push_back(base + i);
        // Measured after the loop because out-of-range indices are dropped, so the count can be
        // below indices.size().
        item.indexCount = static_cast<uint32_t>(indices_.size() - item.firstIndex);
    }
}

void DrawList::Sort() {
    // Keys are unique (the sequence is in the low bits), so a plain sort is stable.
    if (!sorted_) std::sort(items_.begin(), items_.end(), [](const DrawItem& a, const DrawItem& b) {
        return a.key < b.key;
    });
    sorted_ = true;
}

}  // namespace ry
