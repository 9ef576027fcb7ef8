#pragma once
// Text drawn in the world at its object's pose. The text is laid out in font
// pixels and mapped to world units at pixelsPerUnit (100, like the art), inside
// a box centred on the object; alignment is against that box (or the text's own
// extent when the box is zero).

#include <string>

#include "engine/render/render_component.hpp"
#include "engine/render/text.hpp"

namespace ry {

class TextRenderer : public RenderComponent {
public:
    TextRenderer() {
        style_.hAlign = HAlign::Center;
        style_.vAlign = VAlign::Middle;
    }

    const std::string& text() const { return text_; }
    void SetText(std::string t) { text_ = std::move(t); }
    TextStyle& style() { return style_; }
    const TextStyle& style() const { return style_; }
    void SetStyle(const TextStyle& s) { style_ = s; }
    // Box in world units (0 = fit the text).
    Vec2 boxSize() const { return box_; }
    void SetBoxSize(Vec2 b) { box_ = b; }
    float pixelsPerUnit() const { return ppu_; }
    void SetPixelsPerUnit(float ppu) { ppu_ = ppu > 0 ? ppu : 100.0f; }

    void Submit(DrawList& world, const Camera& camera) override;

private:
    std::string text_;
    TextStyle style_;
    Vec2 box_;
    float ppu_ = 100.0f;
};

}  // namespace ry
