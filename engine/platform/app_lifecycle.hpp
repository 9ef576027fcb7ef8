#pragma once
// The app's pause, resume and quit notifications. On desktop the window losing
// focus or being minimised pauses the app and getting it back resumes it; the
// app's event pump hands every SDL event to HandleSdlEvent.
//
// Pause and quit also save the preference store (after the handlers ran, so
// what they write is kept).

#include "engine/core/event.hpp"

union SDL_Event;

namespace ry {

class AppLifecycle {
public:
    static Event<>& OnPause();
    static Event<>& OnResume();
    // Raised once, when the app is about to quit.
    static Event<>& OnQuit();

    // Returns true when the event was one of ours (the pump may still look at it).
    static bool HandleSdlEvent(const SDL_Event& e);

    // What the SDL events come down to; the window state is tracked so that a
    // focus loss followed by a minimise pauses once.
    static void SetFocused(bool focused);
    static void SetMinimised(bool minimised);
    static void SetInBackground(bool background);
    static void RequestQuit();

    static bool IsPaused();
    static bool QuitRequested();

    // Back to a focused, running, not-quitting app; handlers stay (tests).
    static void ResetState();
};

}  // namespace ry
