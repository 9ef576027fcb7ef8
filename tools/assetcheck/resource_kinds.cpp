/*
 * Works out from a field or column name which kind of resource its value names, then tests whether
 * that value leads to a file under the assets folder. Names are compared in lower case, and a name
 * that matches no rule yields None, which callers skip. CheckResource refuses paths that could
 * leave the folder before the lookup helpers join them to it. For each kind it also builds the
 * text saying where it looked, so a change to a helper's search needs the same change in that
 * text.
 */
#include "tools/assetcheck/resource_kinds.hpp"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/resources/json_parse.hpp"

namespace assetcheck {
namespace fs = std::filesystem;
namespace {

std::string Lower(std::string_view s) {
    std::string out(s);
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which
    // bytes above 127 can be where char is signed.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

bool EndsWith(std::string_view s, std::string_view suffix) {
    // The length test comes first because the unsigned subtraction would wrap for a string shorter
    // than the suffix.
    return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

bool Contains(std::string_view s, std::string_view part) { return s.find(part) != std::string_view::npos; }

// Kind named by a "...Path" field or column, from the words before "path".
ResourceKind KindOfPathName(const std::string& lower) {
    // The order settles names that hold several words: soundSpritePath is a sprite, clipPrefabPath
    // a sound.
    if (Contains(lower, "sprite")) return ResourceKind::Sprite;
    if (Contains(lower, "sound") || Contains(lower, "clip")) return ResourceKind::Sound;
    if (Contains(lower, "prefab") || Contains(lower, "template")) return ResourceKind::Template;
    return ResourceKind::Any;
}

// Compares whole components with "..", so a/../b is refused while a..b is accepted. A trailing
// slash leaves an empty last component, which passes.
bool IsSafe(const std::string& p) {
    if (p.empty() || p.front() == '/' || Contains(p, "\\")) return false;
    for (size_t start = 0;;) {
        size_t slash = p.find('/', start);
        if (p.substr(start, slash == std::string::npos ? std::string::npos : slash - start) == "..") return false;
        if (slash == std::string::npos) return true;
        start = slash + 1;
    }
}

bool IsFile(const fs::path& p) {
    // With the error_code overload a path that cannot be examined counts as absent instead of
    // throwing.
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

// True when the sheet description's "sprites" list has a sprite named `entry`
// (the list the sprite library reads; names elsewhere in the file do not count).
bool SheetHasEntry(const fs::path& sheetJson, const std::string& entry) {
    // Kept for the whole run, so a sheet used by many sprites is parsed once. Later changes to the
    // file are not noticed.
    static std::map<std::string, nlohmann::json> cache;
    auto it = cache.find(sheetJson.string());
    if (it == cache.end()) {
        // An unreadable or broken sheet has no entries.
        std::ifstream in(sheetJson, std::ios::binary);
        std::stringstream text;
        if (in) text << in.rdbuf();
        std::optional<nlohmann::json> doc = ry::ParseJson(text.str(), ry::JsonComments::Refused, nullptr);
        // A failed parse is stored as a null value, so the broken sheet is not read again and
        // fails the is_object test below each time.
        it = cache.emplace(sheetJson.string(), doc ? std::move(*doc) : nlohmann::json()).first;
    }
    const nlohmann::json& doc = it->second;
    if (!doc.is_object() || !doc.contains("sprites") || !doc["sprites"].is_array()) return false;
    for (const auto& s : doc["sprites"])
        if (s.is_object() && s.contains("name") && s["name"].is_string() && s["name"].get<std::string>() == entry)
            return true;
    return false;
}

bool ArtExists(const fs::path& assets, const std::string& p) {
    // The extension is appended, not replaced, so icon.small leads to icon.small.svg.
    return IsFile(assets / "art" / (p + ".svg")) || IsFile(assets / "art" / (p + ".png"));
}

// "sheet,name" splits at the comma, as SpriteLibrary::LoadSprite does.
bool SplitSheetSprite(const std::string& p, std::string& sheet, std::string& name) {
    // Only the first comma splits: UI/flags,a,b gives sheet UI/flags and name a,b.
    size_t comma = p.find(',');
    if (comma == std::string::npos) return false;
    sheet = p.substr(0, comma);
    name = p.substr(comma + 1);
    return true;
}

bool SpriteExists(const fs::path& assets, const std::string& p) {
    std::string sheet, name;
    if (!SplitSheetSprite(p, sheet, name)) return ArtExists(assets, p);
    fs::path sheetJson = assets / "art" / (sheet + ".json");
    // A sheet sprite needs the image, the description and the named entry; the file test spares
    // parsing a description that is not there.
    return ArtExists(assets, sheet) && IsFile(sheetJson) && SheetHasEntry(sheetJson, name);
}

bool AnimationExists(const fs::path& assets, const std::string& p) {
    return IsFile(assets / "templates" / (p + ".anim.json"));
}

bool SoundExists(const fs::path& assets, const std::string& p) {
    // The prefix is matched with its capital S: Sounds/ui/click is looked up as sounds/ui/click,
    // while sounds/ui/click keeps its first folder.
    std::string rel = p.rfind("Sounds/", 0) == 0 ? p.substr(7) : p;
    for (const char* ext : {".json", ".wav", ".ogg"})
        if (IsFile(assets / "sounds" / (rel + ext))) return true;
    return false;
}

bool TemplateExists(const fs::path& assets, const std::string& p) {
    return IsFile(assets / "templates" / (p + ".json"));
}

}  // namespace

ResourceKind KindOfTemplateField(std::string_view key) {
    std::string k = Lower(key);
    // Tested before the plural is cut, which would turn it into "clip" and so into a sound. Only
    // the exact name counts: idleClips is a list of sounds.
    if (k == "clips") return ResourceKind::Animation;  // an Animator's clip file
    if (EndsWith(k, "s") && !EndsWith(k, "ss")) k.pop_back();  // "sprites", "paths"
    // Comes before the other endings so that the words ahead of "path" choose the kind, with Any
    // as the fallback.
    if (EndsWith(k, "path")) return KindOfPathName(k);
    if (EndsWith(k, "sprite")) return ResourceKind::Sprite;
    if (EndsWith(k, "clip")) return ResourceKind::Sound;
    if (EndsWith(k, "template") || EndsWith(k, "prefab")) return ResourceKind::Template;
    return ResourceKind::None;
}

ResourceKind KindOfCsvColumn(std::string_view header) {
    std::string h = Lower(header);
    // Plurals are not cut here, so a column headed spritePaths is not checked.
    return EndsWith(h, "path") ? KindOfPathName(h) : ResourceKind::None;
}

const char* KindName(ResourceKind kind) {
    switch (kind) {
        case ResourceKind::Sprite: return "sprite";
        case ResourceKind::Sound: return "sound";
        case ResourceKind::Template: return "template";
        case ResourceKind::Animation: return "animation clip file";
        case ResourceKind::Any: return "resource";
        case ResourceKind::None: break;
    }
    return "";
}

std::string CheckResource(const fs::path& assets, ResourceKind kind, const std::string& path) {
    if (path.empty()) return "";
    if (!IsSafe(path)) return "unsafe resource path '" + path + "' (must be relative, without '..' or '\\')";
    bool found = false;
    std::string lookedFor;
    switch (kind) {
        case ResourceKind::Sprite: {
            found = SpriteExists(assets, path);
            std::string sheet, name;
            if (SplitSheetSprite(path, sheet, name))
                lookedFor = "sprite '" + name + "' in sheet art/" + sheet + ".json beside art/" + sheet + ".svg or .png";
            else
                lookedFor = "art/" + path + ".svg or .png; a sheet's sprite is written \"sheet,name\"";
            break;
        }
        case ResourceKind::Sound:
            found = SoundExists(assets, path);
            lookedFor = "sounds/" + (path.rfind("Sounds/", 0) == 0 ? path.substr(7) : path) + ".json, .wav or .ogg";
            break;
        case ResourceKind::Template:
            found = TemplateExists(assets, path);
            lookedFor = "templates/" + path + ".json";
            break;
        case ResourceKind::Animation:
            found = AnimationExists(assets, path);
            lookedFor = "templates/" + path + ".anim.json";
            break;
        case ResourceKind::Any:
            // One hit in any of the places is enough. A value with a comma can still match as a
            // sheet sprite, because SpriteExists splits it.
            found = TemplateExists(assets, path) || SpriteExists(assets, path) || SoundExists(assets, path) ||
                    IsFile(assets / "data" / (path + ".csv"));
            lookedFor = "template, sprite, sound or data table of that name";
            break;
        case ResourceKind::None: return "";
    }
    if (found) return "";
    return std::string("missing ") + KindName(kind) + " '" + path + "' (no " + lookedFor + ")";
}

}  // namespace assetcheck
