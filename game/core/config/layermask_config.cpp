#include "game/core/config/layermask_config.hpp"

#include <stdexcept>
#include <string>

#include "engine/resources/layer_names.hpp"

namespace game {

// Masks are resolved at each call rather than cached: the physics settings
// install their name table at start-up, possibly after the first lookup here.
int LayermaskConfig::LayerOf(std::string_view name) {
    std::optional<int> layer = ry::ResolveLayerName(name);
    if (!layer)
        throw std::runtime_error("LayermaskConfig: the physics settings define no layer named \"" +
                                 std::string(name) + "\"");
    return *layer;
}

std::array<int, 3> LayermaskConfig::layerTeamHuman() {
    return {LayerOf(Layer_TeamRed), LayerOf(Layer_TeamGreen), LayerOf(Layer_TeamYellow)};
}

uint32_t LayermaskConfig::maskCanSelect() {
    uint32_t mask = 0;
    for (std::string_view name : kCanSelectLayerNames) mask |= MaskOf(name);
    return mask;
}

}  // namespace game
