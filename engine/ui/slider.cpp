/*
 * Maps a touch to a value and a value to anchors. A pointer position becomes a fraction of the
 * slide area, then a value that Set clamps, rounds if asked, stores and announces. Changes to the
 * range or the rounding pass through Set as well, and the visuals are updated before listeners
 * run.
 */
#include "engine/ui/slider.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"

namespace ry {

float Slider::Clamped(float v) const {
    // std::clamp needs ordered bounds, so a reversed range is sorted first.
    float lo = std::min(min_, max_), hi = std::max(min_, max_);
    v = std::clamp(v, lo, hi);
    return wholeNumbers_ ? std::round(v) : v;
}

void Slider::Set(float v, bool notify) {
    float next = Clamped(v);
    if (next == value_) {
        // The visuals can be stale even when the value is not: widening 0..10 to 0..20 leaves 5 as
        // it is but moves the handle from 0.5 to 0.25.
        UpdateVisuals();
        return;
    }
    value_ = next;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

void Slider::SetRange(float min, float max) {
    min_ = min;
    max_ = max;
    SetValue(value_);
}

void Slider::SetWholeNumbers(bool on) {
    wholeNumbers_ = on;
    SetValue(value_);
}

float Slider::normalizedValue() const {
    if (max_ == min_) return 0;
    return Clamp01((value_ - min_) / (max_ - min_));
}

void Slider::OnPointerDown(PointerEventData& e) {
    if (interactable) SetFromScreen(e.position);
}

void Slider::OnDrag(PointerEventData& e) {
    if (interactable) SetFromScreen(e.position);
}

void Slider::SetFromScreen(Vec2 screen) {
    // The handle (or fill) travels inside its parent; without either, the slider itself.
    RectTransform* area = nullptr;
    if (RectTransform* h = handleRect.Get()) area = h->ParentRectTransform();
    if (!area)
        if (RectTransform* f = fillRect.Get()) area = f->ParentRectTransform();
    if (!area) area = gameObject().GetComponent<RectTransform>();
    if (!area) return;
    Vec2 local;
    if (!area->ScreenPointToLocal(screen, local)) return;
    Rect r = area->rect();
    if (r.w <= 0) return;
    // A touch 50 units into a 200-unit area gives 0.25; SetNormalizedValue limits touches beyond
    // the ends.
    SetNormalizedValue((local.x - r.x) / r.w);
}

void Slider::UpdateVisuals() {
    float t = normalizedValue();
    if (RectTransform* h = handleRect.Get())
        h->SetAnchors({t, h->anchorMin().y}, {t, h->anchorMax().y});
    if (RectTransform* f = fillRect.Get())
        f->SetAnchors({0, f->anchorMin().y}, {t, f->anchorMax().y});
}

}  // namespace ry
