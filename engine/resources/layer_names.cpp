/*
 * Turns a layer name into a number through one process-wide, replaceable resolver, with a built-in
 * rule when none is set.
 */
#include "engine/resources/layer_names.hpp"

namespace ry {
namespace {
LayerNameResolver& Resolver() {
    static LayerNameResolver resolver;
    return resolver;
}
}  // namespace

void SetLayerNameResolver(LayerNameResolver resolver) { Resolver() = std::move(resolver); }

std::optional<int> ResolveLayerName(std::string_view name) {
    if (Resolver()) {
        std::optional<int> layer = Resolver()(name);
        // A resolver's number outside 0..31 is treated as an unknown name.
        if (layer && (*layer < 0 || *layer > 31)) return std::nullopt;
        return layer;
    }
    if (name == "Default") return 0;
    return std::nullopt;
}

}  // namespace ry
