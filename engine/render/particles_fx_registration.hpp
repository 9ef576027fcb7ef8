#pragma once
// Template support for the effect components: "ParticleEmitter" and "Animator".
// Field names and formats are listed in docs/animation.md (Animator) and in
// particles_fx_registration.cpp (ParticleEmitter).

namespace ry {

class ComponentRegistry;

void RegisterFxComponents(ComponentRegistry& registry);

}  // namespace ry
