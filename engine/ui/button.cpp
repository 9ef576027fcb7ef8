/*
 * Turns pointer events into a pressed flag and the button's own events, and derives the tint from
 * that flag and the interactable flag after each change.
 */
#include "engine/ui/button.hpp"

namespace ry {

void Button::Awake() {
    if (!targetGraphic) targetGraphic = gameObject().GetComponent<Graphic>();
    ApplyTint();
}

void Button::SetInteractable(bool on) {
    interactable_ = on;
    if (!on) pressed_ = false;
    ApplyTint();
}

void Button::OnDisable() {
    pressed_ = false;
    ApplyTint();
}

void Button::OnPointerDown(PointerEventData& e) {
    if (!interactable_) return;
    pressed_ = true;
    ApplyTint();
    onPointerDown.Invoke(e);
}

void Button::OnPointerUp(PointerEventData& e) {
    // Switching the button off or disabling it clears pressed_, so a release after that invokes
    // nothing.
    if (!pressed_) return;
    pressed_ = false;
    ApplyTint();
    onPointerUp.Invoke(e);
}

void Button::OnPointerClick(PointerEventData&) { Click(); }

void Button::ApplyTint() {
    if (Graphic* g = targetGraphic.Get())
        g->stateTint = !interactable_ ? disabledColor : pressed_ ? pressedColor : normalColor;
}

}  // namespace ry
