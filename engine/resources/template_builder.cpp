/*
 * Builds a tree of scene objects from a parsed template in two passes. The first goes depth first,
 * creating each game object, setting its transform, tag and layer, and running its component
 * factories. The second wires the references that the factories left behind as fixups; these
 * gather in refs_ because a path may name an object created later in the first pass. Problems go
 * to the caller's error list and the build carries on, so one run can report many of them.
 */
#include "engine/resources/template_builder.hpp"

#include <algorithm>
#include <cctype>
#include <exception>

#include "engine/core/scene.hpp"
#include "engine/resources/component_registry.hpp"
#include "engine/resources/json_text.hpp"

namespace ry {
namespace {

// Edit distance, for suggesting the type an author probably meant.
size_t Distance(std::string_view a, std::string_view b) {
    // A single row of the edit-distance table is enough: before round i, row[j] is the distance
    // between the first i - 1 characters of a and the first j of b.
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        // Holds the previous row's value one column to the left, which the loop has already
        // overwritten by the time it is needed.
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            size_t up = row[j];
            const bool same = std::tolower(static_cast<unsigned char>(a[i - 1])) ==
                              std::tolower(static_cast<unsigned char>(b[j - 1]));
            // The cheapest of dropping a character, adding one, or replacing one. Case is ignored,
            // so "Sprit" against "sprite" costs 1.
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
            diagonal = up;
        }
    }
    return row[b.size()];
}

std::string UnknownTypeMessage(const std::string& type) {
    std::string message = "unknown component type \"" + type + "\"";
    std::string best;
    size_t bestDistance = 3;  // farther than this is not a typo
    for (const std::string& name : ComponentRegistry::Get().TypeNames()) {
        size_t d = Distance(type, name);
        // The test is strict, so a suggestion is at most 2 edits away, and on a tie the earlier
        // name stays.
        if (d < bestDistance) {
            bestDistance = d;
            best = name;
        }
    }
    if (!best.empty()) message += " (did you mean \"" + best + "\"?)";
    return message;
}

// The location is stored as text because the reader that produced the fixup is gone by the time
// references are wired.
struct PendingRef {
    FieldReader::Fixup fixup;
    std::string where;  // file and JSON path of the field, for messages
};

class TreeBuilder {
public:
    TreeBuilder(const Template& t, std::vector<std::string>& errors) : t_(t), errors_(errors) {}

    GameObject* Build(Scene& scene, GameObject* parent) {
        const TemplateObject& r = t_.root();
        GameObject* root = scene.CreateObject(r.name, parent, false);
        Configure(*root, r);
        AddComponents(*root, r);
        AddChildren(scene, *root, r);
        // Has to come last: paths are resolved by walking the finished tree.
        WireReferences(*root);
        return root;
    }

private:
    static void Configure(GameObject& go, const TemplateObject& o) {
        go.SetLocalPosition(o.position);
        go.SetLocalRotation(o.rotation);
        go.SetLocalScale(o.scale);
        go.SetTag(o.tag);
        go.SetLayer(o.layer);
    }

    void AddChildren(Scene& scene, GameObject& go, const TemplateObject& o) {
        for (const TemplateObject& c : o.children) {
            GameObject* child = scene.CreateObject(c.name, &go, c.active);
            Configure(*child, c);
            // Runs before the children exist, so a factory cannot find them on its own object yet
            // and needs a fixup to refer to them.
            AddComponents(*child, c);
            AddChildren(scene, *child, c);
        }
    }

    void AddComponents(GameObject& go, const TemplateObject& o) {
        for (const TemplateComponent& c : o.components) AddComponent(go, c);
    }

    void AddComponent(GameObject& go, const TemplateComponent& c) {
        const ComponentRegistry::Factory* factory = ComponentRegistry::Get().Find(c.type);
        // Only this component is skipped; the object and its other components are still built.
        if (!factory) {
            errors_.push_back(t_.file() + ": " + c.jsonPath + "/type: " + UnknownTypeMessage(c.type));
            return;
        }
        FieldReader reader(*c.fields, t_.file(), c.jsonPath);
        // The type was read from c.type, not through the reader, so without this mark it would be
        // reported below as an unknown field.
        reader.MarkUsed("type");
        try {
            (*factory)(reader, go);
        } catch (const std::exception& e) {
            reader.Error({}, "building component \"" + c.type + "\" failed: " + e.what());
        }
        for (const std::string& key : reader.UnusedKeys())
            reader.Error(key, "component \"" + c.type + "\" has no such field");
        // Copied after the two steps above so that the errors they add are included.
        errors_.insert(errors_.end(), reader.errors().begin(), reader.errors().end());
        for (FieldReader::Fixup& f : reader.fixups()) {
            // Reads f.key, so it must be built before f is moved away.
            std::string where = t_.file() + ": " + c.jsonPath + "/" + JsonPointerToken(f.key);
            refs_.push_back({std::move(f), std::move(where)});
        }
    }

    // Object paths are slash-separated child names from the template root;
    // "" and "." name the root itself.
    static GameObject* Resolve(GameObject& root, std::string_view path) {
        // For "Arm//Hand" the walk goes to Arm, skips the empty part, then goes to Hand. A name
        // that is not found makes o null and ends the loop.
        GameObject* o = &root;
        while (o && !path.empty()) {
            size_t slash = path.find('/');
            std::string_view part = path.substr(0, slash);
            if (!part.empty() && part != ".") o = o->FindChild(part);
            // The last part has no slash, and npos + 1 wraps to 0: without the special case the
            // same part would be looked up again and again.
            path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        }
        return o;
    }

    void WireReferences(GameObject& root) {
        for (PendingRef& r : refs_) {
            GameObject* target = Resolve(root, r.fixup.path);
            if (!target) {
                errors_.push_back(r.where + ": broken reference: no object \"" + r.fixup.path +
                                  "\" in this template");
            } else if (!r.fixup.bind(*target)) {
                errors_.push_back(r.where + ": broken reference: object \"" + r.fixup.path +
                                  "\" has no component of the referenced type");
            }
        }
    }

    const Template& t_;
    std::vector<std::string>& errors_;
    std::vector<PendingRef> refs_;
};

}  // namespace

GameObject* BuildTemplateTree(const Template& t, Scene& scene, GameObject* parent,
                              std::vector<std::string>& errors) {
    return TreeBuilder(t, errors).Build(scene, parent);
}

}  // namespace ry
