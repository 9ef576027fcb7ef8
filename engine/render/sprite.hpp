#pragma once
// A sprite is a rectangle of a texture with a pivot and a pixels-per-unit
// scale. Sprites are small values that share their texture.
//
// Conventions:
//   rect   - texture pixels, origin at the image's top-left (as in image editors
//            and sheet JSON);
//   pivot  - fraction of the rect, y up: (0,0) bottom-left, (0.5,0.5) centre;
//   border - 9-slice borders in pixels {left, bottom, right, top}.
//
// Sprite sheets: "UI/flags" names art/UI/flags.png with art/UI/flags.json beside
// it:
//   {"pixelsPerUnit": 100,
//    "sprites": [{"name": "flags_red", "x": 0, "y": 0, "w": 64, "h": 48,
//                 "pivot": [0.5, 0.5], "border": [0, 0, 0, 0]}, ...]}
// ("pixelsPerUnit", "pivot" and "border" are optional.) A plain sprite path
// ("UI/gold") uses the whole PNG, unless a JSON beside it has a sprite named
// like the file ("gold"), whose rect/pivot/border are then used.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/render/texture.hpp"

namespace ry {

struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool IsZero() const { return left == 0 && bottom == 0 && right == 0 && top == 0; }
};

struct Sprite {
    TexturePtr texture;
    Rect rect;  // pixels, top-left origin
    Vec2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100.0f;
    SpriteBorder border;
    std::string name;

    bool valid() const { return texture != nullptr; }
    // Size in world units.
    Vec2 size() const { return {rect.w / pixelsPerUnit, rect.h / pixelsPerUnit}; }
    // Pivot in pixels from the rect's bottom-left.
    Vec2 pivotPixels() const { return {pivot.x * rect.w, pivot.y * rect.h}; }
    // Texture coordinates (0..1, top-left origin) of a point given as a fraction
    // of the rect, y up.
    Vec2 UvAt(Vec2 fraction) const;

    // Whole-texture sprite, or a sub-rect, with the given pivot fraction.
    static Sprite Create(TexturePtr texture, Vec2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.0f);
    static Sprite Create(TexturePtr texture, Rect rect, Vec2 pivot, float pixelsPerUnit = 100.0f);
};

struct SpriteSheet {
    TexturePtr texture;
    std::vector<Sprite> sprites;
    const Sprite* Find(std::string_view name) const;
};

// Parses a sheet description (the JSON text) for `texture`. Errors name
// `fileForErrors` and the JSON path; on error the returned sheet holds the
// sprites that were valid.
SpriteSheet ParseSpriteSheet(std::string_view jsonText, TexturePtr texture, const std::string& fileForErrors,
                             std::vector<std::string>* errors);

// Cache of textures, sheets and sprites by resource path, loaded on first use
// from art/<path>.png under the asset roots. A missing or broken file logs one
// error naming the path and yields the placeholder texture, never a crash.
class SpriteLibrary {
public:
    static SpriteLibrary& Get();

    TexturePtr LoadTexture(std::string_view resourcePath);
    const SpriteSheet& LoadSheet(std::string_view resourcePath);
    // "UI/gold", or "sheetPath,spriteName" (the data tables' form), or with an
    // explicit sprite name.
    Sprite LoadSprite(std::string_view pathOrSheetAndName);
    Sprite LoadSprite(std::string_view sheetPath, std::string_view spriteName);

    // Adds a texture made in code under a resource path (tests, generated art).
    void Insert(std::string resourcePath, TexturePtr texture);
    void Clear();

    // Errors reported so far (each missing path once).
    const std::vector<std::string>& errors() const { return errors_; }

private:
    void Report(std::string message);

    struct Entry {
        TexturePtr texture;
        std::unique_ptr<SpriteSheet> sheet;
    };
    Entry& Lookup(std::string_view path);

    std::map<std::string, Entry, std::less<>> entries_;
    std::vector<std::string> errors_;
};

}  // namespace ry
