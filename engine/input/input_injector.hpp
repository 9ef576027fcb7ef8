#pragma once
// Scripted touches for tests and the headless host. Every helper builds the
// events a real device would send and feeds them to Input::Queue, so they
// travel the same path as a player's fingers. Nothing happens until the next
// frame's input phase; multi-frame gestures are spread over frames with frame
// breaks (one Scene::Frame per step).

#include <cstdint>
#include <functional>

#include "engine/core/math.hpp"
#include "engine/input/input.hpp"

namespace ry {

class Camera;

class InputInjector {
public:
    // Injected fingers come from this virtual touch screen.
    static constexpr int64_t kTouchDevice = 0x7e57;

    explicit InputInjector(Input& input) : input_(input) {}

    // World -> screen pixels (y down); used by the *World helpers.
    void SetWorldToScreen(std::function<Vec2(Vec2)> worldToScreen) { worldToScreen_ = std::move(worldToScreen); }
    // World points through this camera (its render pixels scaled to the input's
    // screen size, should the two differ). The camera may go away: then world
    // points are refused with a log line.
    void UseCamera(const Camera& camera);
    Vec2 WorldToScreen(Vec2 world) const;

    // --- single events (finger 0..n of the virtual touch screen) --------------
    void FingerDown(int finger, Vec2 screen);
    void FingerMove(int finger, Vec2 screen);
    void FingerUp(int finger, Vec2 screen);
    // Everything injected after this waits one more frame.
    void NextFrame() { input_.QueueFrameBreak(); }

    // --- gestures -------------------------------------------------------------------
    // Down, then up one frame later: Began in the next frame, Ended in the one after.
    void Tap(Vec2 screen, int finger = 0);
    // Down at `from`, `moveFrames` frames of even steps to `to`, then up at `to` in
    // the following frame (unless release is false, leaving the finger down).
    void Drag(Vec2 from, Vec2 to, int moveFrames = 4, int finger = 0, bool release = true);
    // Two fingers around `center`, from `startDistance` apart to `endDistance`
    // apart along x, in `moveFrames` steps, then both lift.
    void Pinch(Vec2 center, float startDistance, float endDistance, int moveFrames = 4);

    void TapWorld(Vec2 world, int finger = 0) { Tap(WorldToScreen(world), finger); }
    void PinchWorld(Vec2 center, float startDistance, float endDistance, int moveFrames = 4) {
        Pinch(WorldToScreen(center), startDistance, endDistance, moveFrames);
    }
    void DragWorld(Vec2 from, Vec2 to, int moveFrames = 4, int finger = 0, bool release = true) {
        Drag(WorldToScreen(from), WorldToScreen(to), moveFrames, finger, release);
    }

    // --- the desktop sources ------------------------------------------------------------
    void MouseDown(Vec2 screen) { MouseButton(true, screen); }
    void MouseMove(Vec2 screen);
    void MouseUp(Vec2 screen) { MouseButton(false, screen); }
    // The right button pressed and released at `screen`.
    void RightClick(Vec2 screen);
    // Positive notches = wheel away from the user.
    void MouseWheel(Vec2 screen, float notches);
    // `modifiers` are the modifier keys held as it arrives (Ctrl+Z: {.ctrl = true}).
    void Key(ry::Key key, bool down, KeyModifiers modifiers = {});

private:
    void MouseButton(bool down, Vec2 screen, ry::MouseButton button = ry::MouseButton::Left);
    void Finger(InputEvent::Type type, int finger, Vec2 screen);

    Input& input_;
    std::function<Vec2(Vec2)> worldToScreen_;
};

}  // namespace ry
