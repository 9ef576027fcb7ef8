#pragma once
// Touches, the back key and keyboard shortcuts, fed by the platform's event pump.
//
// The host queues every event (translated into an InputEvent at the edge, see
// sdl_input_events.hpp); events take effect at the start of the next frame
// (OnInput runs before anything else). Test code injects events through the same
// Queue path (see InputInjector), so what a test sees is what a player's fingers
// produce.
//
// Touch sources:
//  - touch screens: finger events, normalised coordinates times the screen size;
//  - the mouse: the left button is a finger; a right-button press is no finger
//    but reaches the secondary-click handlers;
//  - the mouse wheel: a short two-finger pinch around the cursor (wheel up spreads
//    the fingers, i.e. zooms in);
//  - Ctrl + left drag: two fingers mirrored about the press point.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/event.hpp"
#include "engine/core/math.hpp"
#include "engine/core/scene_system.hpp"
#include "engine/input/input_event.hpp"
#include "engine/input/keys.hpp"
#include "engine/input/touch.hpp"

namespace ry {

class Input final : public SceneSystem {
public:
    // Input runs before every other system in the input phase (the UI comes next).
    static constexpr int kPriority = -1000;

    // Pinch emulation tuning, in screen pixels.
    static constexpr float kPinchStartRadius = 100.0f;
    static constexpr float kWheelPinchFactor = 1.1f;  // radius change per wheel notch
    static constexpr int kWheelPinchIdleFrames = 2;   // frames without wheel before the pinch lifts

    Input();
    ~Input() override;

    // The most recently created Input, for code that has no scene at hand.
    static Input* Main() { return main_; }

    int Priority() const override { return kPriority; }
    void OnInput() override;
    void OnSceneClosed() override;

    // Screen size in the pixels touches are reported in. Window resize events
    // update it; the app sets it once the window exists.
    void SetScreenSize(Vec2 pixels) { screenSize_ = pixels; }
    Vec2 screenSize() const { return screenSize_; }

    // Queues one event for the next frame.
    void Queue(const InputEvent& e);
    // Events queued after this point wait at least one more frame. Used to script
    // multi-frame gestures.
    void QueueFrameBreak();
    bool HasQueuedEvents() const { return !queue_.empty(); }

    // --- touches of the current frame, in press order (0 = oldest finger down) --
    int touchCount() const { return static_cast<int>(touches_.size()); }
    // An index outside 0..touchCount()-1 is a programming error: an assertion,
    // then a lifted touch far off the screen.
    const Touch& GetTouch(int index) const;
    const std::vector<Touch>& touches() const { return touches_; }
    // Index in the touch list of the touch with this finger id, or -1.
    int IndexOfFinger(int fingerId) const;

    // Escape or the Android back key went down this frame.
    bool BackPressed() const { return backPressed_; }

    // Keyboard shortcuts: called for every key-down event during OnInput.
    EventToken AddKeyHandler(std::function<void(const KeyPress&)> handler) { return onKey_.Add(std::move(handler)); }
    void RemoveKeyHandler(EventToken token) { onKey_.Remove(token); }
    // Right-button presses, with the window point (pixels, y down): called during OnInput.
    EventToken AddSecondaryClickHandler(std::function<void(Vec2 screen)> handler) {
        return onSecondaryClick_.Add(std::move(handler));
    }
    void RemoveSecondaryClickHandler(EventToken token) { onSecondaryClick_.Remove(token); }

private:
    // Where a finger comes from: a touch device finger, the mouse, or a synthetic pinch finger.
    struct SourceKey {
        int64_t device = 0;
        int64_t finger = 0;
        bool operator==(const SourceKey&) const = default;
    };
    struct Finger {
        SourceKey key;
        Vec2 frameStart;  // position at the start of this frame
    };
    struct Queued {
        bool frameBreak = false;
        InputEvent event{};
    };
    struct Pinch {
        bool active = false;
        Vec2 center;
        float radius = kPinchStartRadius;
    };

    void BeginFrame();
    // Applies one event; false when it must wait for the next frame.
    bool Apply(const InputEvent& e);
    bool ApplyMouseButton(const InputEvent& e, bool down);
    bool ApplyMouseMotion(const InputEvent& e);
    void ApplyKey(const InputEvent& e, bool down);
    void TickWheelPinch();

    // Finger operations; false when the finger's phase for this frame is already final.
    bool Press(SourceKey key, Vec2 position);
    void Move(SourceKey key, Vec2 position);
    bool Release(SourceKey key, Vec2 position, bool canceled);
    void CancelAll();
    int FindFinger(SourceKey key) const;
    bool IsListed(SourceKey key) const { return FindFinger(key) >= 0; }
    bool IsDown(SourceKey key) const;
    int LowestFreeFingerId() const;
    Vec2 FromNormalised(float x, float y) const { return {x * screenSize_.x, y * screenSize_.y}; }

    // Pinch finger positions for a centre and a spread vector.
    void PressPinch(Vec2 center, Vec2 spread, int64_t device);
    void MovePinch(Vec2 center, Vec2 spread, int64_t device);
    void ReleasePinch(int64_t device);

    static inline Input* main_ = nullptr;

    Vec2 screenSize_{1100, 600};
    // Events not applied yet (a plain array that keeps its room: touches that
    // arrive every frame must not allocate).
    std::vector<Queued> queue_;
    std::vector<Touch> touches_;
    std::vector<Finger> fingers_;  // parallel to touches_
    bool backPressed_ = false;
    bool ctrlDown_ = false;
    Vec2 mousePosition_;
    bool mouseFingerDown_ = false;
    bool ctrlDragPinch_ = false;
    Vec2 ctrlDragAnchor_;
    Pinch wheelPinch_;
    float wheelPinchTarget_ = kPinchStartRadius;
    float pendingWheel_ = 0;
    int wheelIdleFrames_ = 0;
    Event<const KeyPress&> onKey_;
    Event<Vec2> onSecondaryClick_;
};

}  // namespace ry
