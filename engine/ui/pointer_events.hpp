#pragma once
// Pointer events the UI system sends to elements, and the handler interfaces a
// component implements to receive them. An event goes to the nearest object,
// from the touched element up through its parents, that has an active component
// implementing the handler; every such component on that object gets it.
//
// Sequence for one finger: down -> (potential drag) -> [begin drag -> drag...]
// -> up -> click (when released over the pressed element without a drag) ->
// [end drag].

#include "engine/core/game_object.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"

namespace ry {

struct PointerEventData {
    int touchIndex = -1;  // index in the input's touch list this frame
    int fingerId = -1;
    Vec2 position;        // screen pixels, y down
    Vec2 delta;           // screen pixels moved this frame
    Vec2 pressPosition;
    Ref<GameObject> hovered;          // topmost raycast hit under the finger now
    Ref<GameObject> rawPointerPress;  // the element hit when the finger went down
    Ref<GameObject> pointerPress;     // the object that took the press (null once a drag took over)
    Ref<GameObject> pointerDrag;      // the object that receives drag events
    bool eligibleForClick = false;
    bool dragging = false;
    // A drag handler may set this in OnBeginDrag: the finger is handed to the game
    // (for example a sideways drag out of a vertical scroll view). No drag events
    // follow, the press stays with its element and no click fires on release.
    bool leftForScene = false;
};

struct IPointerDownHandler {
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
struct IPointerUpHandler {
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
struct IPointerClickHandler {
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
// Sent at press time to the object that would receive a drag.
struct IInitializePotentialDragHandler {
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
struct IBeginDragHandler {
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
struct IDragHandler {
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
struct IEndDragHandler {
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};

namespace ui_events {

// True when the object has an active, enabled component implementing H.
template <class H>
bool Handles(const GameObject& o) {
    for (int i = 0; i < o.componentCount(); ++i) {
        Component* c = o.componentAt(i);
        if (c->IsActiveAndEnabled() && !c->IsBeingDestroyed() && dynamic_cast<H*>(c)) return true;
    }
    return false;
}

// The object itself or its nearest ancestor that handles H.
template <class H>
GameObject* FindHandler(GameObject* o) {
    for (; o; o = o->parent())
        if (Handles<H>(*o)) return o;
    return nullptr;
}

// Calls `fn(handler)` on every active component of `o` implementing H.
template <class H, class Fn>
bool Execute(GameObject* o, Fn&& fn) {
    if (!o) return false;
    Ref<GameObject> keep(o);
    bool any = false;
    for (int i = 0; keep && i < o->componentCount(); ++i) {
        Component* c = o->componentAt(i);
        if (!c->IsActiveAndEnabled() || c->IsBeingDestroyed()) continue;
        if (auto* h = dynamic_cast<H*>(c)) {
            fn(*h);
            any = true;
        }
    }
    return any;
}

}  // namespace ui_events
}  // namespace ry
