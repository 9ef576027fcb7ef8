/*
 * Keeps the 32 layer names and a collision matrix with one 32-bit row per layer in static tables,
 * and fills them from layer JSON. A lookup by name calls EnsureLoaded, which on first use finds
 * the layer file and sends it through LoadFile to LoadText. LoadText builds new tables in a
 * LayerFileReader and copies them over the static ones only once the whole text is accepted. If
 * the file cannot be used, UseBuiltInTable fills the tables instead.
 */
#include "engine/physics/layers.hpp"


#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"
#include "engine/resources/asset_paths.hpp"
#include "engine/resources/file_text.hpp"
#include "engine/resources/json_parse.hpp"

namespace ry {

namespace {

constexpr const char* kLayerFile = "data/physics_layers.json";
constexpr const char* kBuiltInSource = "the built-in layer table";

// A function-local static is constructed on first use, so the text exists even if another file's
// static initialiser asks for it early.
std::string& BuiltInText() {
    static std::string text;
    return text;
}

std::array<std::string, Layers::kCount> BuiltInNames() {
    std::array<std::string, Layers::kCount> n{};
    n[0] = "Default";
    return n;
}

std::array<uint32_t, Layers::kCount> AllCollide() {
    std::array<uint32_t, Layers::kCount> m{};
    m.fill(Layers::kAllLayers);
    return m;
}

// Writes the pair into both rows, which keeps the matrix symmetric: clearing (0, 3) drops bit 3
// from row 0 and bit 0 from row 3. Indices are not checked here, so callers must pass 0 to 31.
void SetPair(std::array<uint32_t, Layers::kCount>& m, int a, int b, bool on) {
    if (on) {
        m[a] |= 1u << b;
        m[b] |= 1u << a;
    } else {
        m[a] &= ~(1u << b);
        m[b] &= ~(1u << a);
    }
}

// Reads one layer file into names and matrix; throws a message on any problem.
struct LayerFileReader {
    const std::string& source;
    std::array<std::string, Layers::kCount> names{};
    std::array<uint32_t, Layers::kCount> matrix{};

    [[noreturn]] void Fail(const std::string& where, const std::string& problem) const {
        throw std::runtime_error(source + ": " + where + ": " + problem);
    }

    // Searches the names read from this same text, not Layers::names_, so ReadNames must have run
    // first. Unused slots are empty, so an empty name is refused as unknown.
    int Layer(const nlohmann::json& v, const std::string& where) const {
        if (!v.is_string()) Fail(where, "expected a layer name (string)");
        const std::string& name = v.get_ref<const std::string&>();
        for (int i = 0; i < Layers::kCount; ++i)
            if (!names[i].empty() && names[i] == name) return i;
        Fail(where, "unknown layer \"" + name + "\"");
    }

    std::vector<int> LayerList(const nlohmann::json& v, const std::string& where) const {
        if (!v.is_array()) Fail(where, "expected an array of layer names");
        std::vector<int> out;
        for (size_t i = 0; i < v.size(); ++i) out.push_back(Layer(v[i], where + "/" + std::to_string(i)));
        return out;
    }

    void ReadNames(const nlohmann::json& root) {
        if (!root.contains("layers")) Fail("/", "missing \"layers\"");
        const auto& list = root["layers"];
        if (!list.is_array()) Fail("/layers", "expected an array of up to 32 names");
        if (list.size() > Layers::kCount) Fail("/layers", "more than 32 layers");
        for (size_t i = 0; i < list.size(); ++i) {
            const std::string where = "/layers/" + std::to_string(i);
            if (!list[i].is_string()) Fail(where, "expected a name (string, \"\" for unused)");
            std::string name = list[i].get<std::string>();
            // Empty names skip this loop, so several slots may be left unused.
            for (size_t j = 0; j < i && !name.empty(); ++j)
                if (names[j] == name) Fail(where, "duplicate layer name \"" + name + "\"");
            names[i] = std::move(name);
        }
        if (names[0].empty()) Fail("/layers/0", "layer 0 needs a name");
    }

    // Applies the rules in a fixed order, whatever their order in the file, and a later rule
    // overrides an earlier one for the same pair. With no matrix given, all 32 layers collide,
    // unnamed ones included.
    void ReadMatrix(const nlohmann::json& root) {
        matrix = AllCollide();
        if (!root.contains("matrix")) return;
        const auto& m = root["matrix"];
        if (!m.is_object()) Fail("/matrix", "expected an object");
        static const char* kKnown[] = {"default", "ignorePairs", "noSelfCollision", "collidesOnlyWith",
                                       "collidesWithNothing"};
        for (auto it = m.begin(); it != m.end(); ++it) {
            bool known = false;
            for (const char* k : kKnown) known = known || it.key() == k;
            if (!known) Fail("/matrix/" + it.key(), "unknown rule");
        }
        if (m.contains("default")) {
            if (!m["default"].is_boolean()) Fail("/matrix/default", "expected true or false");
            if (!m["default"].get<bool>()) matrix.fill(0);
        }
        if (m.contains("ignorePairs")) {
            const auto& pairs = m["ignorePairs"];
            if (!pairs.is_array()) Fail("/matrix/ignorePairs", "expected an array of [layer, layer] pairs");
            for (size_t i = 0; i < pairs.size(); ++i) {
                const std::string where = "/matrix/ignorePairs/" + std::to_string(i);
                if (!pairs[i].is_array() || pairs[i].size() != 2) Fail(where, "expected [layer, layer]");
                SetPair(matrix, Layer(pairs[i][0], where + "/0"), Layer(pairs[i][1], where + "/1"), false);
            }
        }
        // Passing the same layer twice clears only its own diagonal bit; its pairs with other
        // layers stay.
        if (m.contains("noSelfCollision"))
            for (int l : LayerList(m["noSelfCollision"], "/matrix/noSelfCollision")) SetPair(matrix, l, l, false);
        if (m.contains("collidesOnlyWith")) {
            const auto& only = m["collidesOnlyWith"];
            if (!only.is_object()) Fail("/matrix/collidesOnlyWith", "expected {layer: [layers]}");
            for (auto it = only.begin(); it != only.end(); ++it) {
                const std::string where = "/matrix/collidesOnlyWith/" + it.key();
                int l = Layer(nlohmann::json(it.key()), where);
                // Clears the layer's row and column, itself included, before the listed pairs are
                // restored. Entries run in key order, so a later one can undo an earlier one: with
                // {"A": ["B"], "B": ["C"]}, B's turn clears the A-B pair and A ends up colliding
                // with nothing.
                for (int o = 0; o < Layers::kCount; ++o) SetPair(matrix, l, o, false);
                for (int o : LayerList(it.value(), where)) SetPair(matrix, l, o, true);
            }
        }
        // Runs last, so it also removes pairs that collidesOnlyWith has just restored.
        if (m.contains("collidesWithNothing"))
            for (int l : LayerList(m["collidesWithNothing"], "/matrix/collidesWithNothing"))
                for (int o = 0; o < Layers::kCount; ++o) SetPair(matrix, l, o, false);
    }
};

}  // namespace

std::array<std::string, Layers::kCount> Layers::names_ = BuiltInNames();
std::array<uint32_t, Layers::kCount> Layers::matrix_ = AllCollide();
uint32_t Layers::version_ = 1;
bool Layers::loaded_ = false;
bool Layers::fileFailed_ = false;

int Layers::NameToLayer(std::string_view name) {
    EnsureLoaded();
    if (name.empty()) return -1;
    for (int i = 0; i < kCount; ++i)
        if (names_[i] == name) return i;
    return -1;
}

const std::string& Layers::LayerToName(int layer) {
    EnsureLoaded();
    static const std::string kNone;
    return layer >= 0 && layer < kCount ? names_[layer] : kNone;
}

// Names in slots 0 and 3 give 1 | 8 = 9. An empty list gives 0 without triggering a load.
uint32_t Layers::Mask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    for (auto n : names)
        if (int l = NameToLayer(n); l >= 0) mask |= 1u << l;
    return mask;
}

// Loads by itself because Mask with an empty list would not. With names in slots 0 to 2 and slot 1
// excluded, 0b111 & ~0b010 leaves 0b101.
uint32_t Layers::MaskAllNamedExcept(std::initializer_list<std::string_view> names) {
    EnsureLoaded();
    uint32_t mask = 0;
    for (int i = 0; i < kCount; ++i)
        if (!names_[i].empty()) mask |= 1u << i;
    return mask & ~Mask(names);
}

// An unchanged pair returns before the version goes up, which spares a needless refilter. The
// layer file is not loaded here, so a change made before the first load is overwritten by it.
void Layers::SetCollide(int a, int b, bool collide) {
    if (a < 0 || b < 0 || a >= kCount || b >= kCount) return;
    if (Collide(a, b) == collide) return;
    SetPair(matrix_, a, b, collide);
    ++version_;
}

bool Layers::LoadText(std::string_view text, const std::string& source, std::string* error) {
    JsonParseError parseError;
    std::optional<nlohmann::json> root = ParseJson(text, JsonComments::Refused, &parseError);
    if (!root) {
        if (error) *error = source + ": not valid JSON: " + parseError.Text();
        return false;
    }
    LayerFileReader reader{source};
    try {
        if (!root->is_object()) reader.Fail("/", "expected a JSON object");
        reader.ReadNames(*root);
        reader.ReadMatrix(*root);
    } catch (const nlohmann::json::exception& e) {
        // The reader checks every type it reads; this keeps a slip from aborting the game.
        if (error) *error = source + ": " + JsonExceptionText(e);
        return false;
    } catch (const std::runtime_error& e) {
        if (error) *error = e.what();
        return false;
    }
    // Reached only when both reads succeeded, so a failure above leaves the old tables and flags
    // in place. Setting loaded_ also stops EnsureLoaded from replacing tables that were loaded
    // directly.
    names_ = reader.names;
    matrix_ = reader.matrix;
    ++version_;
    loaded_ = true;
    fileFailed_ = false;
    return true;
}

bool Layers::LoadFile(const std::string& path, std::string* error) {
    std::optional<std::string> text = ReadFileText(path);
    if (!text) {
        if (error) *error = path + ": cannot open the layer file";
        return false;
    }
    return LoadText(*text, path, error);
}

void Layers::EnsureLoaded() {
    if (loaded_) return;
    loaded_ = true;  // report a broken file once, not at every world
    auto path = FindAssetFile(kLayerFile);
    std::string error;
    if (!path)
        error = std::string(kLayerFile) + ": not found in any asset folder";
    else if (LoadFile(*path, &error))
        return;
    fileFailed_ = true;
    LogError("physics layers: " + error + " (using " +
             (BuiltInText().empty() ? std::string("a single Default layer") : kBuiltInSource) + ")");
    UseBuiltInTable();
}

// Stores the text in any case, but applies it now only if the file has already failed; otherwise
// it waits until EnsureLoaded needs it.
void Layers::SetBuiltInTable(std::string jsonText) {
    BuiltInText() = std::move(jsonText);
    if (!UsingBuiltInTable()) return;
    if (!BuiltInText().empty()) LogInfo(std::string("physics layers: using ") + kBuiltInSource + " from now on");
    UseBuiltInTable();
}

// If the stored text is itself refused, the tables stay as they were. fileFailed_ has to be set at
// the end, because a successful LoadText clears it and UsingBuiltInTable would then return false.
void Layers::UseBuiltInTable() {
    std::string error;
    if (BuiltInText().empty()) {
        names_ = BuiltInNames();
        matrix_ = AllCollide();
        ++version_;
    } else if (!LoadText(BuiltInText(), kBuiltInSource, &error)) {
        LogError("physics layers: " + error);
    }
    fileFailed_ = true;  // still standing in for the file
}

// The version goes up rather than back to 1, so code comparing it sees the change. The stored
// built-in text is kept.
void Layers::ResetToBuiltIn() {
    names_ = BuiltInNames();
    matrix_ = AllCollide();
    ++version_;
    loaded_ = false;
    fileFailed_ = false;
}

}  // namespace ry
