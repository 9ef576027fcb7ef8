#include "engine/render/text_renderer.hpp"

#include "engine/core/game_object.hpp"

namespace ry {

void TextRenderer::Submit(DrawList& world, const Camera&) {
    if (text_.empty() || style_.color.a <= 0) return;
    Vec2 boxPx = box_ * ppu_;
    TextLayout layout = LayoutText(text_, style_, boxPx);
    if (layout.glyphs.empty()) return;
    Vec2 extent{boxPx.x > 0 ? boxPx.x : layout.size.x, boxPx.y > 0 ? boxPx.y : layout.size.y};
    const Pose& pose = gameObject().worldPose();
    float inv = 1.0f / ppu_;
    // Layout pixels are y-down from the box's top-left; the box is centred on the object.
    EmitTextLayout(world, layout, style_.color, sortKey(), [&](Vec2 p) {
        return pose.TransformPoint({(p.x - extent.x * 0.5f) * inv, (extent.y * 0.5f - p.y) * inv});
    });
}

}  // namespace ry
