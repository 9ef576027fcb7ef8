/*
 * Translates one SDL event at a time into an InputEvent and keeps no state between calls. The
 * event type picks a branch, which fills the fields that matter for that type and leaves the rest
 * at their defaults. Events that SDL synthesises between touch and mouse are recognised by their
 * reserved ids and dropped, as are the types not handled here. Keys are mapped by scancode, with
 * the key code as a fallback for the back key.
 */
#include "engine/input/sdl_input_events.hpp"

#include <SDL.h>

namespace ry {

namespace {

// The range checks rely on letters, digits 1 to 9 and F1 to F12 being consecutive in both enums.
// SDL_SCANCODE_C lies 2 after SDL_SCANCODE_A, so it becomes Key::A + 2, which is Key::C.
// Reordering Key would break this arithmetic.
Key KeyFromScancode(SDL_Scancode code, SDL_Keycode sym) {
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z)
        return static_cast<Key>(static_cast<int>(Key::A) + (code - SDL_SCANCODE_A));
    // SDL orders the digit row 1..9, 0.
    if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9)
        return static_cast<Key>(static_cast<int>(Key::Digit1) + (code - SDL_SCANCODE_1));
    if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12)
        return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDL_SCANCODE_F1));
    switch (code) {
        // Zero follows 9 in SDL but comes before 1 in Key, so it can't share the offset used for
        // the other digits.
        case SDL_SCANCODE_0: return Key::Digit0;
        case SDL_SCANCODE_ESCAPE: return Key::Escape;
        case SDL_SCANCODE_AC_BACK: return Key::Back;
        case SDL_SCANCODE_RETURN: return Key::Return;
        case SDL_SCANCODE_SPACE: return Key::Space;
        case SDL_SCANCODE_TAB: return Key::Tab;
        case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
        case SDL_SCANCODE_DELETE: return Key::Delete;
        case SDL_SCANCODE_LEFT: return Key::Left;
        case SDL_SCANCODE_RIGHT: return Key::Right;
        case SDL_SCANCODE_UP: return Key::Up;
        case SDL_SCANCODE_DOWN: return Key::Down;
        case SDL_SCANCODE_LCTRL: return Key::LeftCtrl;
        case SDL_SCANCODE_RCTRL: return Key::RightCtrl;
        case SDL_SCANCODE_LSHIFT: return Key::LeftShift;
        case SDL_SCANCODE_RSHIFT: return Key::RightShift;
        case SDL_SCANCODE_LALT: return Key::LeftAlt;
        case SDL_SCANCODE_RALT: return Key::RightAlt;
        default: break;
    }
    // Some phones report their back key only by key code.
    return sym == SDLK_AC_BACK ? Key::Back : Key::Unknown;
}

MouseButton ButtonOf(uint8_t button) {
    switch (button) {
        case SDL_BUTTON_LEFT: return MouseButton::Left;
        case SDL_BUTTON_MIDDLE: return MouseButton::Middle;
        case SDL_BUTTON_RIGHT: return MouseButton::Right;
        default: return MouseButton::Other;
    }
}

InputEvent Finger(InputEvent::Type type, const SDL_TouchFingerEvent& t) {
    InputEvent ev;
    ev.type = type;
    ev.device = t.touchId;
    ev.finger = t.fingerId;
    // SDL already reports finger positions as fractions of the window, the form InputEvent
    // expects, so no scaling is done.
    ev.position = {t.x, t.y};
    return ev;
}

InputEvent KeyEvent(InputEvent::Type type, const SDL_KeyboardEvent& k) {
    InputEvent ev;
    ev.type = type;
    ev.key = KeyFromScancode(k.keysym.scancode, k.keysym.sym);
    // Each KMOD mask covers the left and the right key, so either one sets the flag.
    ev.modifiers = {.ctrl = (k.keysym.mod & KMOD_CTRL) != 0,
                    .shift = (k.keysym.mod & KMOD_SHIFT) != 0,
                    .alt = (k.keysym.mod & KMOD_ALT) != 0};
    ev.repeat = k.repeat != 0;
    return ev;
}

Vec2 Pixels(Sint32 x, Sint32 y) { return {static_cast<float>(x), static_cast<float>(y)}; }

}  // namespace

std::optional<InputEvent> InputEventFromSdl(const SDL_Event& e) {
    using T = InputEvent::Type;
    InputEvent ev;
    switch (e.type) {
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            // This check and the SDL_TOUCH_MOUSEID ones below work by id, so they hold even when
            // the hints in StopSdlTouchMouseDuplication have not been set.
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return std::nullopt;
            return Finger(e.type == SDL_FINGERDOWN ? T::FingerDown : e.type == SDL_FINGERUP ? T::FingerUp : T::FingerMove,
                          e.tfinger);
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID) return std::nullopt;
            ev.type = e.type == SDL_MOUSEBUTTONDOWN ? T::MouseDown : T::MouseUp;
            ev.button = ButtonOf(e.button.button);
            ev.position = Pixels(e.button.x, e.button.y);
            return ev;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return std::nullopt;
            ev.type = T::MouseMove;
            ev.position = Pixels(e.motion.x, e.motion.y);
            return ev;
        case SDL_MOUSEWHEEL:
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return std::nullopt;
            ev.type = T::MouseWheel;
            // Smooth wheels and touchpads can send a fraction while the whole count is still 0:
            // preciseY = 0.25 with y = 0 gives 0.25 notches. A zero preciseY falls back to the
            // whole count.
            ev.notches = e.wheel.preciseY != 0 ? e.wheel.preciseY : static_cast<float>(e.wheel.y);
            // With flipped (natural) scrolling SDL reports the opposite sign; negating it restores
            // positive as away from the user, so -1 becomes 1.
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) ev.notches = -ev.notches;
            ev.position = Pixels(e.wheel.mouseX, e.wheel.mouseY);
            return ev;
        case SDL_KEYDOWN: return KeyEvent(T::KeyDown, e.key);
        case SDL_KEYUP: return KeyEvent(T::KeyUp, e.key);
        case SDL_WINDOWEVENT:
            // SDL can send both of these for one resize by the user, giving two Resized events.
            // Each carries the full new size, not a difference, so handling it twice ends at the
            // same size.
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED) {
                ev.type = T::Resized;
                ev.size = Pixels(e.window.data1, e.window.data2);
                return ev;
            }
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                ev.type = T::FocusLost;
                return ev;
            }
            return std::nullopt;
        default: return std::nullopt;
    }
}

void StopSdlTouchMouseDuplication() {
    // "0" turns each conversion off inside SDL, one hint for each direction.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
}

}  // namespace ry
