#pragma once
// Finding, loading, validating and caching templates by resource path
// ("Bullets/bulletPistol" -> assets/templates/Bullets/bulletPistol.json).

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/resources/template.hpp"

namespace ry {

struct TemplateLoadResult {
    std::unique_ptr<Template> value;  // null when the template was refused
    std::vector<std::string> errors;  // one line per problem: file, JSON path, problem
};

// Reads, parses and validates the template without touching the cache. Validation
// runs every component factory on an inactive copy in a scratch scene, so
// unknown types, missing or mistyped fields, unknown fields and broken
// references are all found here rather than at the first Instantiate.
TemplateLoadResult LoadTemplateUncached(std::string_view resourcePath);

// The same for a template's text (tests and tools).
TemplateLoadResult LoadTemplateText(std::string_view text, std::string file, std::string resourcePath);

// Cached forever by resource path. nullptr when the file is missing or refused;
// the problems are logged once (the failure is cached too).
const Template* LoadTemplate(std::string_view resourcePath);

// Forgets every cached template (tests, or after the asset roots change).
void ClearTemplateCache();

// Resource paths of every template under the asset roots' templates/ folders,
// sorted, first root winning for a path present in several.
std::vector<std::string> ListTemplatePaths();

}  // namespace ry
