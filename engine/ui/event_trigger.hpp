#pragma once
// Pointer callbacks on any element without writing a component: game code adds
// handlers to the events it needs (hold-to-fire buttons, drag-out item buttons).

#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "engine/ui/pointer_events.hpp"

namespace ry {

class EventTrigger final : public Component,
                           public IPointerDownHandler,
                           public IPointerUpHandler,
                           public IPointerClickHandler {
public:
    Event<PointerEventData&> onPointerDown;
    Event<PointerEventData&> onPointerUp;
    Event<PointerEventData&> onPointerClick;

    void OnPointerDown(PointerEventData& e) override { onPointerDown.Invoke(e); }
    void OnPointerUp(PointerEventData& e) override { onPointerUp.Invoke(e); }
    void OnPointerClick(PointerEventData& e) override { onPointerClick.Invoke(e); }
};

}  // namespace ry
