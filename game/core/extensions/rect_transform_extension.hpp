#pragma once
// Changing one component of a screen element's size: NaN keeps it.

#include "engine/ui/rect_transform.hpp"
#include "game/core/extensions/vector_extension.hpp"

namespace game {

struct RectTransformExtension {
    static void ChangeSizeDelta(ry::RectTransform& origin, float width, float height) {
        origin.SetSizeDelta(VectorExtension::ChangeMember(origin.sizeDelta(), width, height));
    }
};

}  // namespace game
