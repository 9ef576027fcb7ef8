/*
 * Converts between Key values and their printed names through one table whose order must match the
 * Key enum. A key added to the enum needs its name at the same place in the table.
 */
#include "engine/input/keys.hpp"

#include <array>

namespace ry {

namespace {

// Indexed by Key; letters and digits are spelt as they are printed on the keys.
constexpr std::array<std::string_view, static_cast<size_t>(Key::F12) + 1> kNames = {
    "Unknown",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z",
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    "Escape", "Back", "Return", "Space", "Tab", "Backspace", "Delete",
    "Left", "Right", "Up", "Down",
    "Left Ctrl", "Right Ctrl", "Left Shift", "Right Shift", "Left Alt", "Right Alt",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
};

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

}  // namespace

// A value past the end of the table, such as one cast from a bad number, reads as "Unknown".
std::string_view KeyName(Key key) {
    const auto i = static_cast<size_t>(key);
    return i < kNames.size() ? kNames[i] : kNames[0];
}

std::optional<Key> KeyFromName(std::string_view name) {
    // Starts at 1 to skip "Unknown", so that name gives nullopt like a name not in the table.
    for (size_t i = 1; i < kNames.size(); ++i)
        if (SameIgnoringCase(kNames[i], name)) return static_cast<Key>(i);
    return std::nullopt;
}

}  // namespace ry
