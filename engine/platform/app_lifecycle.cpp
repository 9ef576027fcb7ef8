/*
 * Folds focus, minimised and background flags into one paused state and raises an event when it
 * flips. Each setter, called directly or from HandleSdlEvent, writes its flag and leaves the
 * decision to Refresh. RequestQuit goes its own way: it latches quitting, after which Refresh
 * raises nothing more until ResetState.
 */
#include "engine/platform/app_lifecycle.hpp"

#include <SDL.h>

#include "engine/resources/preference_store.hpp"

namespace ry {
namespace {

struct LifecycleState {
    bool focused = true;
    bool minimised = false;
    bool background = false;
    bool paused = false;
    bool quitting = false;
};

LifecycleState& State() {
    static LifecycleState s;
    return s;
}

void Refresh() {
    LifecycleState& s = State();
    const bool shouldPause = !s.focused || s.minimised || s.background;
    // One reason is enough to stay paused: a window restored without focus resumes only when focus
    // returns.
    if (shouldPause == s.paused || s.quitting) return;
    // Stored before the handlers run, so IsPaused already gives the new answer inside them.
    s.paused = shouldPause;
    if (shouldPause) {
        AppLifecycle::OnPause().Invoke();
        PreferenceStore::SaveIfOpen();
    } else {
        AppLifecycle::OnResume().Invoke();
    }
}

}  // namespace

Event<>& AppLifecycle::OnPause() {
    static Event<> e;
    return e;
}

Event<>& AppLifecycle::OnResume() {
    static Event<> e;
    return e;
}

Event<>& AppLifecycle::OnQuit() {
    static Event<> e;
    return e;
}

void AppLifecycle::SetFocused(bool focused) {
    State().focused = focused;
    Refresh();
}

void AppLifecycle::SetMinimised(bool minimised) {
    State().minimised = minimised;
    Refresh();
}

void AppLifecycle::SetInBackground(bool background) {
    State().background = background;
    Refresh();
}

void AppLifecycle::RequestQuit() {
    if (State().quitting) return;
    // Latched before the handlers run, so a handler that asks to quit again returns at once
    // instead of recursing.
    State().quitting = true;
    OnQuit().Invoke();
    PreferenceStore::SaveIfOpen();
}

bool AppLifecycle::IsPaused() { return State().paused; }
bool AppLifecycle::QuitRequested() { return State().quitting; }
void AppLifecycle::ResetState() { State() = {}; }

bool AppLifecycle::HandleSdlEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING: RequestQuit(); return true;
        case SDL_APP_WILLENTERBACKGROUND: SetInBackground(true); return true;
        case SDL_APP_DIDENTERFOREGROUND: SetInBackground(false); return true;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST: SetFocused(false); return true;
                case SDL_WINDOWEVENT_FOCUS_GAINED: SetFocused(true); return true;
                case SDL_WINDOWEVENT_MINIMIZED: SetMinimised(true); return true;
                case SDL_WINDOWEVENT_RESTORED:
                // A minimised window can come back maximised, so both events clear the flag.
                case SDL_WINDOWEVENT_MAXIMIZED: SetMinimised(false); return true;
                default: return false;
            }
        default: return false;
    }
}

}  // namespace ry
