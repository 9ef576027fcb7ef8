#pragma once
// One call for the app's SDL event pump: window size, focus, minimise,
// background and quit events go to Screen and AppLifecycle.

#include "engine/platform/app_lifecycle.hpp"
#include "engine/platform/screen.hpp"

namespace ry {

// True when the event was a platform event (the pump may still look at it).
inline bool HandlePlatformEvent(const SDL_Event& e) {
    const bool resized = Screen::HandleSdlEvent(e);
    return AppLifecycle::HandleSdlEvent(e) || resized;
}

}  // namespace ry
