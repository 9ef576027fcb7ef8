#pragma once
// A template: the parsed form of assets/templates/<resource path>.json, a tree of
// named objects with their pose, tag, layer, active flag and components. The
// file format is described in docs/templates.md.
//
// Parsing checks the shape of the file; the component fields are checked by
// running the component factories (see template_library.hpp).

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/math.hpp"

namespace ry {

struct TemplateComponent {
    std::string type;
    const nlohmann::json* fields = nullptr;  // the component's object, inside the template's document
    std::string jsonPath;                    // "/children/0/components/1"
};

struct TemplateObject {
    std::string name;
    Vec2 position;
    float rotation = 0;
    Vec2 scale{1, 1};
    std::string tag = "Untagged";
    int layer = 0;
    bool active = true;
    std::vector<TemplateComponent> components;
    std::vector<TemplateObject> children;
    std::string jsonPath;  // "" for the root, "/children/2" ...
};

class Template {
public:
    ~Template();
    Template(const Template&) = delete;
    Template& operator=(const Template&) = delete;

    const std::string& resourcePath() const { return resourcePath_; }
    const std::string& file() const { return file_; }
    const TemplateObject& root() const { return root_; }
    int objectCount() const;

    // Parses a template's text. On failure returns nullptr and appends one
    // message per problem, each naming `file` and the JSON path.
    static std::unique_ptr<Template> Parse(std::string_view text, std::string file,
                                           std::string resourcePath,
                                           std::vector<std::string>& errors);

private:
    Template() = default;

    std::string resourcePath_;
    std::string file_;
    std::unique_ptr<nlohmann::json> document_;  // components point into it
    TemplateObject root_;
};

// "Bullets/bulletPistol" -> "bulletPistol": the root's name when the file gives none.
std::string_view ResourceBaseName(std::string_view resourcePath);

}  // namespace ry
