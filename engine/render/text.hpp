#pragma once
// Text: UTF-8 strings laid out in pixels with line breaks, word wrap and
// alignment, drawn from a glyph cache.
//
// Fonts: DejaVu Sans draws Latin and everything it covers; any codepoint it
// lacks (Chinese, full-width punctuation) comes from WenQuanYi Micro Hei. Lines
// use the taller of the two fonts' ascent/descent so mixed lines share one
// baseline.
//
// Glyph cache: one per pixel size. Each codepoint is rendered once (SDL2_ttf,
// white with alpha) into a shared atlas texture page; the vertex colour tints
// it, and a string on one page is a single batch. Hits and misses are counted.
//
// Screen UI calls DrawText(screenList, text, rect, style, key) with a rect in
// render pixels (y down). LayoutText / MeasureText give the same layout
// without drawing.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/render/texture.hpp"

typedef struct _TTF_Font TTF_Font;

namespace ry {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

struct TextStyle {
    int size = 24;  // pixel height of the font
    Color color = Color::White();
    HAlign hAlign = HAlign::Left;
    VAlign vAlign = VAlign::Top;
    bool wrap = true;          // break lines at the box width
    float lineSpacing = 1.0f;  // multiple of the font's line height
};

struct Glyph {
    const Texture* page = nullptr;  // null for blank glyphs (space)
    Rect atlasRect;                 // pixels in the page
    Vec2 offset;                    // bitmap top-left from the pen at the line top, y down
    float advance = 0;
};

// Glyphs of one pixel size.
class GlyphCache {
public:
    GlyphCache(TTF_Font* primary, TTF_Font* fallback, int pixelSize);

    const Glyph& Get(char32_t codepoint);
    int pixelSize() const { return size_; }
    float ascent() const { return ascent_; }
    float lineHeight() const { return lineHeight_; }

    uint64_t hits() const { return hits_; }
    uint64_t misses() const { return misses_; }
    size_t glyphCount() const { return glyphs_.size(); }
    size_t pageCount() const { return pages_.size(); }

private:
    Glyph Render(char32_t cp);
    bool Pack(int w, int h, int* x, int* y, Texture** page);

    TTF_Font* primary_;
    TTF_Font* fallback_;
    int size_;
    float ascent_ = 0, lineHeight_ = 0;
    float primaryAscent_ = 0, fallbackAscent_ = 0;
    std::map<char32_t, Glyph> glyphs_;
    std::vector<std::unique_ptr<Texture>> pages_;
    int shelfX_ = 0, shelfY_ = 0, shelfH_ = 0;
    uint64_t hits_ = 0, misses_ = 0;
};

// Opens the fonts on first use and keeps one glyph cache per size.
class FontLibrary {
public:
    static FontLibrary& Get();
    ~FontLibrary();

    // Font files; call before first use to change them.
    void SetFontFiles(std::string primary, std::string fallback, int fallbackIndex = 0);
    // False when no font could be opened (text then lays out empty and logs once).
    bool available();
    GlyphCache* Cache(int pixelSize);

    uint64_t totalHits() const;
    uint64_t totalMisses() const;
    // Drops every cache and closes the fonts (tests; glyph pages are freed).
    void Reset();

private:
    struct Size {
        TTF_Font* primary = nullptr;
        TTF_Font* fallback = nullptr;
        std::unique_ptr<GlyphCache> cache;
    };
    bool Open();

    std::string primaryFile_ = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    std::string fallbackFile_ = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
    int fallbackIndex_ = 0;
    bool tried_ = false, ok_ = false;
    std::map<int, Size> sizes_;
};

struct PlacedGlyph {
    const Glyph* glyph;
    Vec2 pos;  // bitmap top-left, pixels from the box's top-left, y down
};

struct TextLayout {
    std::vector<PlacedGlyph> glyphs;  // visible glyphs only
    std::vector<float> lineWidths;
    Vec2 size;  // extent of the text block in pixels
    int lineCount() const { return static_cast<int>(lineWidths.size()); }
};

// Decodes UTF-8; invalid bytes become U+FFFD.
std::u32string DecodeUtf8(std::string_view text);

// Lays the text out in a box of `boxSize` pixels (a zero width means no
// wrapping; alignment is against the box, or the text's own extent for a zero
// dimension).
TextLayout LayoutText(std::string_view utf8, const TextStyle& style, Vec2 boxSize = {0, 0});
Vec2 MeasureText(std::string_view utf8, const TextStyle& style, float maxWidth = 0);

// Screen-space text in `box` (render pixels, y down).
void DrawText(DrawList& screen, std::string_view utf8, const Rect& box, const TextStyle& style, SortKey key);

// Emits a finished layout through a mapping from layout pixels to list
// positions (world text uses this with its pose).
template <class Map>
void EmitTextLayout(DrawList& list, const TextLayout& layout, Color color, SortKey key, Map&& map);

}  // namespace ry

#include "engine/render/text_emit.inl"
