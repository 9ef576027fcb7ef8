#include "game/core/config/sorting_layer_config.hpp"

#include <string>

#include "engine/core/log.hpp"
#include "engine/render/sorting_layers.hpp"

namespace game {

int SortingLayerConfig::LayerOf(std::string_view name) {
    if (std::optional<int> layer = ry::SortingLayers::IndexOf(name)) return *layer;
    ry::LogError("SortingLayerConfig: the sorting layers define no layer named \"" + std::string(name) + "\"");
    return 0;
}

}  // namespace game
