#pragma once
// The desktop window: resizable, high-DPI aware, F11 toggles full screen.
// The window owns the SDL event pump: PumpEvents() reads every pending SDL
// event once, handles its own (close, resize, F11) and passes each event to
// onEvent so input and other modules see the same stream.

#include <memory>
#include <string>

#include "engine/core/event.hpp"
#include "engine/core/math.hpp"

struct SDL_Window;
union SDL_Event;

namespace ry {

struct WindowOptions {
    std::string title = "Ragyard";
    int width = 1280;  // window points
    int height = 720;
    bool fullscreen = false;
    bool resizable = true;
    bool highDpi = true;
};

class Window {
public:
    // nullptr with *error set when there is no display or SDL cannot open one.
    static std::unique_ptr<Window> Create(const WindowOptions& options, std::string* error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* sdl() const { return window_; }

    // Handles pending events; false once the user asked to close the window.
    bool PumpEvents();
    bool quitRequested() const { return quit_; }
    void RequestQuit() { quit_ = true; }

    void SetFullscreen(bool on);
    bool fullscreen() const { return fullscreen_; }
    void ToggleFullscreen() { SetFullscreen(!fullscreen_); }

    // Size in window points (what mouse events use) and in drawable pixels.
    Vec2 windowSize() const;
    Vec2 drawableSize() const;

    // Every SDL event read by PumpEvents, after the window's own handling.
    Event<const SDL_Event&> onEvent;
    // Drawable pixel size after a resize or full-screen switch.
    Event<Vec2> onResized;

private:
    explicit Window(SDL_Window* w) : window_(w) {}
    SDL_Window* window_;
    bool quit_ = false;
    bool fullscreen_ = false;
};

// SDL video subsystem, started once and kept for the program's life.
bool EnsureSdlVideo(std::string* error);

// The first display's area for windows (the desktop less panels and docks), in
// window points; false with *error set when there is no display to ask.
bool UsableDisplayBounds(Rect& out, std::string* error);

}  // namespace ry
