/*
 * Turns each frame's touches into press, drag and click calls on UI objects, and decides when the
 * canvases are laid out again. OnInput brings the layout up to date before it hit-tests, then
 * passes each touch to Press, Move or Release according to its phase. What a finger pressed or
 * drags is kept in pointers_ under its finger id from frame to frame, while overUI_ is rebuilt on
 * each OnInput and indexed by touch. Handlers receive that same pointer state and may change it,
 * so references are read again after a call.
 */
#include "engine/ui/ui_system.hpp"

#include "engine/core/scene.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/layout_changes.hpp"
#include "engine/ui/layout_group.hpp"
#include "engine/ui/rect_mask.hpp"

namespace ry {

namespace {

// Depth-first in draw order; `hit` ends as the last (topmost) graphic under the
// point. UI elements are walked through their kept links; an object without a
// RectTransform in between is walked the slow way.
void RaycastObject(GameObject& o, Vec2 screen, GameObject*& hit);

// An inactive object ends the walk for its whole subtree, as does an active mask that the point
// lies outside.
void RaycastElement(RectTransform& rt, Vec2 screen, GameObject*& hit) {
    GameObject& o = rt.gameObject();
    if (!o.activeInHierarchy()) return;
    if (RectMask2D* mask = rt.mask(); mask && mask->IsActiveAndEnabled() && !rt.ContainsScreenPoint(screen))
        return;  // nothing under a mask outside it
    // One graphic is enough, since a second one could only report the same object. The children
    // come afterwards and overwrite `hit`, so a child drawn over its parent wins.
    for (Graphic* g : rt.graphics()) {
        if (!g->IsBeingDestroyed() && g->Raycast(screen)) {
            hit = &o;
            break;
        }
    }
    for (const RectTransform::ChildLink& c : rt.childLinks()) {
        if (c.rect)
            RaycastElement(*c.rect, screen, hit);
        else
            RaycastObject(*c.object, screen, hit);
    }
}

void RaycastObject(GameObject& o, Vec2 screen, GameObject*& hit) {
    if (RectTransform* rt = o.GetComponent<RectTransform>()) return RaycastElement(*rt, screen, hit);
    if (!o.activeInHierarchy()) return;
    for (int i = 0; i < o.componentCount(); ++i) {
        auto* g = dynamic_cast<Graphic*>(o.componentAt(i));
        if (g && g->Raycast(screen)) {
            hit = &o;
            break;
        }
    }
    for (int i = 0; i < o.childCount(); ++i) RaycastObject(*o.child(i), screen, hit);
}

}  // namespace

void UISystem::LayoutAll() {
    Canvas::SetScreenSize(input_.screenSize());
    // Marks made while laying out (none are expected) count for the next pass.
    laidOutVersion_ = LayoutChanges::version();
    (void)LayoutGroup::AnySettingsChanged();  // this pass applies them
    ++layoutPasses_;
    LayoutChanges::CountPass();
    for (Canvas* c : Canvas::DrawOrder(scene_)) c->Layout();
}

bool UISystem::LayoutIfChanged() {
    // The screen size is set before the checks so that NeedsLayout is asked against the current
    // one.
    Canvas::SetScreenSize(input_.screenSize());
    bool changed = LayoutChanges::version() != laidOutVersion_;
    // `|=` runs each check even when a change is already known, where `||` would stop at the first
    // one.
    changed |= LayoutGroup::AnySettingsChanged();
    for (Canvas* c : Canvas::DrawOrder(scene_)) changed |= c->NeedsLayout();
    if (!changed) return false;
    LayoutAll();
    return true;
}

// Walks the draw order backwards and stops at the first canvas with a hit, so a canvas behind it
// is not searched. It lays nothing out itself: the answer fits the last layout pass.
GameObject* UISystem::Raycast(Vec2 screen) const {
    const std::vector<Canvas*>& canvases = Canvas::DrawOrder(scene_);
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        GameObject* hit = nullptr;
        RaycastElement((*it)->rectTransform(), screen, hit);
        if (hit) return hit;
    }
    return nullptr;
}

void UISystem::OnInput() {
    LayoutIfChanged();
    const std::vector<Touch>& touches = input_.touches();
    overUI_.assign(touches.size(), false);

    // Pointers whose finger is gone without an end (the system was added late, a reset).
    for (auto it = pointers_.begin(); it != pointers_.end();) {
        if (input_.IndexOfFinger(it->first) < 0)
            it = pointers_.erase(it);
        else
            ++it;
    }

    for (size_t i = 0; i < touches.size(); ++i) {
        const Touch& t = touches[i];
        GameObject* hit = Raycast(t.position);
        overUI_[i] = hit != nullptr;
        // `fresh` is true when this finger had no entry yet. The fields below are refreshed before
        // the phase is handled, so handlers see this frame's position and hit.
        auto [it, fresh] = pointers_.try_emplace(t.fingerId);
        PointerEventData& d = it->second;
        d.touchIndex = static_cast<int>(i);
        d.fingerId = t.fingerId;
        d.position = t.position;
        d.delta = t.deltaPosition;
        d.hovered = hit;
        switch (t.phase) {
            case TouchPhase::Began: Press(d); break;
            case TouchPhase::Moved: Move(d); break;
            case TouchPhase::Stationary: break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled:
                // A finger first seen in its final phase was never pressed here, so there is
                // nothing to release.
                if (!fresh) Release(d, t.phase == TouchPhase::Canceled);
                break;
        }
        if (!t.IsDown()) {
            // Kept readable for game code this frame; dropped next frame.
            d.pointerPress.Reset();
            d.pointerDrag.Reset();
            d.dragging = false;
        }
    }
}

void UISystem::Press(PointerEventData& d) {
    using namespace ui_events;
    GameObject* hit = d.hovered.Get();
    d.pressPosition = d.position;
    d.eligibleForClick = true;
    d.dragging = false;
    d.leftForScene = false;
    d.rawPointerPress = hit;

    // A press handler is preferred and called at once. Without one, the click handler is only
    // remembered as the pressed object, so that Release can match it against the object under the
    // finger.
    GameObject* press = FindHandler<IPointerDownHandler>(hit);
    if (press)
        Execute<IPointerDownHandler>(press, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
    else
        press = FindHandler<IPointerClickHandler>(hit);
    d.pointerPress = press;

    GameObject* drag = FindHandler<IDragHandler>(hit);
    d.pointerDrag = drag;
    if (drag)
        Execute<IInitializePotentialDragHandler>(drag, [&](IInitializePotentialDragHandler& h) {
            h.OnInitializePotentialDrag(d);
        });
}

void UISystem::Move(PointerEventData& d) {
    using namespace ui_events;
    if (d.leftForScene) return;
    GameObject* drag = d.pointerDrag.Get();
    if (!drag) return;
    if (!d.dragging) {
        // Squared lengths avoid a root: at the default threshold of 10, a travel of (6, 8) gives
        // 100, which is not below 100, so the drag begins.
        if ((d.position - d.pressPosition).SqrLength() < dragThresholdPixels * dragThresholdPixels) return;
        Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
        if (d.leftForScene) {
            // The game takes the finger over; the pressed element keeps the press, no click.
            d.eligibleForClick = false;
            d.pointerDrag.Reset();
            return;
        }
        d.dragging = true;
        // A drag taken by someone else (a scroll view around a button) ends the press.
        GameObject* press = d.pointerPress.Get();
        if (press && press != drag) {
            Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
            d.pointerPress.Reset();
        }
        // A press and drag on the same object stays eligible, so it can still end in a click. With
        // no pressed object, or a different one, the click is lost.
        if (press != drag) d.eligibleForClick = false;
        drag = d.pointerDrag.Get();
        if (!drag) return;
    }
    Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(d); });
}

// A canceled touch still gets its pointer-up and end-drag calls, so handlers can undo their
// pressed or dragging state; only the click is withheld.
void UISystem::Release(PointerEventData& d, bool canceled) {
    using namespace ui_events;
    GameObject* press = d.pointerPress.Get();
    if (press) Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    // A click needs the release over the element that took the press.
    press = d.pointerPress.Get();
    if (!canceled && press && d.eligibleForClick && FindHandler<IPointerClickHandler>(d.hovered.Get()) == press)
        Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
    if (d.dragging)
        if (GameObject* drag = d.pointerDrag.Get())
            Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(d); });
}

bool UISystem::IsPointerOverUI(int touchIndex) const {
    return touchIndex >= 0 && static_cast<size_t>(touchIndex) < overUI_.size() && overUI_[static_cast<size_t>(touchIndex)];
}

// The result points into pointers_, so it must not be kept: OnInput erases the entry once the
// finger is gone, and closing the scene clears them all.
const PointerEventData* UISystem::PointerData(int touchIndex) const {
    const std::vector<Touch>& touches = input_.touches();
    if (touchIndex < 0 || static_cast<size_t>(touchIndex) >= touches.size()) return nullptr;
    auto it = pointers_.find(touches[static_cast<size_t>(touchIndex)].fingerId);
    return it == pointers_.end() ? nullptr : &it->second;
}

bool UISystem::HasLeftForScene(int touchIndex) const {
    const PointerEventData* d = PointerData(touchIndex);
    return d && d->leftForScene;
}

}  // namespace ry
