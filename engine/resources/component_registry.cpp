/*
 * Checked reading of a component's JSON fields, and the table that maps type names to factories.
 * Each getter fetches its value through Use, which notes the key as read, then converts it or adds
 * a message to errors_ and falls back to a default. A bad field therefore never stops a factory,
 * and one run gathers the problems of the whole component. The notes in used_ make UnusedKeys
 * meaningful only after the factory has finished reading.
 */
#include "engine/resources/component_registry.hpp"

#include <nlohmann/json.hpp>

#include "engine/resources/json_text.hpp"

namespace ry {

// The reader keeps a reference to `fields`, not a copy, so the parsed document must outlive it.
FieldReader::FieldReader(const nlohmann::json& fields, std::string file, std::string jsonPath)
    : fields_(fields), file_(std::move(file)), jsonPath_(std::move(jsonPath)) {}

// Asking does not count as reading: a key that is only tested here still turns up in UnusedKeys.
bool FieldReader::Has(std::string_view key) const {
    return fields_.is_object() && fields_.contains(key);
}

// A field holding JSON null is present, so it yields a pointer and not nullptr; the typed getters
// then report it as mistyped. The pointer leads into the document itself.
const nlohmann::json* FieldReader::Use(std::string_view key) {
    if (!fields_.is_object()) return nullptr;
    auto it = fields_.find(key);
    if (it == fields_.end()) return nullptr;
    used_.emplace(key);
    return &*it;
}

const nlohmann::json* FieldReader::Raw(std::string_view key) const {
    // Raw access is how structured fields are read, so it counts as reading.
    return const_cast<FieldReader*>(this)->Use(key);
}

// An empty key blames the component as a whole. With jsonPath_ "/objects/0/components/1" and key
// "a/b", the place reads "/objects/0/components/1/a~1b".
void FieldReader::Error(std::string_view key, std::string_view problem) {
    std::string where = jsonPath_;
    if (!key.empty()) where += "/" + JsonPointerToken(key);
    errors_.push_back(file_ + ": " + where + ": " + std::string(problem));
}

// The key must be present, because the result of find is dereferenced unchecked; callers get here
// only after Use has returned a value.
void FieldReader::Mistyped(std::string_view key, std::string_view expected) {
    Error(key, "expected " + std::string(expected) + ", got " + DescribeJson(*fields_.find(key)));
}

float FieldReader::Float(std::string_view key, float def) {
    const nlohmann::json* v = Use(key);
    if (!v) return def;
    if (!v->is_number()) {
        Mistyped(key, "a number");
        return def;
    }
    float f = def;
    // 1e39 is a proper JSON number that a double holds but a float cannot, so it gets a range
    // message instead of a type message.
    if (!ReadFloat(*v, f)) {
        Error(key, "number out of range");
        return def;
    }
    return f;
}

int FieldReader::Int(std::string_view key, int def) {
    const nlohmann::json* v = Use(key);
    if (!v) return def;
    // True for signed and unsigned storage alike, but not for 3.0, which the parser stores as a
    // float.
    if (!v->is_number_integer()) {
        Mistyped(key, "a whole number");
        return def;
    }
    // Unsigned values are compared as uint64_t: 18446744073709551615 read as int64_t would become
    // -1 and pass the range test.
    if (v->is_number_unsigned() ? v->get<uint64_t>() > static_cast<uint64_t>(INT32_MAX)
                                : (v->get<int64_t>() < INT32_MIN || v->get<int64_t>() > INT32_MAX)) {
        Error(key, "whole number out of range");
        return def;
    }
    return static_cast<int>(v->get<int64_t>());
}

bool FieldReader::Bool(std::string_view key, bool def) {
    const nlohmann::json* v = Use(key);
    if (!v) return def;
    if (!v->is_boolean()) {
        Mistyped(key, "true or false");
        return def;
    }
    return v->get<bool>();
}

std::string FieldReader::String(std::string_view key, std::string_view def) {
    const nlohmann::json* v = Use(key);
    if (!v) return std::string(def);
    if (!v->is_string()) {
        Mistyped(key, "a string");
        return std::string(def);
    }
    return v->get<std::string>();
}

Vec2 FieldReader::Vector(std::string_view key, Vec2 def) {
    const nlohmann::json* v = Use(key);
    if (!v) return def;
    Vec2 out;
    // A wrong type, a wrong length and a component too large for a float all end in this one
    // message.
    if (!ReadVec2(*v, out)) {
        Mistyped(key, "[x, y]");
        return def;
    }
    return out;
}

Color FieldReader::Colour(std::string_view key, Color def) {
    const nlohmann::json* v = Use(key);
    if (!v) return def;
    Color out;
    if (!ReadColour(*v, out)) {
        Mistyped(key, "[r, g, b] or [r, g, b, a] in 0..1, or \"#rrggbb\" / \"#rrggbbaa\"");
        return def;
    }
    return out;
}

// An empty result can mean an absent field, an empty array or a refused one; only errors_ tells
// them apart.
std::vector<float> FieldReader::Floats(std::string_view key) {
    std::vector<float> out;
    const nlohmann::json* v = Use(key);
    if (!v) return out;
    if (!v->is_array()) {
        Mistyped(key, "an array of numbers");
        return out;
    }
    for (size_t i = 0; i < v->size(); ++i) {
        float f = 0;
        if (!ReadFloat((*v)[i], f)) {
            Error(key, "item " + std::to_string(i) + ": expected a number that fits a float, got " +
                           DescribeJson((*v)[i]));
            // One bad item drops the whole list, so [1, "x", 3] gives an error for item 1 and no
            // values, not a shortened list with shifted positions.
            return {};
        }
        out.push_back(f);
    }
    return out;
}

std::vector<std::string> FieldReader::Strings(std::string_view key) {
    std::vector<std::string> out;
    const nlohmann::json* v = Use(key);
    if (!v) return out;
    if (!v->is_array()) {
        Mistyped(key, "an array of strings");
        return out;
    }
    for (size_t i = 0; i < v->size(); ++i) {
        if (!(*v)[i].is_string()) {
            Error(key, "item " + std::to_string(i) + ": expected a string, got " +
                           DescribeJson((*v)[i]));
            return {};
        }
        out.push_back((*v)[i].get<std::string>());
    }
    return out;
}

float FieldReader::RequireFloat(std::string_view key) {
    // Absence is caught first because Float would quietly return its default; a present field of
    // the wrong type is left for Float to report, so there is one error either way.
    if (!Has(key)) {
        Error(key, "missing required number");
        return 0.0f;
    }
    return Float(key);
}

std::string FieldReader::RequireString(std::string_view key) {
    if (!Has(key)) {
        Error(key, "missing required string");
        return {};
    }
    return String(key);
}

// The result is separate from `out` because "" is a valid path, the root. Ref adds a fixup only on
// true, so null or an absent key leaves the reference as it was.
bool FieldReader::ReadPath(std::string_view key, std::string& out) {
    const nlohmann::json* v = Use(key);
    if (!v || v->is_null()) return false;  // no reference: the field stays null
    if (!v->is_string()) {
        Mistyped(key, "an object path string (\"\" for the root, \"arm/hand\")");
        return false;
    }
    out = v->get<std::string>();
    return true;
}

std::vector<std::string> FieldReader::UnusedKeys() const {
    std::vector<std::string> out;
    if (!fields_.is_object()) return out;
    for (auto it = fields_.begin(); it != fields_.end(); ++it)
        if (!used_.contains(it.key())) out.push_back(it.key());
    return out;
}

// --- registry ---------------------------------------------------------------------

ComponentRegistry& ComponentRegistry::Get() {
    // Built at the first call, so registration works however early it runs.
    static ComponentRegistry registry;
    return registry;
}

void ComponentRegistry::Register(std::string typeName, Factory factory) {
    // Registering again replaces the factory, so registration functions may run twice.
    factories_[std::move(typeName)] = std::move(factory);
}

// The map's transparent comparison finds a string_view without building a string. The pointer
// survives later registrations, since map nodes do not move; registering the same name changes the
// factory it points to.
const ComponentRegistry::Factory* ComponentRegistry::Find(std::string_view typeName) const {
    auto it = factories_.find(typeName);
    return it == factories_.end() ? nullptr : &it->second;
}

std::vector<std::string> ComponentRegistry::TypeNames() const {
    std::vector<std::string> out;
    out.reserve(factories_.size());
    for (auto& [name, f] : factories_) out.push_back(name);
    return out;
}

}  // namespace ry
