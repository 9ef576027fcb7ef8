#pragma once
// A UTF-8 label laid out inside its rectangle.

#include <string>

#include "engine/ui/alignment.hpp"
#include "engine/ui/graphic.hpp"

namespace ry {

class Text final : public Graphic {
public:
    Text() = default;

    std::string text;
    // Font size in canvas units (the drawn pixel size follows the canvas scale).
    float fontSize = 24;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    // Font resource; empty = the game's default font (CJK + Latin).
    std::string font;
    float lineSpacing = 1;
    // Wrap lines at the rectangle's width; otherwise only explicit line breaks.
    bool wrap = true;
};

}  // namespace ry
