/*
 * Finds resource files by relative path under an ordered list of root directories. The list is
 * built on first use from the environment or build-time defaults, and SetAssetRoots can replace
 * it. Earlier roots win over later ones.
 */
#include "engine/resources/asset_paths.hpp"

#include <cstdlib>
#include <filesystem>

namespace ry {
namespace {
std::vector<std::string>& Roots() {
    static std::vector<std::string> roots = [] {
        std::vector<std::string> r;
        if (const char* env = std::getenv("RAGYARD_ASSETS"); env && *env) {
            std::string_view s(env);
            while (!s.empty()) {
                // Empty entries are skipped: "/a::/b" gives "/a" and "/b", and a value of only
                // colons falls through to the defaults.
                size_t colon = s.find(':');
                if (colon != 0) r.emplace_back(s.substr(0, colon));
                if (colon == std::string_view::npos) break;
                s.remove_prefix(colon + 1);
            }
        }
        if (r.empty()) {
            r.emplace_back(RAGYARD_ASSET_BUILD_DIR);
            r.emplace_back(RAGYARD_ASSET_SOURCE_DIR);
        }
        return r;
    }();
    return roots;
}
}  // namespace

const std::vector<std::string>& AssetRoots() { return Roots(); }
void SetAssetRoots(std::vector<std::string> roots) { Roots() = std::move(roots); }

bool IsSafeResourcePath(std::string_view path) {
    if (path.empty() || path.front() == '/') return false;
    if (path.find('\\') != std::string_view::npos) return false;
    if (path.find('\0') != std::string_view::npos) return false;
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string_view part = path.substr(start, slash == std::string_view::npos ? path.npos : slash - start);
        // Compares whole components: "a/../b" is rejected at its second part, while "a..b" passes.
        if (part == "..") return false;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return true;
}

std::optional<std::string> FindAssetFile(std::string_view relative) {
    if (!IsSafeResourcePath(relative)) return std::nullopt;
    std::error_code ec;
    for (const auto& root : Roots()) {
        std::filesystem::path p = std::filesystem::path(root) / std::string(relative);
        // With the error_code overload a failed lookup returns false instead of throwing, so the
        // search moves on to the next root.
        if (std::filesystem::is_regular_file(p, ec)) return p.string();
    }
    return std::nullopt;
}

}  // namespace ry
