#pragma once
// A vertically scrolling list. Dragging moves `content` inside `viewport` (clamped
// to its edges) and lets it glide on with inertia after release. Elements inside
// keep getting presses: a tap on a button inside is a click; a press that turns
// into a vertical drag scrolls, releases the button and cancels its click; a
// drag that starts sideways "leaves" the view: it does not scroll, the press
// stays with the element it started on, onDragLeave fires and the UI system
// reports the touch as left for the scene so game code can take the finger over
// (dragging an item out of a menu).

#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "engine/core/ref.hpp"
#include "engine/ui/pointer_events.hpp"
#include "engine/ui/rect_transform.hpp"

namespace ry {

class ScrollView final : public Component,
                         public IInitializePotentialDragHandler,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IEndDragHandler {
public:
    ScrollView() : Component(kUpdate) {}

    Ref<RectTransform> content;
    // Defaults to the scroll view's own rectangle.
    Ref<RectTransform> viewport;
    bool vertical = true;
    bool horizontal = false;
    // A sideways drag on a vertical-only view is handed to the scene.
    bool sidewaysDragLeaves = true;
    bool inertia = true;
    // Fraction of the glide speed left after one second.
    float decelerationRate = 0.135f;

    Event<PointerEventData&> onDragLeave;
    Event<Vec2> onValueChanged;  // the normalised position after it moved

    bool isDragging() const { return dragFinger_ >= 0; }
    // Content units per second.
    Vec2 velocity() const { return velocity_; }
    void StopMovement() { velocity_ = {}; }
    // 1 = top of the content in view, 0 = bottom.
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float t);

    void Update() override;
    void OnDisable() override;
    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;

private:
    struct Extents {
        float viewMin, viewMax, contentMin, contentMax;  // in the content's parent space
    };
    RectTransform* View() const;
    bool ComputeExtents(int axis, Extents& out) const;
    // How far the content may still move on `axis` from where it is: [lo, hi].
    bool AllowedMove(int axis, float& lo, float& hi) const;
    // Moves the content by `delta` (parent space), clamped; returns the applied move.
    Vec2 MoveContent(Vec2 delta);
    bool PointerInContentParent(Vec2 screen, Vec2& out) const;
    // Whether layout or a transform edit may have moved the content or the view
    // since the last call (the resting clamp is skipped while nothing did).
    bool LayoutMovedSinceCheck();

    int dragFinger_ = -1;
    Vec2 pointerStart_;
    Vec2 contentStart_;
    Vec2 velocity_;
    Vec2 previousPosition_;
    bool hasPrevious_ = false;
    mutable RectTransform* ownRect_ = nullptr;
    mutable uint64_t ownRectStamp_ = 0;
    struct LayoutSeen {
        uint64_t version = 0, passes = 0;
        uint32_t contentStamp = 0, viewStamp = 0;
        bool operator==(const LayoutSeen&) const = default;
    };
    LayoutSeen seen_;
};

}  // namespace ry
