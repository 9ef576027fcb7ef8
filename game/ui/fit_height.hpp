#pragma once
// Keeps a screen element as tall as its parent leaves room for. The screens are
// drawn for a canvas 600 units tall, but the canvas is always 1100 units wide,
// so a wide phone gets a shorter canvas (about 470 units at 21:9) and a 4:3
// screen a taller one (825): a menu drawn 540 tall would run off the bottom of
// the one and look lost on the other. The element's height follows the parent's
// height less `top` and `bottom`, kept within [minHeight, maxHeight]; its anchors
// and position stay its own, so it can still slide. A minimum larger than the
// room left makes the element overflow, for a scroll view around it to scroll.
//
// Template fields: "top", "bottom" (room kept free above and below, canvas
// units), "minHeight", "maxHeight".

#include <limits>

#include "engine/core/component.hpp"

namespace game {

class FitHeight final : public ry::Component {
public:
    FitHeight() : ry::Component(kUpdate) {}

    float top = 0;
    float bottom = 0;
    float minHeight = 0;
    float maxHeight = std::numeric_limits<float>::max();

    // The height for a parent `parentHeight` tall.
    float HeightFor(float parentHeight) const;
    // Applies the height for the parent's current size (every frame, so the
    // element follows window resizes).
    void Fit();

protected:
    void OnEnable() override { Fit(); }
    void Update() override { Fit(); }
};

}  // namespace game
