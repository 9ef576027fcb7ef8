#pragma once
// The screen as the game sees it: pixel size, dots per inch, safe area and
// target frame rate. The window code reports its size here; the desktop has
// no notches, so the safe area is the whole screen (insets 0).

#include "engine/core/math.hpp"

union SDL_Event;

namespace ry {

struct SafeAreaInsets {
    float left = 0, right = 0, top = 0, bottom = 0;
};

class Screen {
public:
    static int Width();
    static int Height();
    static void SetSize(int width, int height);
    static float Dpi();
    static void SetDpi(float dpi);

    // In pixels from the screen edges; zero on desktop.
    static SafeAreaInsets SafeInsets();
    static void SetSafeInsets(SafeAreaInsets insets);
    // The usable rectangle in pixels (x, y from the bottom-left corner).
    static Rect SafeArea();

    // Frames per second the frame loop aims for (shared with Time).
    static int TargetFrameRate();
    static void SetTargetFrameRate(int fps);

    // Window resizes; returns true when the event was a size change.
    static bool HandleSdlEvent(const SDL_Event& e);
};

}  // namespace ry
