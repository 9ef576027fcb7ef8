#pragma once
// Something a canvas draws: the base of Image and Text. Graphics are also what
// the pointer hits: an element with no raycast-target graphic is transparent to
// touches (its children may still be hit). An animator's colour curves reach a
// graphic's `color` (toasts and popups fade in and out).

#include <string>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/math.hpp"
#include "engine/render/animator_targets.hpp"
#include "engine/ui/rect_transform.hpp"

namespace ry {

class Graphic : public Component, public IColorTarget {
public:
    Color color = Color::White();
    bool raycastTarget = true;
    // Multiplied into `color` when drawing; buttons use it for pressed/disabled looks.
    Color stateTint = Color::White();

    Color DrawColor() const { return color * stateTint; }
    Color GetColor() const override { return color; }
    void SetColor(const Color& c) override { color = c; }
    // Looked up again only when the object's components change.
    RectTransform* rectTransform() const {
        const uint64_t stamp = gameObject().componentsStamp();
        if (stamp != rectStamp_ || (rect_ && rect_->IsBeingDestroyed())) {
            rectStamp_ = stamp;
            rect_ = gameObject().GetComponent<RectTransform>();
        }
        return rect_;
    }

    // Active, enabled, a raycast target, and the screen point (pixels, y down) is inside.
    bool Raycast(Vec2 screen) const {
        if (!raycastTarget || !IsActiveAndEnabled()) return false;
        RectTransform* rt = rectTransform();
        return rt && rt->ContainsScreenPoint(screen);
    }

protected:
    Graphic() = default;

private:
    mutable RectTransform* rect_ = nullptr;
    mutable uint64_t rectStamp_ = 0;  // the object's componentsStamp when rect_ was found
};

}  // namespace ry
