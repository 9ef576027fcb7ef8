/*
 * Scrolls a content rectangle behind a view rectangle by rewriting the content's anchored
 * position. ComputeExtents brings both rectangles into the content's parent space, AllowedMove
 * turns them into a permitted range of movement, and MoveContent clamps to it, so drags, glides,
 * scrolling from code and the resting clamp obey the same edges. The drag handlers move the
 * content directly; Update derives a velocity from those moves and spends it as inertia once the
 * finger is up. When nothing drags or glides, Update clamps again after a layout or transform
 * change.
 */
#include "engine/ui/scroll_view.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/layout_changes.hpp"

namespace ry {

namespace {
float Get(Vec2 v, int axis) { return axis == 0 ? v.x : v.y; }
}  // namespace

RectTransform* ScrollView::View() const {
    if (RectTransform* v = viewport.Get()) return v;
    // Runs every frame: looked up again only when the object's components change.
    if (const uint64_t stamp = gameObject().componentsStamp(); stamp != ownRectStamp_) {
        ownRectStamp_ = stamp;
        ownRect_ = gameObject().GetComponent<RectTransform>();
    }
    return ownRect_;
}

bool ScrollView::ComputeExtents(int axis, Extents& out) const {
    RectTransform* c = content.Get();
    RectTransform* view = View();
    GameObject* space = c ? c->gameObject().parent() : nullptr;
    if (!c || !view || !space) return false;
    // Viewport corners in the content's parent space.
    Rect vr = view->rect();
    const Pose& vp = view->gameObject().worldPose();
    Vec2 a = space->InverseTransformPoint(vp.TransformPoint(vr.Min()));
    Vec2 b = space->InverseTransformPoint(vp.TransformPoint(vr.Max()));
    // Taking min and max keeps the interval ordered when a negative scale swaps the two corners.
    out.viewMin = std::min(Get(a, axis), Get(b, axis));
    out.viewMax = std::max(Get(a, axis), Get(b, axis));
    Rect cr = c->rect();
    GameObject& cg = c->gameObject();
    float scale = std::abs(Get(cg.localScale(), axis));
    float origin = Get(c->LocalPositionIn(c->ParentRect()), axis);
    out.contentMin = origin + Get(cr.Min(), axis) * scale;
    out.contentMax = origin + Get(cr.Max(), axis) * scale;
    return true;
}

// The range is relative to the current position. With a view of 0..100 and content at -150..100 it
// is 0..150: the content may rise until its bottom meets the view's, but may not drop. Both
// branches give lo <= hi, which std::clamp requires.
bool ScrollView::AllowedMove(int axis, float& lo, float& hi) const {
    Extents e;
    if (!ComputeExtents(axis, e)) return false;
    if (e.contentMax - e.contentMin <= e.viewMax - e.viewMin) {
        // Shorter than the view: pinned to the top (vertical) or left (horizontal).
        lo = hi = axis == 1 ? e.viewMax - e.contentMax : e.viewMin - e.contentMin;
    } else {
        lo = e.viewMax - e.contentMax;  // no gap under the top edge
        hi = e.viewMin - e.contentMin;  // no gap above the bottom edge
    }
    return true;
}

// An axis that is switched off or cannot be measured contributes zero. Listeners run after the new
// position is set, and only if something moved; the x they receive is a constant 0.
Vec2 ScrollView::MoveContent(Vec2 delta) {
    RectTransform* c = content.Get();
    if (!c) return {};
    Vec2 applied;
    for (int axis = 0; axis < 2; ++axis) {
        bool free = axis == 0 ? horizontal : vertical;
        float lo = 0, hi = 0;
        if (!free || !AllowedMove(axis, lo, hi)) continue;
        (axis == 0 ? applied.x : applied.y) = std::clamp(Get(delta, axis), lo, hi);
    }
    if (applied != Vec2{}) {
        c->SetAnchoredPosition(c->anchoredPosition() + applied);
        onValueChanged.Invoke({0, verticalNormalizedPosition()});
    }
    return applied;
}

float ScrollView::verticalNormalizedPosition() const {
    Extents e;
    if (!ComputeExtents(1, e)) return 0;
    float travel = (e.contentMax - e.contentMin) - (e.viewMax - e.viewMin);
    if (travel <= 0) return 1;
    return Clamp01((e.viewMin - e.contentMin) / travel);
}

void ScrollView::SetVerticalNormalizedPosition(float t) {
    Extents e;
    if (!ComputeExtents(1, e)) return;
    float travel = (e.contentMax - e.contentMin) - (e.viewMax - e.viewMin);
    if (travel <= 0) return;
    // With a view of 0..100 and content 250 long, travel is 150, so t = 0.5 puts the content's
    // lower edge at -75.
    float wantedMin = e.viewMin - Clamp01(t) * travel;
    MoveContent({0, wantedMin - e.contentMin});
    velocity_ = {};
}

bool ScrollView::PointerInContentParent(Vec2 screen, Vec2& out) const {
    RectTransform* c = content.Get();
    GameObject* space = c ? c->gameObject().parent() : nullptr;
    if (!space) return false;
    out = space->InverseTransformPoint(Canvas::ScreenToWorld(screen));
    return true;
}

bool ScrollView::LayoutMovedSinceCheck() {
    const RectTransform* c = content.Get();
    const RectTransform* view = View();
    const LayoutSeen now{LayoutChanges::version(), LayoutChanges::passes(),
                         c ? c->gameObject().transformStamp() : 0u, view ? view->gameObject().transformStamp() : 0u};
    const bool moved = !(now == seen_);
    seen_ = now;
    return moved;
}

void ScrollView::OnInitializePotentialDrag(PointerEventData&) { velocity_ = {}; }

void ScrollView::OnBeginDrag(PointerEventData& e) {
    if (dragFinger_ >= 0) return;  // one finger scrolls at a time
    Vec2 d = e.position - e.pressPosition;
    // A tie between the axes counts as vertical and scrolls. Returning before dragFinger_ is
    // claimed leaves the view free for another finger.
    if (sidewaysDragLeaves && vertical && !horizontal && std::abs(d.x) > std::abs(d.y)) {
        e.leftForScene = true;
        onDragLeave.Invoke(e);
        return;
    }
    RectTransform* c = content.Get();
    // Measuring from the press position, not the current one, lets the content catch up with the
    // distance covered before the drag began.
    if (!c || !PointerInContentParent(e.pressPosition, pointerStart_)) return;
    dragFinger_ = e.fingerId;
    contentStart_ = c->anchoredPosition();
    velocity_ = {};
}

void ScrollView::OnDrag(PointerEventData& e) {
    RectTransform* c = content.Get();
    if (e.fingerId != dragFinger_ || !c) return;
    Vec2 p;
    if (!PointerInContentParent(e.position, p)) return;
    // Follow the finger from where it pressed, as far as the edges allow.
    Vec2 wanted = contentStart_ + (p - pointerStart_);
    // The target is absolute, not a sum of steps, so a finger that overshot an edge must come back
    // by the overshoot before the content moves again.
    MoveContent(wanted - c->anchoredPosition());
}

void ScrollView::OnEndDrag(PointerEventData& e) {
    // velocity_ is left alone so that Update can glide on from it.
    if (e.fingerId == dragFinger_) dragFinger_ = -1;
}

void ScrollView::OnDisable() {
    dragFinger_ = -1;
    velocity_ = {};
    // Forgets the last position, so that movement while disabled is not taken for finger speed
    // later.
    hasPrevious_ = false;
    seen_ = {};
}

void ScrollView::Update() {
    RectTransform* c = content.Get();
    if (!c) return;
    // Menus scroll while the game is paused: real time.
    float dt = Time::UnscaledDeltaTime();
    Vec2 position = c->anchoredPosition();
    if (isDragging()) {
        // Smooths the finger's speed: at dt = 0.02 a fifth of the new sample is blended in, and
        // the cap at 1 stops long frames from overshooting it.
        if (hasPrevious_ && dt > 0) {
            Vec2 frameVelocity = (position - previousPosition_) / dt;
            velocity_ = Lerp(velocity_, frameVelocity, std::min(1.0f, dt * 10));
        }
    } else if (inertia && velocity_ != Vec2{} && dt > 0) {
        // The power makes the decay independent of frame rate: two half-second steps multiply to
        // the same factor as a single step of one second.
        velocity_ *= std::pow(decelerationRate, dt);
        if (velocity_.Length() < 1) velocity_ = {};
        Vec2 wanted = velocity_ * dt;
        Vec2 moved = MoveContent(wanted);
        // Stopped by an edge: the glide ends there.
        if (std::abs(moved.x - wanted.x) > 1e-4f) velocity_.x = 0;
        if (std::abs(moved.y - wanted.y) > 1e-4f) velocity_.y = 0;
    } else if (LayoutMovedSinceCheck()) {
        // The content may have been resized or moved by code: back inside the edges.
        float lo, hi;
        if (vertical && AllowedMove(1, lo, hi)) MoveContent({0, std::clamp(0.0f, lo, hi)});
        if (horizontal && AllowedMove(0, lo, hi)) MoveContent({std::clamp(0.0f, lo, hi), 0});
        LayoutMovedSinceCheck();  // the clamp itself is no news
    }
    previousPosition_ = c->anchoredPosition();
    hasPrevious_ = true;
}

}  // namespace ry
