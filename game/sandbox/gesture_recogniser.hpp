#pragma once
// Turns each frame's fingers into the sandbox's gestures: a press, drags of the
// finger that pressed (flagged when they start a long press), its release
// (flagged when it was a tap), a cancel, and a two-finger pinch; and it keeps
// the double-tap timing. It knows nothing of items, menus or cameras: what a
// gesture does is the sandbox's business (gameplay_touch.cpp).
//
//   tap         released within 0.45 s, having moved at most 0.035 world units
//   long press  the first move after 0.5 s without moving that far
//   double tap  a second tap within 0.4 s of the one marked before it
//   pinch       a second finger going down beside the first
//
// Beyond the plain rules:
//  - a finger that goes down outside the window is ignored for its whole life;
//    one that wanders outside is read at the window's edge;
//  - moves and releases of a finger whose press it never saw (down before the
//    recogniser started, or the one left over from a pinch) are ignored;
//  - three or more fingers are ignored.

#include <functional>
#include <span>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/input/touch.hpp"
#include "game/core/config/game_config.hpp"

namespace game {

struct GestureThresholds {
    float tapSeconds = GameConfig::MaxDeltaTimeTouchSpawnItem;
    float tapDistance = GameConfig::MaxDeltaDistanceTouchClick;  // world units
    float longPressSeconds = GameConfig::MaxDeltaTimeTouchDragSelect;
    float doubleTapSeconds = GameConfig::deltaTimeDoubleClick;
};

enum class GestureType {
    Press,       // a finger went down (with one finger on the screen)
    Drag,        // the pressing finger moved
    Release,     // the pressing finger lifted (or left a pinch)
    Cancel,      // the system took the pressing finger away
    PinchBegin,  // a second finger went down, not on the screen UI
    Pinch,       // a pinching finger moved, the second not over the UI
    PinchEnd,    // a pinching finger lifted
    NoFinger,    // nothing touches the screen this frame
};

struct Gesture {
    GestureType type = GestureType::NoFinger;
    int fingerId = -1;
    // Press, Drag, Release: the finger, or touch 0 while two fingers are down.
    // Pinch gestures: touch 0. Screen pixels (y down) and the world point.
    ry::Vec2 screen;
    ry::Vec2 world;
    int inputIndex = -1;  // the finger's index in the frame's touch list
    ry::Vec2 secondScreen;  // PinchBegin, Pinch: touch 1
    bool overUI = false;     // Press: it went down on the screen UI
    bool longPress = false;  // Drag: the finger was held still past the long-press time
    bool tap = false;        // Release: short and still enough to be a tap
};

class GestureRecogniser {
public:
    using WorldMapping = std::function<ry::Vec2(ry::Vec2 screen)>;
    using OverUITest = std::function<bool(int inputIndex)>;

    explicit GestureRecogniser(GestureThresholds thresholds = {}) : thresholds_(thresholds) {}

    // Screen pixels to world units (the sandbox's main camera); identity if unset.
    void SetWorldMapping(WorldMapping toWorld) { toWorld_ = std::move(toWorld); }
    // Whether the touch at an index of the frame's list is over the screen UI.
    void SetOverUITest(OverUITest overUI) { overUI_ = std::move(overUI); }

    // Reads one frame's touches (in the input's order) on a screen of
    // `screenSize` pixels at game time `now`; the gestures, in order, stay
    // valid until the next call.
    const std::vector<Gesture>& Update(std::span<const ry::Touch> touches, ry::Vec2 screenSize, float now);

    // Forgets the gesture in progress and the ignored fingers (a map opens);
    // the double-tap memory stays.
    void Reset();
    // Forgets which finger pressed: its moves and release no longer count (the
    // sandbox handled the press another way).
    void ForgetPressingFinger() { pressingFinger_ = -1; }

    // The tap rule applied now to the press in progress (for a release the
    // sandbox makes itself, without a finger lifting).
    bool IsTap(float now) const;
    // Where and when the press in progress went down.
    ry::Vec2 pressWorld() const { return pressWorld_; }
    float pressTime() const { return pressTime_; }
    bool pinching() const { return pinching_; }

    // Double taps: whether a tap at `now` comes within the double-tap time of
    // the last tap marked; the sandbox marks the taps that count.
    bool IsDoubleTap(float now) const { return now - lastTap_ < thresholds_.doubleTapSeconds; }
    void MarkTap(float now) { lastTap_ = now; }

private:
    void CollectTouches(std::span<const ry::Touch> touches, ry::Vec2 screenSize);
    void OneFinger(float now);
    void TwoFingers(float now);
    void Press(const ry::Touch& touch, int inputIndex, float now);
    void Drag(const ry::Touch& primary, int inputIndex, float now);
    void Release(const ry::Touch& primary, int inputIndex, float now);
    Gesture& Emit(GestureType type, const ry::Touch& touch, int inputIndex);
    bool OverUI(int inputIndex) const { return overUI_ && overUI_(inputIndex); }
    ry::Vec2 ToWorld(ry::Vec2 screen) const { return toWorld_ ? toWorld_(screen) : screen; }

    struct FrameTouch {
        ry::Touch touch;
        int inputIndex = 0;
    };

    GestureThresholds thresholds_;
    WorldMapping toWorld_;
    OverUITest overUI_;
    std::vector<Gesture> gestures_;
    std::vector<FrameTouch> frame_;
    std::vector<int> ignoredFingers_;  // went down outside the window
    int firstFinger_ = -1;             // of the last one-finger frame
    int pressingFinger_ = -1;          // whose press began the gesture in progress
    float pressTime_ = 0;
    ry::Vec2 pressWorld_;
    bool still_ = true;  // not yet moved past the tap distance
    bool pinching_ = false;
    float lastTap_ = -1000;
};

}  // namespace game
