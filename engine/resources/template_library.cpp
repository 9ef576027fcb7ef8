/*
 * Finds template files by resource path, parses them, tries them out and keeps the result.
 * LoadTemplate looks in the cache first; on a miss LoadTemplateUncached turns the path into a file
 * and its text, and LoadTemplateText parses that and runs a trial build. A template with any error
 * is dropped as a whole.
 */
#include "engine/resources/template_library.hpp"

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/resources/asset_paths.hpp"
#include "engine/resources/file_text.hpp"
#include "engine/resources/template_builder.hpp"

namespace ry {
namespace {

// A null entry records a template that was refused. The transparent std::less<> allows a lookup by
// string_view without building a string.
std::map<std::string, std::unique_ptr<Template>, std::less<>>& Cache() {
    static std::map<std::string, std::unique_ptr<Template>, std::less<>> cache;
    return cache;
}

// Builds the template once, inactive, in a throw-away scene, to collect the
// errors only the component factories can see.
void Validate(const Template& t, std::vector<std::string>& errors) {
    Scene* running = Scene::Current();
    {
        // The inner block destroys the scratch scene before the running one is made current again,
        // so nothing its destructor does can undo that.
        Scene scratch;
        BuildTemplateTree(t, scratch, nullptr, errors);
    }
    Scene::SetCurrent(running);
}

}  // namespace

TemplateLoadResult LoadTemplateText(std::string_view text, std::string file, std::string resourcePath) {
    TemplateLoadResult r;
    r.value = Template::Parse(text, std::move(file), std::move(resourcePath), r.errors);
    if (!r.value) return r;
    Validate(*r.value, r.errors);
    // Errors from parsing and from the trial build count alike: one unknown field is enough to
    // refuse the template.
    if (!r.errors.empty()) r.value.reset();
    return r;
}

TemplateLoadResult LoadTemplateUncached(std::string_view resourcePath) {
    TemplateLoadResult r;
    // Checked before the path becomes part of a file name.
    if (!IsSafeResourcePath(resourcePath)) {
        r.errors.push_back("template \"" + std::string(resourcePath) + "\": not a valid resource path");
        return r;
    }
    const std::string relative = "templates/" + std::string(resourcePath) + ".json";
    std::optional<std::string> file = FindAssetFile(relative);
    if (!file) {
        r.errors.push_back("template \"" + std::string(resourcePath) + "\": no file " + relative +
                           " in the asset folders");
        return r;
    }
    std::optional<std::string> text = ReadFileText(*file);
    if (!text) {
        r.errors.push_back(*file + ": cannot read the file");
        return r;
    }
    return LoadTemplateText(*text, *file, std::string(resourcePath));
}

const Template* LoadTemplate(std::string_view resourcePath) {
    auto& cache = Cache();
    if (auto it = cache.find(resourcePath); it != cache.end()) return it->second.get();
    TemplateLoadResult r = LoadTemplateUncached(resourcePath);
    if (!r.value) {
        std::string message = "template \"" + std::string(resourcePath) + "\" could not be loaded:";
        for (const std::string& e : r.errors) message += "\n  " + e;
        LogError(message);
    }
    // Taken before the move below; the template itself stays where it is when its owner changes.
    const Template* t = r.value.get();
    // A failure is stored as null, so later calls return at once without reading the file or
    // logging again.
    cache.emplace(std::string(resourcePath), std::move(r.value));
    return t;
}

// Pointers handed out by LoadTemplate dangle after this.
void ClearTemplateCache() { Cache().clear(); }

namespace {
// Animation clips ("door.anim.json") live beside the templates that use them
// but are not templates themselves.
bool IsTemplateFileName(const std::string& name) { return name.ends_with(".json") && !name.ends_with(".anim.json"); }
}  // namespace

std::vector<std::string> ListTemplatePaths() {
    // The set gives the sorted order and merges paths found under several roots.
    std::set<std::string> paths;
    std::error_code ec;
    for (const std::string& root : AssetRoots()) {
        // The error_code overloads keep a folder that cannot be read from throwing; a failed step
        // ends this root's walk and the next root is still listed.
        const std::filesystem::path dir = std::filesystem::path(root) / "templates";
        if (!std::filesystem::is_directory(dir, ec)) continue;
        for (auto it = std::filesystem::recursive_directory_iterator(dir, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
            if (!it->is_regular_file(ec) || !IsTemplateFileName(it->path().filename().string())) continue;
            std::filesystem::path rel = std::filesystem::relative(it->path(), dir, ec);
            // Strips ".json", so "Bullets/bulletPistol.json" is listed as "Bullets/bulletPistol".
            rel.replace_extension();
            paths.insert(rel.generic_string());
        }
    }
    return {paths.begin(), paths.end()};
}

}  // namespace ry
