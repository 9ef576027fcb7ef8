#pragma once
// How the desktop window opens, and how the player left it last time.
//
// The game is made for a phone's whole screen, so it opens full screen; F11
// leaves full screen for a window and goes back. A window never opens larger
// than the display: its size is the one the player last gave it if that still
// fits the display's usable area (the desktop less panels and docks), else the
// largest 16:9 that fits in 90% of that area. The choice (full screen or not,
// and the window's size) is kept in the preference store under its own keys,
// next to the game's values and never touching them.

#include "engine/core/math.hpp"

namespace ry {

class PreferenceStore;

struct WindowSettings {
    bool fullscreen = true;
    // The window's size in window points when it is not full screen; 0 while
    // the player never sized it.
    int width = 0;
    int height = 0;

    bool operator==(const WindowSettings&) const = default;
};

// Preference keys; their values are whole numbers (full screen 0 or 1).
inline constexpr const char* kWindowFullScreenKey = "windowFullScreen";
inline constexpr const char* kWindowWidthKey = "windowWidth";
inline constexpr const char* kWindowHeightKey = "windowHeight";

// Smallest window the desktop allows (points), and the largest size believed.
inline constexpr int kMinWindowWidth = 320;
inline constexpr int kMinWindowHeight = 240;
inline constexpr int kMaxWindowSide = 16384;

// The stored choice. A stored value that is no usable choice is reported once,
// naming the preference file and the key, and the default is used instead (the
// stored value is left as it is until the player changes the window).
WindowSettings LoadWindowSettings(const PreferenceStore& store);
// Writes only the keys whose value changed.
void SaveWindowSettings(PreferenceStore& store, const WindowSettings& settings);

// The window's size (points) when not full screen, on a display whose usable
// area is `usable` (points).
Vec2 WindowedSize(const WindowSettings& settings, const Rect& usable);
// The largest 16:9 size in 90% of `usable`, in whole points.
Vec2 FittedWindowSize(const Rect& usable);

// The choice after the window changed: full screen as it is now, and the
// window's size when it is not full screen (a full-screen size is never taken
// as the player's window size).
WindowSettings AfterWindowChange(WindowSettings settings, bool fullscreen, Vec2 windowPoints);

}  // namespace ry
