#pragma once
// Template support for the effect components: "ParticleEmitter" and "Animator".
// Field names and formats are listed in docs/animation.md (Animator) and in
// render_effect_components.cpp (ParticleEmitter).

namespace ry {

class ComponentRegistry;

void RegisterRenderEffectComponents(ComponentRegistry& registry);

}  // namespace ry
