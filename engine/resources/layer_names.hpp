#pragma once
// Templates name layers ("Default", "TriggerGround"); the physics module owns the
// table of names. It installs a resolver here so that this module does not
// depend on physics.

#include <functional>
#include <optional>
#include <string_view>

namespace ry {

using LayerNameResolver = std::function<std::optional<int>(std::string_view)>;

// nullptr restores the built-in resolver, which knows only "Default" (layer 0).
void SetLayerNameResolver(LayerNameResolver resolver);

// Layer number 0..31 for a name, or nullopt when no layer has that name.
std::optional<int> ResolveLayerName(std::string_view name);

}  // namespace ry
