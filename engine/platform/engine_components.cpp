#include "engine/platform/engine_components.hpp"

#include "engine/audio/audio_components.hpp"
#include "engine/physics/layers.hpp"
#include "engine/physics/physics_components.hpp"
#include "engine/render/render_components.hpp"
#include "engine/render/render_effect_components.hpp"
#include "engine/resources/component_registry.hpp"
#include "engine/resources/layer_names.hpp"
#include "engine/ui/ui_components.hpp"

namespace ry {

// Every engine module's template component types, in one registry.
void RegisterEngineComponents() {
    // Templates name layers through the physics layer table.
    SetLayerNameResolver([](std::string_view name) -> std::optional<int> {
        int layer = Layers::NameToLayer(name);
        if (layer < 0) return std::nullopt;
        return layer;
    });
    ComponentRegistry& registry = ComponentRegistry::Get();
    RegisterRenderComponents(registry);
    RegisterRenderEffectComponents(registry);
    RegisterAudioComponents(registry);
    RegisterPhysicsComponents(registry);
    RegisterUIComponents(registry);
}

}  // namespace ry
