#include "game/core/config/layermask_config.hpp"

#include <string>

#include "engine/core/assert.hpp"
#include "engine/resources/layer_names.hpp"

namespace game {

// Masks are resolved at each call rather than cached: the physics settings
// install their name table at start-up, possibly after the first lookup here.
int LayermaskConfig::LayerOf(std::string_view name) {
    std::optional<int> layer = ry::ResolveLayerName(name);
    if (!RY_ASSERT_MSG(layer, "the physics settings define no layer named \"" + std::string(name) + "\"")) return 0;
    return *layer;
}

std::vector<std::string_view> LayermaskConfig::MissingLayers() {
    std::vector<std::string_view> missing;
    for (std::string_view name : AllLayerNames)
        if (!ry::ResolveLayerName(name)) missing.push_back(name);
    for (std::string_view name : {Layer_Clothes, Layer_NoTrigger})
        if (!ry::ResolveLayerName(name)) missing.push_back(name);
    return missing;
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
