#pragma once
// One raw event from a touch screen, the mouse, the keyboard or the window, as
// Input queues it. The platform's events are translated into these at the edge
// (sdl_input_events.hpp); tests and scripted runs build them directly, so both
// travel the same path through Input.

#include <cstdint>

#include "engine/core/math.hpp"
#include "engine/input/keys.hpp"

namespace ry {

struct InputEvent {
    enum class Type : uint8_t {
        FingerDown,
        FingerMove,
        FingerUp,
        MouseDown,
        MouseUp,
        MouseMove,
        MouseWheel,
        KeyDown,
        KeyUp,
        Resized,    // the window's drawable area changed size
        FocusLost,  // every finger and button is let go
    };

    Type type = Type::FingerDown;
    // Fingers: which touch screen and which finger on it (any numbers, stable
    // while the finger is down).
    int64_t device = 0;
    int64_t finger = 0;
    // Fingers: 0..1 across the screen (x right, y down); mouse: window pixels.
    Vec2 position;
    MouseButton button = MouseButton::Left;
    // Wheel notches; positive = away from the user.
    float notches = 0;
    // Keys.
    Key key = Key::Unknown;
    KeyModifiers modifiers;
    bool repeat = false;
    // Resized: the new size in pixels.
    Vec2 size;
};

}  // namespace ry
