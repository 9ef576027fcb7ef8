#pragma once
// A horizontal value slider (left = minValue). Touching or dragging along it sets
// the value; setting the value from code notifies exactly like a user change
// (only when the value actually changes). The handle is moved by anchoring it at
// the normalised value inside its parent (the slide area); the fill stretches
// from the left of its parent to the value.

#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "engine/core/ref.hpp"
#include "engine/ui/pointer_events.hpp"
#include "engine/ui/rect_transform.hpp"

namespace ry {

class Slider final : public Component,
                     public IPointerDownHandler,
                     public IInitializePotentialDragHandler,
                     public IDragHandler {
public:
    Event<float> onValueChanged;

    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    bool interactable = true;

    float value() const { return value_; }
    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    bool wholeNumbers() const { return wholeNumbers_; }
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    // Re-clamps the value into the new range (notifying when that changes it).
    void SetRange(float min, float max);
    void SetWholeNumbers(bool on);
    float normalizedValue() const;
    void SetNormalizedValue(float t) { SetValue(Lerp(min_, max_, Clamp01(t))); }

    void OnEnable() override { UpdateVisuals(); }
    void OnPointerDown(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData&) override {}
    void OnDrag(PointerEventData& e) override;

private:
    void Set(float v, bool notify);
    float Clamped(float v) const;
    void SetFromScreen(Vec2 screen);
    void UpdateVisuals();

    float min_ = 0, max_ = 1, value_ = 0;
    bool wholeNumbers_ = false;
};

}  // namespace ry
