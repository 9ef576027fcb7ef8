/*
 * Resolves the game's sorting layer names to engine indices and reports the names the engine does
 * not know.
 */
#include "game/core/config/sorting_layer_config.hpp"

#include <string>

#include "engine/core/assert.hpp"
#include "engine/render/sorting_layers.hpp"

namespace game {

int SortingLayerConfig::LayerOf(std::string_view name) {
    std::optional<int> layer = ry::SortingLayers::IndexOf(name);
    // Tests whether a value is present, not the value itself, because index 0 is a valid layer.
    if (!RY_ASSERT_MSG(layer, "the sorting layers define no layer named \"" + std::string(name) + "\"")) return 0;
    return *layer;
}

std::vector<std::string_view> SortingLayerConfig::MissingLayers() {
    std::vector<std::string_view> missing;
    // Asks the engine directly instead of through LayerOf, so one pass collects all the gaps
    // without asserting.
    for (std::string_view name : AllLayerNames)
        if (!ry::SortingLayers::IndexOf(name)) missing.push_back(name);
    return missing;
}

}  // namespace game
