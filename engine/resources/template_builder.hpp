#pragma once
// Turns a parsed template into scene objects: creates the tree, runs the
// component factories, then wires the references between its objects.

#include <string>
#include <vector>

#include "engine/resources/template.hpp"

namespace ry {

class GameObject;
class Scene;

// Builds the whole tree under `parent` (nullptr = scene root) with the root left
// inactive (activeSelf false), so no component wakes before the tree is complete
// and its references are wired; the caller places the root and then activates it
// with the template's own flag. Every problem is appended to `errors`.
GameObject* BuildTemplateTree(const Template& t, Scene& scene, GameObject* parent,
                              std::vector<std::string>& errors);

}  // namespace ry
