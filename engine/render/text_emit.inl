// Template part of text.hpp: turns placed glyphs into one batch per atlas page.
#pragma once

#include <vector>

namespace ry {

template <class Map>
void EmitTextLayout(DrawList& list, const TextLayout& layout, Color color, SortKey key, Map&& map) {
    Color32 c = Color32::From(color);
    thread_local std::vector<DrawVertex> verts;
    // Most strings sit on one page; walk pages in first-use order.
    thread_local std::vector<const Texture*> pages;
    pages.clear();
    for (const PlacedGlyph& g : layout.glyphs) {
        bool known = false;
        for (const Texture* p : pages) known |= p == g.glyph->page;
        if (!known) pages.push_back(g.glyph->page);
    }
    for (const Texture* page : pages) {
        verts.clear();
        float iw = 1.0f / page->width(), ih = 1.0f / page->height();
        for (const PlacedGlyph& g : layout.glyphs) {
            if (g.glyph->page != page) continue;
            const Rect& a = g.glyph->atlasRect;
            Vec2 p0 = g.pos, p1 = g.pos + Vec2{a.w, a.h};
            DrawVertex tl{map(p0), {a.x * iw, a.y * ih}, c};
            DrawVertex tr{map(Vec2{p1.x, p0.y}), {(a.x + a.w) * iw, a.y * ih}, c};
            DrawVertex br{map(p1), {(a.x + a.w) * iw, (a.y + a.h) * ih}, c};
            DrawVertex bl{map(Vec2{p0.x, p1.y}), {a.x * iw, (a.y + a.h) * ih}, c};
            verts.insert(verts.end(), {tl, tr, br, tl, br, bl});
        }
        list.AddTriangles(page, verts, {}, key);
    }
}

}  // namespace ry
