#pragma once
// A sprite drawn over its rectangle, tinted; sliced images keep their borders
// unscaled (nine-patch), filled images show a fraction (progress bars).
// An animator's sprite curves swap `sprite`.

#include <string>

#include "engine/ui/graphic.hpp"

namespace ry {

class Image final : public Graphic, public ISpriteTarget {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical };

    Image() = default;

    // Sprite path ("UI/button" or "sheet,name"); empty draws a plain tinted rectangle.
    std::string sprite;
    Type type = Type::Simple;
    // Nine-patch borders in sprite pixels: left, bottom, right, top. All zero means
    // the sprite's own borders (if its sheet defines them).
    float borderLeft = 0, borderBottom = 0, borderRight = 0, borderTop = 0;
    // Sprite pixels per canvas unit for the borders of sliced images.
    float pixelsPerUnitMultiplier = 1;
    bool preserveAspect = false;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1;  // 0..1 of the rectangle, from the left (or bottom)

    void SetSpriteName(std::string_view name) override { sprite = std::string(name); }
};

}  // namespace ry
