/*
 * Keeps one shared list of sorting layer names and turns names into indexes and back. Lookups go
 * through EnsureLoaded, which reads the layer file with LoadFile and LoadText, while ReadNames
 * checks the parsed JSON before the list is replaced. The shared state is names_ and loaded_:
 * while loaded_ is false, names_ holds the built-in list, which is why a failed first load still
 * leaves one usable layer.
 */
#include "engine/render/sorting_layers.hpp"


#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"
#include "engine/render/render_component.hpp"
#include "engine/resources/asset_paths.hpp"
#include "engine/resources/component_registry.hpp"
#include "engine/resources/file_text.hpp"
#include "engine/resources/json_parse.hpp"

namespace ry {

namespace {

constexpr const char* kLayerFile = "data/sorting_layers.json";

std::vector<std::string> BuiltInNames() { return {"Default"}; }

// The names of a layer file, or an error naming the place and the problem.
bool ReadNames(const nlohmann::json& root, std::vector<std::string>& names, std::string& problem) {
    if (!root.is_object() || !root.contains("layers")) {
        problem = "/: expected an object with \"layers\"";
        return false;
    }
    const nlohmann::json& list = root["layers"];
    if (!list.is_array() || list.empty()) {
        problem = "/layers: expected a non-empty array of names, backmost first";
        return false;
    }
    if (list.size() > SortingLayers::kMaxCount) {
        problem = "/layers: more than " + std::to_string(SortingLayers::kMaxCount) + " layers";
        return false;
    }
    // Names are appended as they pass, so on a later error `names` is left partly filled; LoadText
    // hands in a local vector and drops it in that case.
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string where = "/layers/" + std::to_string(i);
        if (!list[i].is_string() || list[i].get_ref<const std::string&>().empty()) {
            problem = where + ": expected a layer name (a non-empty string)";
            return false;
        }
        const std::string& name = list[i].get_ref<const std::string&>();
        // Compares with the names accepted so far. If two equal names got in, IndexOf would return
        // the first and the second could not be reached by name.
        for (const std::string& earlier : names)
            if (earlier == name) {
                problem = where + ": duplicate layer name \"" + name + "\"";
                return false;
            }
        names.push_back(name);
    }
    return true;
}

}  // namespace

std::vector<std::string> SortingLayers::names_ = BuiltInNames();
bool SortingLayers::loaded_ = false;

std::optional<int> SortingLayers::IndexOf(std::string_view name) {
    EnsureLoaded();
    for (size_t i = 0; i < names_.size(); ++i)
        if (names_[i] == name) return static_cast<int>(i);
    return std::nullopt;
}

// The reference points into names_ or at a static empty string, so copy the text if it must
// outlive the next load or reset. An index is just a position in the current list: after a reload
// the same number may name another layer.
const std::string& SortingLayers::NameOf(int index) {
    EnsureLoaded();
    static const std::string kNone;
    return index >= 0 && index < Count() ? names_[static_cast<size_t>(index)] : kNone;
}

int SortingLayers::Count() {
    EnsureLoaded();
    return static_cast<int>(names_.size());
}

std::string SortingLayers::NameList() {
    EnsureLoaded();
    std::string out;
    for (const std::string& n : names_) out += (out.empty() ? "" : ", ") + n;
    return out;
}

bool SortingLayers::LoadText(std::string_view text, const std::string& source, std::string* error) {
    JsonParseError parseError;
    std::optional<nlohmann::json> root = ParseJson(text, JsonComments::Refused, &parseError);
    if (!root) {
        if (error) *error = source + ": not valid JSON: " + parseError.Text();
        return false;
    }
    std::vector<std::string> names;
    std::string problem;
    if (!ReadNames(*root, names, problem)) {
        if (error) *error = source + ": " + problem;
        return false;
    }
    // Reached once the whole text has passed, so the errors above leave the old list in place.
    // Setting loaded_ also stops a later lookup from replacing these names with those of the
    // default file.
    names_ = std::move(names);
    loaded_ = true;
    return true;
}

bool SortingLayers::LoadFile(const std::string& path, std::string* error) {
    std::optional<std::string> text = ReadFileText(path);
    if (!text) {
        if (error) *error = path + ": cannot open the sorting layer file";
        return false;
    }
    return LoadText(*text, path, error);
}

void SortingLayers::EnsureLoaded() {
    if (loaded_) return;
    loaded_ = true;  // a broken file is reported once
    auto path = FindAssetFile(kLayerFile);
    std::string error;
    if (!path)
        error = std::string(kLayerFile) + ": not found in any asset folder";
    else if (LoadFile(*path, &error))
        return;
    // names_ has not been touched on this path, and because loaded_ was false on entry it still
    // holds the built-in list.
    LogError("sorting layers: " + error + " (using the single layer Default)");
}

// Clearing loaded_ along with the names makes the next lookup read the layer file again.
void SortingLayers::ResetToBuiltIn() {
    names_ = BuiltInNames();
    loaded_ = false;
}

// With an unknown name the renderer keeps the layer it already had.
void ReadSortingLayer(FieldReader& f, RenderComponent& renderer) {
    const std::string name = f.String("sortingLayer");
    if (auto layer = SortingLayers::IndexOf(name))
        renderer.SetSortingLayer(*layer);
    else
        f.Error("sortingLayer", "unknown sorting layer \"" + name + "\" (" + SortingLayers::NameList() + ")");
}

}  // namespace ry
