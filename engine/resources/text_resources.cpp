/*
 * Maps a resource path to a file under data/ and serves its text from a cache. On a miss LoadText
 * asks FindTextFile for the file and ReadText for its contents, then stores the outcome, even the
 * empty text left by a failure, so that path is not tried again until ClearTextCache.
 */
#include "engine/resources/text_resources.hpp"

#include <array>
#include <map>

#include "engine/core/log.hpp"
#include "engine/resources/asset_paths.hpp"
#include "engine/resources/file_text.hpp"

namespace ry {
namespace {

constexpr std::array<std::string_view, 3> kTextExtensions = {".csv", ".txt", ".json"};

// Map nodes do not move, so references returned by LoadText survive later loads, but not
// ClearTextCache.
std::map<std::string, std::string, std::less<>>& Cache() {
    static std::map<std::string, std::string, std::less<>> cache;
    return cache;
}

bool HasTextExtension(std::string_view path) {
    for (auto ext : kTextExtensions)
        if (path.ends_with(ext)) return true;
    return false;
}

std::optional<std::string> ReadText(const std::string& file) {
    std::optional<std::string> read = ReadFileText(file);
    if (!read) return std::nullopt;
    std::string text = std::move(*read);
    // Left in place, the mark would become part of the first word a parser reads.
    if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
    return text;
}

}  // namespace

std::optional<std::string> FindTextFile(std::string_view resourcePath) {
    const std::string base = "data/" + std::string(resourcePath);
    // "a.json" is looked up only under that name, never as "a.json.csv".
    if (HasTextExtension(resourcePath)) return FindAssetFile(base);
    for (auto ext : kTextExtensions)
        if (auto file = FindAssetFile(base + std::string(ext))) return file;
    return std::nullopt;
}

const std::string& LoadText(std::string_view resourcePath) {
    auto& cache = Cache();
    if (auto it = cache.find(resourcePath); it != cache.end()) return it->second;
    std::string text;
    if (std::optional<std::string> file = FindTextFile(resourcePath)) {
        if (auto read = ReadText(*file))
            text = std::move(*read);
        else
            LogError(*file + ": cannot read the file; text \"" + std::string(resourcePath) + "\" reads as empty");
    } else {
        LogWarning("no text resource \"" + std::string(resourcePath) +
                   "\" (looked for data/" + std::string(resourcePath) + ".csv/.txt/.json); it reads as empty");
    }
    // Returns the string inside the map, not the local one, which was moved from.
    return cache.emplace(std::string(resourcePath), std::move(text)).first->second;
}

void ClearTextCache() { Cache().clear(); }

}  // namespace ry
