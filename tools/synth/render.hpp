#pragma once
// Turns a recipe into samples: every layer is rendered and summed, the mix is
// freed of DC, faded out over its last milliseconds and normalised so its peak
// sits at the recipe's level (about -12 dBFS), far from clipping.

#include <vector>

#include "tools/synth/recipe.hpp"

namespace synth {

// Mono samples in -1..1 at kSampleRate. Empty when the mix is silent.
std::vector<float> Render(const Recipe& recipe);

}  // namespace synth
