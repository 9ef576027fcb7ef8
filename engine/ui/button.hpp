#pragma once
// A pressable element. onClick fires when a press is released over the button
// without having turned into a drag; onPointerDown/onPointerUp fire for every
// accepted press (hold-to-fire buttons use them). While pressed or not
// interactable, the target graphic is tinted.

#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "engine/core/ref.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/pointer_events.hpp"

namespace ry {

class Button final : public Component,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler {
public:
    Event<> onClick;
    Event<PointerEventData&> onPointerDown;
    Event<PointerEventData&> onPointerUp;

    // Tinted by state; defaults to the graphic on the button's own object.
    Ref<Graphic> targetGraphic;
    Color normalColor = Color::White();
    Color pressedColor{0.784f, 0.784f, 0.784f, 1};
    Color disabledColor{0.784f, 0.784f, 0.784f, 0.5f};

    bool interactable() const { return interactable_; }
    void SetInteractable(bool on);
    bool isPressed() const { return pressed_; }

    // Runs the click callbacks as if the button had been tapped.
    void Click() {
        if (interactable_) onClick.Invoke();
    }

    void Awake() override;
    void OnDisable() override;
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerClick(PointerEventData& e) override;

private:
    void ApplyTint();

    bool interactable_ = true;
    bool pressed_ = false;
};

}  // namespace ry
