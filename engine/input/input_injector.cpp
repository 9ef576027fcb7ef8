/*
 * Turns scripted gestures into the InputEvents that Input consumes. The gesture helpers are built
 * from single finger events with frame breaks between them, so the order of calls fixes which
 * frame sees which event. Finger events carry positions as fractions of the screen, mouse events
 * carry whole pixels. World points first pass through a stored conversion, which must be set
 * before a *World helper is used; without it the point is logged and passed on as if it were
 * pixels.
 */
#include "engine/input/input_injector.hpp"

#include <cmath>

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
    // Ref takes a non-const pointer, hence the cast; the lambda reads the camera through a const
    // pointer.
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
        // With 550 camera pixels across an 1100 pixel screen, x = 100 becomes 200. An axis whose
        // camera size is zero stays unscaled, which avoids a division by zero.
        return Vec2{px.x > 0 ? p.x * screen.x / px.x : p.x, px.y > 0 ? p.y * screen.y / px.y : p.y};
    };
}

void InputInjector::Finger(InputEvent::Type type, int finger, Vec2 screen) {
    InputEvent e;
    e.type = type;
    e.device = kTouchDevice;
    e.finger = finger;
    const Vec2 size = input_.screenSize();
    // On an 1100 pixel wide screen x = 275 is queued as 0.25. The size is read at queue time, so
    // set the screen size before injecting.
    e.position = {size.x > 0 ? screen.x / size.x : 0, size.y > 0 ? screen.y / size.y : 0};
    input_.Queue(e);
}

void InputInjector::FingerDown(int finger, Vec2 screen) { Finger(InputEvent::Type::FingerDown, finger, screen); }
void InputInjector::FingerMove(int finger, Vec2 screen) { Finger(InputEvent::Type::FingerMove, finger, screen); }
void InputInjector::FingerUp(int finger, Vec2 screen) { Finger(InputEvent::Type::FingerUp, finger, screen); }

void InputInjector::Tap(Vec2 screen, int finger) {
    FingerDown(finger, screen);
    NextFrame();
    FingerUp(finger, screen);
    NextFrame();
}

void InputInjector::Drag(Vec2 from, Vec2 to, int moveFrames, int finger, bool release) {
    // Keeps the divisor below from being zero: zero or negative counts still give one move frame.
    if (moveFrames < 1) moveFrames = 1;
    FingerDown(finger, from);
    NextFrame();
    for (int i = 1; i <= moveFrames; ++i) {
        // From x = 0 to 100 in 4 frames gives 25, 50, 75 and 100. The last step already stands on
        // `to`, so the release adds no movement.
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
    // Both fingers are queued before the one frame break, so they change in the same frame. A
    // distance of 200 puts them 100 pixels left and right of the centre.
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

void InputInjector::RightClick(Vec2 screen) {
    MouseButton(true, screen, ry::MouseButton::Right);
    MouseButton(false, screen, ry::MouseButton::Right);
}

void InputInjector::MouseButton(bool down, Vec2 screen, ry::MouseButton button) {
    InputEvent e;
    e.type = down ? InputEvent::Type::MouseDown : InputEvent::Type::MouseUp;
    e.button = button;
    // Real mouse positions arrive from SDL as whole pixels, so fractions are dropped here too:
    // 10.7 becomes 10.
    e.position = {std::trunc(screen.x), std::trunc(screen.y)};
    input_.Queue(e);
}

void InputInjector::MouseMove(Vec2 screen) {
    InputEvent e;
    e.type = InputEvent::Type::MouseMove;
    e.position = {std::trunc(screen.x), std::trunc(screen.y)};
    input_.Queue(e);
}

void InputInjector::MouseWheel(Vec2 screen, float notches) {
    InputEvent e;
    e.type = InputEvent::Type::MouseWheel;
    e.notches = notches;
    e.position = {std::trunc(screen.x), std::trunc(screen.y)};
    input_.Queue(e);
}

void InputInjector::Key(ry::Key key, bool down, KeyModifiers modifiers) {
    InputEvent e;
    e.type = down ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
    e.key = key;
    e.modifiers = modifiers;
    input_.Queue(e);
}

}  // namespace ry
