/*
 * Builds sprites from textures and sheet JSON, and caches the results by resource path.
 * SpriteLibrary::Lookup finds or loads the texture of a path, LoadSheet adds the parsed sheet on
 * first request, and the LoadSprite overloads pick a sprite from it or fall back to a substitute.
 * Failures are logged and collected in errors_ while the caller still gets something to draw. The
 * cache entries own the sheets, so references from LoadSheet last until Clear, or Insert on the
 * same path.
 */
#include "engine/render/sprite.hpp"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"
#include "engine/resources/asset_paths.hpp"
#include "engine/resources/json_parse.hpp"
#include "engine/resources/json_text.hpp"

namespace ry {

// Flips y, because fractions run upwards and texture rows downwards. For a 128x64 texture and rect
// {64, 0, 32, 32}, fraction (0, 0) is pixel (64, 32), so the result is (0.5, 0.5).
Vec2 Sprite::UvAt(Vec2 fraction) const {
    if (!texture) return {};
    float px = rect.x + fraction.x * rect.w;
    float py = rect.y + (1.0f - fraction.y) * rect.h;
    return {px / texture->width(), py / texture->height()};
}

Sprite Sprite::Create(TexturePtr texture, Vec2 pivot, float pixelsPerUnit) {
    Rect r{};
    if (texture) r = {0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    return Create(std::move(texture), r, pivot, pixelsPerUnit);
}

Sprite Sprite::Create(TexturePtr texture, Rect rect, Vec2 pivot, float pixelsPerUnit) {
    Sprite s;
    s.texture = std::move(texture);
    s.rect = rect;
    s.pivot = pivot;
    // size() divides by this value, so zero or less is replaced by the default.
    s.pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f;
    return s;
}

const Sprite* SpriteSheet::Find(std::string_view name) const {
    for (const auto& s : sprites)
        if (s.name == name) return &s;
    return nullptr;
}

SpriteSheet ParseSpriteSheet(std::string_view jsonText, TexturePtr texture, const std::string& file,
                             std::vector<std::string>* errors) {
    SpriteSheet sheet;
    // Set before the first early return, so even a sheet whose JSON is rejected carries its
    // texture.
    sheet.texture = texture;
    auto fail = [&](const std::string& where, const std::string& what) {
        if (errors) errors->push_back(file + ": " + where + ": " + what);
    };
    JsonParseError parseError;
    std::optional<nlohmann::json> parsed = ParseJson(jsonText, JsonComments::Refused, &parseError);
    if (!parsed || !parsed->is_object()) {
        fail("/", "not a valid JSON object" + (parsed ? std::string() : " (" + parseError.Text() + ")"));
        return sheet;
    }
    nlohmann::json& doc = *parsed;
    float ppu = 100.0f;
    if (doc.contains("pixelsPerUnit")) {
        float read = 0;
        if (!ReadFloat(doc["pixelsPerUnit"], read) || read <= 0)
            fail("/pixelsPerUnit", "must be a positive number");
        else
            ppu = read;
    }
    if (!doc.contains("sprites") || !doc["sprites"].is_array()) {
        fail("/sprites", "missing array of sprites");
        return sheet;
    }
    // Without a texture both limits are 0, and the rectangle check below then rejects every
    // sprite.
    int tw = texture ? texture->width() : 0, th = texture ? texture->height() : 0;
    const auto& list = doc["sprites"];
    for (size_t i = 0; i < list.size(); ++i) {
        std::string where = "/sprites/" + std::to_string(i);
        const auto& e = list[i];
        if (!e.is_object() || !e.contains("name") || !e["name"].is_string()) {
            fail(where, "needs a \"name\" string");
            continue;
        }
        bool ok = true;
        float v[4] = {};
        const char* keys[4] = {"x", "y", "w", "h"};
        // Runs through all four keys even after a failure, so one pass reports each bad number of
        // the sprite.
        for (int k = 0; k < 4; ++k) {
            if (!e.contains(keys[k]) || !ReadFloat(e[keys[k]], v[k])) {
                fail(where + "/" + keys[k], "must be a number");
                ok = false;
            }
        }
        if (!ok) continue;
        // A rectangle may touch the image's edge: x 96 with w 32 fits a 128 pixel wide image,
        // since 128 > 128 is false.
        if (v[2] <= 0 || v[3] <= 0 || v[0] < 0 || v[1] < 0 || v[0] + v[2] > tw || v[1] + v[3] > th) {
            fail(where, "rectangle lies outside the " + std::to_string(tw) + "x" + std::to_string(th) + " image");
            continue;
        }
        Sprite s = Sprite::Create(texture, Rect{v[0], v[1], v[2], v[3]}, {0.5f, 0.5f}, ppu);
        s.name = e["name"].get<std::string>();
        // A bad pivot or border is reported but does not drop the sprite, unlike a bad name or
        // rectangle.
        if (e.contains("pivot")) {
            const auto& p = e["pivot"];
            if (!ReadVec2(p, s.pivot)) fail(where + "/pivot", "must be [x, y]");
        }
        if (e.contains("border")) {
            const auto& b = e["border"];
            float side[4] = {};
            bool read = b.is_array() && b.size() == 4;
            // Values go into a local array first, so a border with one bad entry leaves the
            // sprite's border at zero instead of half set.
            for (size_t k = 0; read && k < 4; ++k) read = ReadFloat(b[k], side[k]);
            if (read)
                s.border = {side[0], side[1], side[2], side[3]};
            else
                fail(where + "/border", "must be [left, bottom, right, top]");
        }
        sheet.sprites.push_back(std::move(s));
    }
    return sheet;
}

SpriteLibrary& SpriteLibrary::Get() {
    static SpriteLibrary lib;
    return lib;
}

void SpriteLibrary::Report(std::string message) {
    LogError(message);
    errors_.push_back(std::move(message));
}

SpriteLibrary::Entry& SpriteLibrary::Lookup(std::string_view path) {
    if (auto it = entries_.find(path); it != entries_.end()) return it->second;
    // The entry is created before loading, so a failure is cached too: later calls find the
    // placeholder and neither search the disk nor report again. References to std::map elements
    // survive later insertions, which lets callers hold the returned entry while other paths load.
    Entry& e = entries_[std::string(path)];
    std::string file = "art/" + std::string(path) + ".png";
    std::optional<std::string> full =
        IsSafeResourcePath(path) ? FindAssetFile(file) : std::nullopt;
    if (!full) {
        Report("sprite '" + std::string(path) + "': no file " + file + " in the asset folders");
    } else {
        std::string err;
        e.texture = Texture::LoadFile(*full, &err);
        if (!e.texture) Report("sprite '" + std::string(path) + "': " + err);
    }
    if (!e.texture) e.texture = Texture::MakePlaceholder();
    e.texture->SetName(std::string(path));
    return e;
}

TexturePtr SpriteLibrary::LoadTexture(std::string_view path) { return Lookup(path).texture; }

const SpriteSheet& SpriteLibrary::LoadSheet(std::string_view path) {
    Entry& e = Lookup(path);
    if (e.sheet) return *e.sheet;
    // Stored even when no JSON is found, so the search happens once per path. A missing JSON is no
    // error, as a plain image has none.
    e.sheet = std::make_unique<SpriteSheet>();
    e.sheet->texture = e.texture;
    std::string file = "art/" + std::string(path) + ".json";
    if (auto full = IsSafeResourcePath(path) ? FindAssetFile(file) : std::nullopt) {
        std::ifstream in(*full);
        std::stringstream ss;
        ss << in.rdbuf();
        std::vector<std::string> errs;
        *e.sheet = ParseSpriteSheet(ss.str(), e.texture, *full, &errs);
        for (auto& m : errs) Report(m);
    }
    return *e.sheet;
}

// "UI/flags,flags_red" splits at the first comma into sheet and sprite name. Spaces are not
// trimmed, so "UI/flags, flags_red" would look for a name starting with a space.
Sprite SpriteLibrary::LoadSprite(std::string_view pathOrPair) {
    if (size_t comma = pathOrPair.find(','); comma != std::string_view::npos)
        return LoadSprite(pathOrPair.substr(0, comma), pathOrPair.substr(comma + 1));
    const SpriteSheet& sheet = LoadSheet(pathOrPair);
    // For "UI/gold" this gives "gold". Without a slash rfind returns npos, and npos + 1 wraps to
    // 0, so the whole path is the name.
    std::string_view base = pathOrPair.substr(pathOrPair.rfind('/') + 1);
    if (const Sprite* s = sheet.Find(base)) return *s;
    Sprite s = Sprite::Create(sheet.texture);
    s.name = std::string(base);
    return s;
}

Sprite SpriteLibrary::LoadSprite(std::string_view sheetPath, std::string_view spriteName) {
    const SpriteSheet& sheet = LoadSheet(sheetPath);
    if (const Sprite* s = sheet.Find(spriteName)) return *s;
    // A placeholder sheet means that the image itself failed, which Lookup has already reported; a
    // second message would add nothing.
    if (!sheet.texture->isPlaceholder())
        Report("sprite sheet '" + std::string(sheetPath) + "' has no sprite named '" + std::string(spriteName) + "'");
    // Shows the placeholder rather than the whole sheet image, and keeps the requested name so the
    // sprite can still be identified.
    Sprite s = Sprite::Create(sheet.texture->isPlaceholder() ? sheet.texture : Texture::MakePlaceholder());
    s.name = std::string(spriteName);
    return s;
}

// Replaces what was cached for the path. The old sheet must go because its sprites refer to the
// old texture; the next LoadSheet builds a new one and still looks for a JSON file under that
// path.
void SpriteLibrary::Insert(std::string resourcePath, TexturePtr texture) {
    Entry& e = entries_[std::move(resourcePath)];
    e.texture = std::move(texture);
    e.sheet.reset();
}

void SpriteLibrary::Clear() {
    entries_.clear();
    errors_.clear();
}

}  // namespace ry
