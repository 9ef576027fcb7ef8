/*
 * Turns template text into a tree of objects that Template owns together with its JSON document.
 * Parse stores the document first, then a recursive reader walks it, filling each object and
 * appending a message with a JSON path for each problem it finds. Reading goes on after an error,
 * and the caller gets a tree only if no message was added. Components are not interpreted here:
 * they keep pointers into the stored document, so they are valid only as long as the Template
 * lives.
 */
#include "engine/resources/template.hpp"

#include <array>
#include <functional>

#include <nlohmann/json.hpp>

#include "engine/resources/json_parse.hpp"
#include "engine/resources/json_text.hpp"
#include "engine/resources/layer_names.hpp"

namespace ry {
namespace {

// Has to stay in step with the readers below: a key they handle but this list lacks is reported as
// unknown. "comment" is accepted here and its value is ignored.
constexpr std::array<std::string_view, 10> kObjectKeys = {
    "name", "position", "rotation", "scale", "tag", "layer", "active", "components", "children", "comment"};

// Reads one object of the tree and its subtree, collecting every problem rather
// than stopping at the first, so an author fixes a file in one pass.
class TreeParser {
public:
    // Both arguments are held by reference and must outlive the parser.
    TreeParser(const std::string& file, std::vector<std::string>& errors) : file_(file), errors_(errors) {}

    void ReadObject(const nlohmann::json& j, const std::string& path, TemplateObject& out,
                    std::string_view defaultName) {
        out.jsonPath = path;
        if (!j.is_object()) {
            Error(path, "expected an object, got " + DescribeJson(j));
            return;
        }
        CheckKeys(j, path);
        ReadName(j, path, out, defaultName);
        // A missing key leaves the member at its default from TemplateObject, here and in the
        // other optional fields.
        Field(j, path, "position", [&](const nlohmann::json& v) { return ReadVec2(v, out.position); },
              "[x, y]");
        Field(j, path, "scale", [&](const nlohmann::json& v) { return ReadVec2(v, out.scale); }, "[x, y]");
        Field(j, path, "rotation",
              [&](const nlohmann::json& v) {
                  return ReadFloat(v, out.rotation);
              },
              "a number of degrees");
        Field(j, path, "tag",
              [&](const nlohmann::json& v) {
                  // The type test must come first, since get_ref throws when the value is not a
                  // string.
                  if (!v.is_string() || v.get_ref<const std::string&>().empty()) return false;
                  out.tag = v.get<std::string>();
                  return true;
              },
              "a non-empty string");
        Field(j, path, "active",
              [&](const nlohmann::json& v) {
                  if (!v.is_boolean()) return false;
                  out.active = v.get<bool>();
                  return true;
              },
              "true or false");
        ReadLayer(j, path, out);
        ReadComponents(j, path, out);
        ReadChildren(j, path, out);
    }

private:
    void Error(const std::string& path, const std::string& problem) {
        // The root's path is empty and is shown as "/", while a child's problem reads like "file:
        // /children/0/name: ...".
        errors_.push_back(file_ + ": " + (path.empty() ? "/" : path) + ": " + problem);
    }

    void CheckKeys(const nlohmann::json& j, const std::string& path) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            bool known = false;
            for (auto k : kObjectKeys) known = known || it.key() == k;
            if (!known)
                Error(path + "/" + JsonPointerToken(it.key()),
                      "unknown key (an object has name, position, rotation, scale, tag, layer, "
                      "active, components, children)");
        }
    }

    void Field(const nlohmann::json& j, const std::string& path, const char* key,
               const std::function<bool(const nlohmann::json&)>& read, const char* expected) {
        auto it = j.find(key);
        if (it == j.end()) return;
        // `read` both checks and stores: it returns false for a value it refuses, and the message
        // is built here from `expected`.
        if (!read(*it))
            Error(path + "/" + key, std::string("expected ") + expected + ", got " + DescribeJson(*it));
    }

    void ReadName(const nlohmann::json& j, const std::string& path, TemplateObject& out,
                  std::string_view defaultName) {
        auto it = j.find("name");
        if (it == j.end()) {
            // Only the root is given a default name; ReadChildren passes an empty one, which makes
            // a missing name an error for children.
            if (defaultName.empty())
                Error(path, "missing \"name\" (every child object needs one; references use names)");
            out.name = defaultName;
            return;
        }
        if (!it->is_string() || it->get_ref<const std::string&>().empty()) {
            Error(path + "/name", "expected a non-empty string, got " + DescribeJson(*it));
            return;
        }
        out.name = it->get<std::string>();
        // Only explicit names need this test: the root's default is what follows the last slash of
        // the resource path, so it has none.
        if (out.name.find('/') != std::string::npos)
            Error(path + "/name", "a name cannot contain '/' (it separates names in object paths)");
    }

    void ReadLayer(const nlohmann::json& j, const std::string& path, TemplateObject& out) {
        auto it = j.find("layer");
        if (it == j.end()) return;
        // True only for numbers written as integers: 3 is accepted, while 3.0 is stored as
        // floating point and ends in the last branch as an error.
        if (it->is_number_integer()) {
            int64_t n = it->get<int64_t>();
            if (n < 0 || n > 31) {
                Error(path + "/layer", "layer number " + std::to_string(n) + " is outside 0..31");
                return;
            }
            out.layer = static_cast<int>(n);
        } else if (it->is_string()) {
            // Names are resolved during parsing, so the physics names must be installed before a
            // template that uses them is parsed.
            std::optional<int> layer = ResolveLayerName(it->get_ref<const std::string&>());
            if (!layer) {
                Error(path + "/layer", "unknown layer name " + it->dump());
                return;
            }
            out.layer = *layer;
        } else {
            Error(path + "/layer", "expected a layer name or a number 0..31, got " + DescribeJson(*it));
        }
    }

    void ReadComponents(const nlohmann::json& j, const std::string& path, TemplateObject& out) {
        auto it = j.find("components");
        if (it == j.end()) return;
        const std::string listPath = path + "/components";
        if (!it->is_array()) {
            Error(listPath, "expected an array of components, got " + DescribeJson(*it));
            return;
        }
        for (size_t i = 0; i < it->size(); ++i) {
            const nlohmann::json& c = (*it)[i];
            // The index is the position in the file, so it stays right for later entries even when
            // a bad one before them was skipped.
            const std::string cPath = listPath + "/" + std::to_string(i);
            if (!c.is_object()) {
                Error(cPath, "expected a component object, got " + DescribeJson(c));
                continue;
            }
            auto type = c.find("type");
            if (type == c.end()) {
                Error(cPath, "missing \"type\" (the component type name)");
                continue;
            }
            if (!type->is_string() || type->get_ref<const std::string&>().empty()) {
                Error(cPath + "/type", "expected a component type name, got " + DescribeJson(*type));
                continue;
            }
            // Stores the address of the element inside the document, not a copy. `c` must
            // therefore remain a reference, and the document must not be changed or moved
            // afterwards.
            out.components.push_back({type->get<std::string>(), &c, cPath});
        }
    }

    void ReadChildren(const nlohmann::json& j, const std::string& path, TemplateObject& out) {
        auto it = j.find("children");
        if (it == j.end()) return;
        const std::string listPath = path + "/children";
        if (!it->is_array()) {
            Error(listPath, "expected an array of objects, got " + DescribeJson(*it));
            return;
        }
        // Sized once before the loop, so the reference handed to each recursive call stays valid;
        // growing the vector while reading could move the objects.
        out.children.resize(it->size());
        for (size_t i = 0; i < it->size(); ++i)
            ReadObject((*it)[i], listPath + "/" + std::to_string(i), out.children[i], {});
    }

    const std::string& file_;
    std::vector<std::string>& errors_;
};

int CountObjects(const TemplateObject& o) {
    // Counts the object itself plus its subtrees: a root with two children, one of which has a
    // child of its own, gives 1 + 2 + 1 = 4.
    int n = 1;
    for (auto& c : o.children) n += CountObjects(c);
    return n;
}

}  // namespace

// Defined here because the header only forward-declares the JSON type, and destroying document_
// needs the complete one.
Template::~Template() = default;

int Template::objectCount() const { return CountObjects(root_); }

std::string_view ResourceBaseName(std::string_view resourcePath) {
    size_t slash = resourcePath.rfind('/');
    return slash == std::string_view::npos ? resourcePath : resourcePath.substr(slash + 1);
}

std::unique_ptr<Template> Template::Parse(std::string_view text, std::string file,
                                          std::string resourcePath, std::vector<std::string>& errors) {
    // The constructor is private, so std::make_unique cannot call it.
    std::unique_ptr<Template> t(new Template());
    t->file_ = std::move(file);
    t->resourcePath_ = std::move(resourcePath);
    // Comments are allowed: authors leave notes in templates.
    JsonParseError error;
    std::optional<nlohmann::json> document = ParseJson(text, JsonComments::Allowed, &error);
    if (!document) {
        errors.push_back(t->file_ + ": bad JSON: " + error.Text());
        return nullptr;
    }
    // Has to happen before ReadObject, which takes pointers into the document. Being on the heap,
    // it keeps its address when the Template's owner changes.
    t->document_ = std::make_unique<nlohmann::json>(std::move(*document));
    // The list may already hold messages from earlier files, so success is judged by growth, not
    // by emptiness.
    const size_t errorsBefore = errors.size();
    TreeParser parser(t->file_, errors);
    std::string_view base = ResourceBaseName(t->resourcePath_);
    // A path that is empty or ends in a slash, such as "Bullets/", has no base name; "Template"
    // then keeps the root from being treated like a nameless child.
    parser.ReadObject(*t->document_, "", t->root_, base.empty() ? std::string_view("Template") : base);
    if (errors.size() != errorsBefore) return nullptr;
    return t;
}

}  // namespace ry
