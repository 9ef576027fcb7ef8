#include "game/ui/fit_height.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/ui/rect_transform.hpp"

namespace game {

namespace {
// Closer than this the height is left alone, so an unchanged screen costs no layout.
constexpr float kTolerance = 0.01f;
}  // namespace

float FitHeight::HeightFor(float parentHeight) const {
    return std::clamp(parentHeight - top - bottom, minHeight, std::max(minHeight, maxHeight));
}

void FitHeight::Fit() {
    auto* rect = gameObject().GetComponent<ry::RectTransform>();
    if (!rect || !rect->ParentRectTransform()) return;
    const float height = HeightFor(rect->ParentRect().h);
    if (std::fabs(rect->size().y - height) > kTolerance) rect->SetSizeWithCurrentAnchors(1, height);
}

}  // namespace game
