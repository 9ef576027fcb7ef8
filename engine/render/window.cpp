/*
 * Opens a desktop window through SDL and pumps its events. Window::Create starts the video
 * subsystem if needed, refuses drivers that show nothing on a screen, and wraps the SDL window in
 * an object that destroys it. Start-up failures come back as false or null, with text in the
 * optional error string.
 */
#include "engine/render/window.hpp"

#include <SDL.h>

namespace ry {

bool EnsureSdlVideo(std::string* error) {
    if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (error) *error = std::string("cannot start SDL video: ") + SDL_GetError();
        return false;
    }
    return true;
}

bool UsableDisplayBounds(Rect& out, std::string* error) {
    if (!EnsureSdlVideo(error)) return false;
    SDL_Rect r{};
    // An empty rectangle counts as failure too, so on success the width and height are positive;
    // on failure out is left untouched.
    if (SDL_GetDisplayUsableBounds(0, &r) != 0 || r.w <= 0 || r.h <= 0) {
        if (error) *error = std::string("cannot read the display's size: ") + SDL_GetError();
        return false;
    }
    out = {static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.w), static_cast<float>(r.h)};
    return true;
}

std::unique_ptr<Window> Window::Create(const WindowOptions& o, std::string* error) {
    if (!EnsureSdlVideo(error)) return nullptr;
    const char* driver = SDL_GetCurrentVideoDriver();
    // These drivers can create windows that nobody sees, so a successful SDL_CreateWindow alone
    // would not prove there is a display.
    if (driver && (std::string(driver) == "dummy" || std::string(driver) == "offscreen")) {
        if (error) *error = std::string("no display (SDL video driver '") + driver + "')";
        return nullptr;
    }
    Uint32 flags = SDL_WINDOW_SHOWN;
    if (o.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (o.highDpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* w = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width,
                                     o.height, flags);
    if (!w) {
        if (error) *error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    SDL_SetWindowMinimumSize(w, 320, 240);
    // The constructor is private, so std::make_unique could not call it.
    std::unique_ptr<Window> win(new Window(w));
    win->fullscreen_ = o.fullscreen;
    return win;
}

Window::~Window() {
    if (window_) SDL_DestroyWindow(window_);
}

bool Window::PumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                quit_ = true;
                break;
            case SDL_KEYDOWN:
                // Holding F11 sends repeated key-down events; ignoring repeats gives one toggle
                // per press.
                if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) ToggleFullscreen();
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) onResized.Invoke(drawableSize());
                break;
            default:
                break;
        }
        // Runs for quit events as well, and the loop goes on after one, so listeners still receive
        // the rest of the queue.
        onEvent.Invoke(e);
    }
    return !quit_;
}

void Window::SetFullscreen(bool on) {
    // The flag changes only when SDL accepts the switch, so after a failure ToggleFullscreen
    // requests the same mode again.
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) fullscreen_ = on;
}

Vec2 Window::windowSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

Vec2 Window::drawableSize() const {
    int w = 0, h = 0;
    // With high DPI this can exceed windowSize: 1280 points at a scale of 2 are 2560 pixels.
    SDL_GetWindowSizeInPixels(window_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

}  // namespace ry
