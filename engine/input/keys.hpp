#pragma once
// The keys and mouse buttons the game can react to, in our own words. Keys are
// physical positions (the key where a US keyboard has "Z" is Key::Z on every
// layout), so shortcuts stay where the fingers expect them.

#include <cstdint>
#include <optional>
#include <string_view>

namespace ry {

enum class Key : uint8_t {
    Unknown,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    Escape,
    Back,  // the phone's back key
    Return, Space, Tab, Backspace, Delete,
    Left, Right, Up, Down,
    LeftCtrl, RightCtrl, LeftShift, RightShift, LeftAlt, RightAlt,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
};

enum class MouseButton : uint8_t { Left, Middle, Right, Other };

// The modifier keys held when a key went down.
struct KeyModifiers {
    bool ctrl = false;
    bool shift = false;
    bool alt = false;
    constexpr bool operator==(const KeyModifiers&) const = default;
};

// One key going down, as the key handlers of Input see it.
struct KeyPress {
    Key key = Key::Unknown;
    KeyModifiers modifiers;
    bool repeat = false;  // held down long enough to repeat
};

// "Z", "Digit0" ... as scenario files write keys; "Unknown" for Key::Unknown.
std::string_view KeyName(Key key);
// The key of a name in any letter case; nullopt for a name no key has.
std::optional<Key> KeyFromName(std::string_view name);

}  // namespace ry
