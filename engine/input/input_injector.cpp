#include "engine/input/input_injector.hpp"

#include "engine/core/log.hpp"
#include "engine/core/ref.hpp"
#include "engine/render/camera.hpp"

namespace ry {

Vec2 InputInjector::WorldToScreen(Vec2 world) const {
    if (!worldToScreen_) {
        LogError("InputInjector: a world point was injected with no world-to-screen conversion set");
        return world;
    }
    return worldToScreen_(world);
}

void InputInjector::UseCamera(const Camera& camera) {
    Ref<Camera> cam(const_cast<Camera*>(&camera));
    Input* input = &input_;
    worldToScreen_ = [cam, input](Vec2 world) {
        const Camera* c = cam.Get();
        if (!c) {
            LogError("InputInjector: the camera used for world points no longer exists");
            return world;
        }
        Vec2 px = c->pixelSize();
        Vec2 screen = input->screenSize();
        Vec2 p = c->WorldToScreen(world);
        return Vec2{px.x > 0 ? p.x * screen.x / px.x : p.x, px.y > 0 ? p.y * screen.y / px.y : p.y};
    };
}

void InputInjector::Finger(uint32_t type, int finger, Vec2 screen) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.type = type;
    e.tfinger.touchId = kTouchDevice;
    e.tfinger.fingerId = finger;
    Vec2 size = input_.screenSize();
    e.tfinger.x = size.x > 0 ? screen.x / size.x : 0;
    e.tfinger.y = size.y > 0 ? screen.y / size.y : 0;
    e.tfinger.pressure = type == SDL_FINGERUP ? 0.0f : 1.0f;
    input_.HandleEvent(e);
}

void InputInjector::FingerDown(int finger, Vec2 screen) { Finger(SDL_FINGERDOWN, finger, screen); }
void InputInjector::FingerMove(int finger, Vec2 screen) { Finger(SDL_FINGERMOTION, finger, screen); }
void InputInjector::FingerUp(int finger, Vec2 screen) { Finger(SDL_FINGERUP, finger, screen); }

void InputInjector::Tap(Vec2 screen, int finger) {
    FingerDown(finger, screen);
    NextFrame();
    FingerUp(finger, screen);
    NextFrame();
}

void InputInjector::Drag(Vec2 from, Vec2 to, int moveFrames, int finger, bool release) {
    if (moveFrames < 1) moveFrames = 1;
    FingerDown(finger, from);
    NextFrame();
    for (int i = 1; i <= moveFrames; ++i) {
        FingerMove(finger, Lerp(from, to, static_cast<float>(i) / static_cast<float>(moveFrames)));
        NextFrame();
    }
    if (release) {
        FingerUp(finger, to);
        NextFrame();
    }
}

void InputInjector::Pinch(Vec2 center, float startDistance, float endDistance, int moveFrames) {
    if (moveFrames < 1) moveFrames = 1;
    auto place = [&](float distance, bool down) {
        Vec2 half{distance * 0.5f, 0};
        if (down) {
            FingerDown(0, center - half);
            FingerDown(1, center + half);
        } else {
            FingerMove(0, center - half);
            FingerMove(1, center + half);
        }
        NextFrame();
    };
    place(startDistance, true);
    for (int i = 1; i <= moveFrames; ++i)
        place(Lerp(startDistance, endDistance, static_cast<float>(i) / static_cast<float>(moveFrames)), false);
    Vec2 half{endDistance * 0.5f, 0};
    FingerUp(0, center - half);
    FingerUp(1, center + half);
    NextFrame();
}

void InputInjector::MouseButton(bool down, Vec2 screen) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.type = e.type;
    e.button.which = 0;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = down ? 1 : 0;
    e.button.x = static_cast<Sint32>(screen.x);
    e.button.y = static_cast<Sint32>(screen.y);
    input_.HandleEvent(e);
}

void InputInjector::MouseMove(Vec2 screen) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.type = SDL_MOUSEMOTION;
    e.motion.which = 0;
    e.motion.x = static_cast<Sint32>(screen.x);
    e.motion.y = static_cast<Sint32>(screen.y);
    input_.HandleEvent(e);
}

void InputInjector::MouseWheel(Vec2 screen, float notches) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.type = SDL_MOUSEWHEEL;
    e.wheel.which = 0;
    e.wheel.y = static_cast<Sint32>(notches);
    e.wheel.preciseY = notches;
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    e.wheel.mouseX = static_cast<Sint32>(screen.x);
    e.wheel.mouseY = static_cast<Sint32>(screen.y);
    input_.HandleEvent(e);
}

void InputInjector::Key(SDL_Scancode scancode, bool down, SDL_Keycode key, uint16_t mod) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.type = e.type;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = scancode;
    e.key.keysym.sym = key;
    e.key.keysym.mod = mod;
    input_.HandleEvent(e);
}

}  // namespace ry
