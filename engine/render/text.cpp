/*
 * Lays out and draws UTF-8 text using glyphs rendered by SDL_ttf and packed into texture pages.
 * LayoutText decodes the text, asks FontLibrary for the GlyphCache of the pixel size, breaks lines
 * by glyph advance and then places each glyph; DrawText and MeasureText build on it. FontLibrary
 * opens fonts on first use and owns them together with the caches. Layouts point at cached glyphs,
 * so they must not be used after FontLibrary::Reset or SetFontFiles.
 */
#include "engine/render/text.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.hpp"

namespace ry {

namespace {

constexpr int kPageSize = 512;

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

// Scripts written without spaces: a line may break between any two characters.
bool IsWideScript(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF);
}

// Punctuation that must not start a line (it stays with the character before).
bool NoBreakBefore(char32_t c) {
    static constexpr char32_t kSet[] = {U'，', U'。', U'、', U'；', U'：', U'！', U'？', U'）', U'」', U'』',
                                        U'”', U'’', U'》', U'〉', U'】', U',', U'.', U'!', U'?', U';',
                                        U':', U')'};
    return std::find(std::begin(kSet), std::end(kSet), c) != std::end(kSet);
}

// The punctuation rule is tested first, so it wins even between two wide characters or after a
// space.
bool CanBreakBetween(char32_t a, char32_t b) {
    if (NoBreakBefore(b)) return false;
    return IsSpace(a) || IsWideScript(a) || IsWideScript(b);
}

}  // namespace

// Invalid input yields U+FFFD and moves on by one byte, so decoding always ends and picks up again
// at the next valid character. The bytes C0 80, an overlong zero, give two replacement characters.
std::u32string DecodeUtf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        auto b = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits give the length; 0 marks a stray continuation byte or an
        // invalid lead. E4 BD A0 has length 3: 4, then 0x13D, then 0x4F60.
        int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        char32_t cp = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
        bool ok = len > 0 && i + len <= s.size();
        for (int k = 1; ok && k < len; ++k) {
            auto c = static_cast<unsigned char>(s[i + k]);
            if ((c >> 6) != 2) ok = false;
            cp = (cp << 6) | (c & 0x3F);
        }
        // Rejects surrogate halves and values beyond the Unicode range, which are not characters
        // even when the bytes are well formed.
        if (ok && (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
        if (ok && len > 1 && cp < (len == 2 ? 0x80u : len == 3 ? 0x800u : 0x10000u)) ok = false;  // overlong
        out.push_back(ok ? cp : 0xFFFD);
        i += ok ? len : 1;
    }
    return out;
}

// --- glyph cache -------------------------------------------------------------

GlyphCache::GlyphCache(TTF_Font* primary, TTF_Font* fallback, int pixelSize)
    : primary_(primary), fallback_(fallback), size_(pixelSize) {
    primaryAscent_ = static_cast<float>(TTF_FontAscent(primary_));
    // SDL_ttf reports the descent as a negative number, so it is negated to add to the height.
    float descent = static_cast<float>(-TTF_FontDescent(primary_));
    fallbackAscent_ = primaryAscent_;
    if (fallback_) {
        fallbackAscent_ = static_cast<float>(TTF_FontAscent(fallback_));
        descent = std::max(descent, static_cast<float>(-TTF_FontDescent(fallback_)));
    }
    // A line must hold glyphs of both fonts, so it takes the larger ascent and the larger descent.
    ascent_ = std::max(primaryAscent_, fallbackAscent_);
    lineHeight_ = std::ceil(ascent_ + descent);
}

const Glyph& GlyphCache::Get(char32_t cp) {
    auto it = glyphs_.find(cp);
    if (it != glyphs_.end()) {
        ++hits_;
        return it->second;
    }
    ++misses_;
    // LayoutText keeps the address of this entry while it requests further glyphs, so the
    // container must not move its elements as it grows.
    return glyphs_.emplace(cp, Render(cp)).first->second;
}

// Fills a page in rows from left to right, each row as high as its tallest glyph. A glyph takes
// one extra pixel to the right and below, so neighbours do not touch: 20x30 reserves 21x31. Only
// the newest page is filled; space left on older ones is not revisited.
bool GlyphCache::Pack(int w, int h, int* x, int* y, Texture** page) {
    // Would not fit even on an empty page, so no new page is started for it.
    if (w + 1 > kPageSize || h + 1 > kPageSize) return false;
    if (pages_.empty() || shelfX_ + w + 1 > kPageSize) {
        shelfY_ += shelfH_;
        shelfX_ = 0;
        shelfH_ = 0;
    }
    if (pages_.empty() || shelfY_ + h + 1 > kPageSize) {
        // White with zero alpha: filtering between ink and empty pixels then changes the alpha but
        // not the colour. Pages are held by pointer, so the Texture addresses stored in glyphs
        // stay valid when the vector grows.
        auto p = std::make_unique<Texture>(kPageSize, kPageSize, Color32{255, 255, 255, 0});
        p->SetName("glyphs " + std::to_string(size_) + "px #" + std::to_string(pages_.size()));
        pages_.push_back(std::move(p));
        shelfX_ = shelfY_ = shelfH_ = 0;
    }
    *x = shelfX_;
    *y = shelfY_;
    *page = pages_.back().get();
    shelfX_ += w + 1;
    shelfH_ = std::max(shelfH_, h + 1);
    return true;
}

Glyph GlyphCache::Render(char32_t cp) {
    Glyph g;
    TTF_Font* font = primary_;
    // The fallback is used only if it really has the character; otherwise the primary font draws
    // its own missing-glyph mark.
    if (!TTF_GlyphIsProvided32(primary_, cp) && fallback_ && TTF_GlyphIsProvided32(fallback_, cp)) font = fallback_;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(font, cp, &minx, &maxx, &miny, &maxy, &advance) == 0) g.advance = static_cast<float>(advance);
    // Spaces and control characters need an advance but no picture.
    if (IsSpace(cp) || cp < 0x20) return g;
    SDL_Surface* s = TTF_RenderGlyph32_Blended(font, cp, SDL_Color{255, 255, 255, 255});
    if (!s) return g;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    if (!rgba) return g;
    SDL_LockSurface(rgba);
    auto alphaAt = [&](int x, int y) {
        // Rows are addressed by pitch, which may exceed width times four; alpha is the fourth byte
        // in RGBA32.
        return static_cast<const uint8_t*>(rgba->pixels)[static_cast<size_t>(y) * rgba->pitch + x * 4 + 3];
    };
    // Trim to the inked box so the atlas holds only what is drawn.
    int x0 = rgba->w, y0 = rgba->h, x1 = -1, y1 = -1;
    for (int y = 0; y < rgba->h; ++y)
        for (int x = 0; x < rgba->w; ++x)
            if (alphaAt(x, y)) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
    int px = 0, py = 0;
    Texture* page = nullptr;
    // x1 stays -1 when no pixel has ink. Such a glyph, or one too big for a page, keeps its
    // advance but gets no page, and LayoutText then skips drawing it.
    if (x1 >= 0 && Pack(x1 - x0 + 1, y1 - y0 + 1, &px, &py, &page)) {
        auto pixels = page->pixels();
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                pixels[static_cast<size_t>(py + y - y0) * kPageSize + px + x - x0] = {255, 255, 255, alphaAt(x, y)};
        page->Apply();
        g.page = page;
        g.atlasRect = {static_cast<float>(px), static_cast<float>(py), static_cast<float>(x1 - x0 + 1),
                       static_cast<float>(y1 - y0 + 1)};
        float fontAscent = font == primary_ ? primaryAscent_ : fallbackAscent_;
        // Puts back the margin that was trimmed off and lines up the baselines. With ascents of 20
        // for the primary font and 24 for the fallback, primary glyphs move down by 4.
        g.offset = {static_cast<float>(x0), static_cast<float>(y0) + (ascent_ - fontAscent)};
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return g;
}

// --- font library --------------------------------------------------------------

FontLibrary& FontLibrary::Get() {
    static FontLibrary lib;
    return lib;
}

FontLibrary::~FontLibrary() { Reset(); }

// Closes whatever the old files had opened; the new ones are opened at the next use.
void FontLibrary::SetFontFiles(std::string primary, std::string fallback, int fallbackIndex) {
    Reset();
    primaryFile_ = std::move(primary);
    fallbackFile_ = std::move(fallback);
    fallbackIndex_ = fallbackIndex;
}

bool FontLibrary::Open() {
    // The outcome is remembered, failure included, so a missing font is logged once and not on
    // each draw.
    if (tried_) return ok_;
    tried_ = true;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        LogError(std::string("text: cannot start SDL_ttf: ") + TTF_GetError());
        return ok_ = false;
    }
    // Opened just to check the file; Cache opens the font again at each size in use.
    TTF_Font* probe = TTF_OpenFont(primaryFile_.c_str(), 16);
    if (!probe) {
        LogError("text: cannot open font '" + primaryFile_ + "': " + TTF_GetError());
        return ok_ = false;
    }
    TTF_CloseFont(probe);
    if (TTF_Font* fb = TTF_OpenFontIndex(fallbackFile_.c_str(), 16, fallbackIndex_)) {
        TTF_CloseFont(fb);
    } else {
        LogWarning("text: cannot open fallback font '" + fallbackFile_ + "' (no Chinese glyphs): " + TTF_GetError());
        // An empty name tells Cache not to try the fallback again.
        fallbackFile_.clear();
    }
    return ok_ = true;
}

bool FontLibrary::available() { return Open(); }

GlyphCache* FontLibrary::Cache(int pixelSize) {
    if (!Open()) return nullptr;
    // Sizes outside the range share the entry of the nearest limit: 300 uses the cache for 256.
    pixelSize = std::clamp(pixelSize, 4, 256);
    auto it = sizes_.find(pixelSize);
    if (it != sizes_.end()) return it->second.cache.get();
    Size s;
    s.primary = TTF_OpenFont(primaryFile_.c_str(), pixelSize);
    if (!s.primary) return nullptr;
    if (!fallbackFile_.empty()) s.fallback = TTF_OpenFontIndex(fallbackFile_.c_str(), pixelSize, fallbackIndex_);
    s.cache = std::make_unique<GlyphCache>(s.primary, s.fallback, pixelSize);
    return sizes_.emplace(pixelSize, std::move(s)).first->second.cache.get();
}

uint64_t FontLibrary::totalHits() const {
    uint64_t n = 0;
    for (auto& [k, s] : sizes_) n += s.cache->hits();
    return n;
}

uint64_t FontLibrary::totalMisses() const {
    uint64_t n = 0;
    for (auto& [k, s] : sizes_) n += s.cache->misses();
    return n;
}

// The cache goes before its fonts because it holds raw pointers to them. Clearing tried_ lets the
// next use open the files again.
void FontLibrary::Reset() {
    for (auto& [k, s] : sizes_) {
        s.cache.reset();
        if (s.primary) TTF_CloseFont(s.primary);
        if (s.fallback) TTF_CloseFont(s.fallback);
    }
    sizes_.clear();
    tried_ = ok_ = false;
}

// --- layout ----------------------------------------------------------------------

namespace {
struct LineChar {
    char32_t cp;
    const Glyph* glyph;
};
using Line = std::vector<LineChar>;

float LineWidth(const Line& line) {
    float w = 0;
    size_t end = line.size();
    while (end > 0 && IsSpace(line[end - 1].cp)) --end;  // trailing spaces do not count for alignment
    for (size_t i = 0; i < end; ++i) w += line[i].glyph->advance;
    return w;
}

// Splits the full line before `cp` would overflow; returns the carried-over tail.
Line WrapLine(Line& line) {
    // The caller has already added the overflowing character. Searching from the end finds the
    // latest break: "hello worl" splits into "hello " and "worl". An empty result means that the
    // line has no break point.
    for (size_t k = line.size(); k > 0; --k) {
        if (k < line.size() && CanBreakBetween(line[k - 1].cp, line[k].cp)) {
            Line tail(line.begin() + static_cast<long>(k), line.end());
            line.resize(k);
            return tail;
        }
    }
    return {};
}
}  // namespace

TextLayout LayoutText(std::string_view utf8, const TextStyle& style, Vec2 box) {
    TextLayout out;
    GlyphCache* cache = FontLibrary::Get().Cache(style.size);
    if (!cache) return out;
    std::vector<Line> lines(1);
    // Zero means no wrapping, either by style or because the box has no width.
    float maxW = style.wrap ? box.x : 0;
    for (char32_t cp : DecodeUtf8(utf8)) {
        if (cp == U'\r') continue;
        if (cp == U'\n') {
            lines.emplace_back();
            continue;
        }
        const Glyph& g = cache->Get(cp);
        Line& line = lines.back();
        // A space never starts a new line; it may hang over the edge, where LineWidth ignores it.
        // An empty line accepts any glyph, so a box narrower than one character still makes
        // progress.
        if (maxW > 0 && !line.empty() && !IsSpace(cp) && LineWidth(line) + g.advance > maxW) {
            line.push_back({cp, &g});
            Line tail = WrapLine(line);
            if (tail.empty()) {  // one long word: cut it before this character
                // The line held something before this character was added, so it does not become
                // empty here.
                line.pop_back();
                tail.push_back({cp, &g});
            }
            while (!tail.empty() && IsSpace(tail.front().cp)) tail.erase(tail.begin());
            lines.push_back(std::move(tail));
            continue;
        }
        if (line.empty() && IsSpace(cp) && lines.size() > 1 && maxW > 0) continue;  // no space at a wrapped start
        line.push_back({cp, &g});
    }
    float lineStep = std::round(cache->lineHeight() * style.lineSpacing);
    // Spacing applies between lines and not after the last. With line height 20, spacing 1.5 and
    // three lines, the step is 30 and the block 30 * 2 + 20 = 80. Empty text still counts as one
    // line.
    float blockH = lineStep * static_cast<float>(lines.size() - 1) + cache->lineHeight();
    float blockW = 0;
    for (auto& l : lines) {
        out.lineWidths.push_back(LineWidth(l));
        blockW = std::max(blockW, out.lineWidths.back());
    }
    out.size = {blockW, blockH};
    // A box side of zero or less is replaced by the block's own size, so alignment on that axis is
    // relative to the text itself.
    float boxW = box.x > 0 ? box.x : blockW, boxH = box.y > 0 ? box.y : blockH;
    // An 80 high block centred in a 100 high box starts at 10. A block taller than its box gets a
    // negative top and sticks out, as nothing is clipped here.
    float top = style.vAlign == VAlign::Top ? 0 : style.vAlign == VAlign::Middle ? (boxH - blockH) * 0.5f : boxH - blockH;
    for (size_t i = 0; i < lines.size(); ++i) {
        float w = out.lineWidths[i];
        float x = style.hAlign == HAlign::Left ? 0 : style.hAlign == HAlign::Center ? (boxW - w) * 0.5f : boxW - w;
        // Lines start on whole pixels, since centring can give halves that would blur the glyphs.
        x = std::round(x);
        float y = std::round(top + lineStep * static_cast<float>(i));
        for (const LineChar& c : lines[i]) {
            if (c.glyph->page) out.glyphs.push_back({c.glyph, {x + c.glyph->offset.x, y + c.glyph->offset.y}});
            x += c.glyph->advance;
        }
    }
    return out;
}

// Runs the full layout, so measuring also renders missing glyphs into the cache. The width limit
// matters only when style.wrap is set.
Vec2 MeasureText(std::string_view utf8, const TextStyle& style, float maxWidth) {
    return LayoutText(utf8, style, {maxWidth, 0}).size;
}

void DrawText(DrawList& screen, std::string_view utf8, const Rect& box, const TextStyle& style, SortKey key) {
    TextLayout layout = LayoutText(utf8, style, {box.w, box.h});
    // The layout's line positions are already whole pixels; rounding the box corner too keeps them
    // so on screen.
    Vec2 origin{std::round(box.x), std::round(box.y)};
    EmitTextLayout(screen, layout, style.color, key, [origin](Vec2 p) { return origin + p; });
}

}  // namespace ry
