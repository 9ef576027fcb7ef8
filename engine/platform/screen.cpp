/*
 * Holds one process-wide record of the screen's size, density and insets behind static accessors.
 * Window size events reach it through SetSize, while the frame rate is passed on to Time and not
 * stored here.
 */
#include "engine/platform/screen.hpp"

#include <SDL.h>

#include "engine/core/time.hpp"

namespace ry {
namespace {
struct ScreenState {
    int width = 1280;
    int height = 720;
    float dpi = 96;
    SafeAreaInsets insets;
};
ScreenState& State() {
    static ScreenState s;
    return s;
}
}  // namespace

int Screen::Width() { return State().width; }
int Screen::Height() { return State().height; }

void Screen::SetSize(int width, int height) {
    // Keeps both sides at 1 or more, so dividing by them is defined even for a window reported as
    // 0 wide.
    State().width = width > 0 ? width : 1;
    State().height = height > 0 ? height : 1;
}

float Screen::Dpi() { return State().dpi; }
void Screen::SetDpi(float dpi) { State().dpi = dpi > 0 ? dpi : 96; }

SafeAreaInsets Screen::SafeInsets() { return State().insets; }
void Screen::SetSafeInsets(SafeAreaInsets insets) { State().insets = insets; }

Rect Screen::SafeArea() {
    // With width 1280 and insets of 40 left and right, x is 40 and the width 1200. The bottom
    // inset becomes y, as the origin is bottom-left.
    const ScreenState& s = State();
    return {s.insets.left, s.insets.bottom, s.width - s.insets.left - s.insets.right,
            s.height - s.insets.top - s.insets.bottom};
}

int Screen::TargetFrameRate() { return Time::TargetFrameRate(); }
void Screen::SetTargetFrameRate(int fps) { Time::SetTargetFrameRate(fps); }

bool Screen::HandleSdlEvent(const SDL_Event& e) {
    // SDL sends SIZE_CHANGED for resizes made by the program as well as by the user.
    if (e.type != SDL_WINDOWEVENT || e.window.event != SDL_WINDOWEVENT_SIZE_CHANGED) return false;
    SetSize(e.window.data1, e.window.data2);
    return true;
}

}  // namespace ry
