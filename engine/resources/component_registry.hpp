#pragma once
// Maps component type names used in template JSON ("RigidBody", "SpriteRenderer")
// to factories that build the component and read its fields.
//
// Each engine module registers its own component types once, e.g.
//
//   void RegisterPhysicsComponents(ComponentRegistry& r) {
//       r.Register("RigidBody", [](FieldReader& f, GameObject& go) {
//           auto* rb = go.AddComponent<RigidBody>();
//           rb->SetMass(f.Float("mass", 1.0f));
//           f.Ref("connectedBody", rb->connected);  // path inside the same template
//           return rb;
//       });
//   }
//
// FieldReader records every problem with the template file and the JSON path of
// the field; the loader reports them all and refuses the template. A field the
// factory never reads is reported too (it is almost always a misspelt name).
//
// Loading a template runs every factory once on an inactive copy in a scratch
// scene to collect these errors, so a factory must not assume that scene
// systems exist (find them in Awake, which the scratch copy never reaches).

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/game_object.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"

namespace ry {

class FieldReader {
public:
    // `fields` is the component's JSON object; `jsonPath` is where it sits in the
    // file ("/objects/0/components/1"), used in error messages.
    FieldReader(const nlohmann::json& fields, std::string file, std::string jsonPath);

    bool Has(std::string_view key) const;
    // Optional fields: the default when absent; a present field of the wrong type is an error.
    float Float(std::string_view key, float def = 0.0f);
    int Int(std::string_view key, int def = 0);
    bool Bool(std::string_view key, bool def = false);
    std::string String(std::string_view key, std::string_view def = {});
    Vec2 Vector(std::string_view key, Vec2 def = {});  // [x, y]
    Color Colour(std::string_view key, Color def = Color::White());  // [r,g,b,a] 0..1 or "#rrggbbaa"
    std::vector<float> Floats(std::string_view key);
    std::vector<std::string> Strings(std::string_view key);
    // A field naming one value of a table such as {{"Simple", Mode::Simple}, ...};
    // an unknown name is an error that lists the known ones.
    template <class E, size_t N>
    E Enum(std::string_view key, const std::pair<const char*, E> (&names)[N], E def) {
        if (!Has(key)) return def;
        const std::string v = String(key);
        for (auto& [name, value] : names)
            if (v == name) return value;
        std::string list;
        for (auto& [name, value] : names) list += (list.empty() ? "" : ", ") + std::string(name);
        Error(key, "unknown value '" + v + "' (" + list + ")");
        return def;
    }
    const nlohmann::json* Raw(std::string_view key) const;  // for structured fields

    // Required fields: an error when absent.
    float RequireFloat(std::string_view key);
    std::string RequireString(std::string_view key);

    // A reference to another object of the same template by slash path from the
    // template root ("" or "." = the root, "arm/hand"), wired after the whole
    // tree exists; for a component type, the first such component on that object.
    template <class T>
    void Ref(std::string_view key, ry::Ref<T>& out) {
        std::string path;
        if (!ReadPath(key, path)) return;
        ry::Ref<T>* target = &out;
        fixups_.push_back({std::string(key), path, [target](GameObject& o) {
                               if constexpr (std::is_same_v<T, GameObject>) {
                                   *target = ry::Ref<T>(&o);
                                   return true;
                               } else {
                                   T* c = o.GetComponent<T>();
                                   *target = ry::Ref<T>(c);
                                   return c != nullptr;
                               }
                           }});
    }

    void Error(std::string_view key, std::string_view problem);
    const std::vector<std::string>& errors() const { return errors_; }

    struct Fixup {
        std::string key;
        std::string path;
        std::function<bool(GameObject&)> bind;
    };
    std::vector<Fixup>& fixups() { return fixups_; }
    const std::string& jsonPath() const { return jsonPath_; }
    const std::string& file() const { return file_; }

    // Counts `key` as read even though the factory did not ask for it ("type").
    void MarkUsed(std::string_view key) { used_.emplace(key); }
    // Keys of the component's JSON object that nothing read.
    std::vector<std::string> UnusedKeys() const;

private:
    // The field when present, and counts it as read.
    const nlohmann::json* Use(std::string_view key);
    void Mistyped(std::string_view key, std::string_view expected);

    bool ReadPath(std::string_view key, std::string& out);

    const nlohmann::json& fields_;
    std::string file_;
    std::string jsonPath_;
    std::vector<std::string> errors_;
    std::vector<Fixup> fixups_;
    std::set<std::string, std::less<>> used_;
};

class ComponentRegistry {
public:
    // Builds the component on `go` (normally with AddComponent) and reads its fields.
    using Factory = std::function<Component*(FieldReader&, GameObject&)>;

    static ComponentRegistry& Get();

    void Register(std::string typeName, Factory factory);
    // The common case: adds a T and hands its fields to `read` (a T's own
    // ReadFields, or a base's), e.g. RegisterReading<Sword>("Sword", Sword::ReadFields).
    template <class T, class Base = T>
    void RegisterReading(std::string typeName, void (*read)(FieldReader&, Base&)) {
        Register(std::move(typeName), [read](FieldReader& f, GameObject& go) -> Component* {
            T* c = go.AddComponent<T>();
            read(f, *c);
            return c;
        });
    }
    const Factory* Find(std::string_view typeName) const;
    std::vector<std::string> TypeNames() const;

private:
    std::map<std::string, Factory, std::less<>> factories_;
};

}  // namespace ry
