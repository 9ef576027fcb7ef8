/*
 * Turns each frame's raw touches into a short list of gestures. Update first filters the touches
 * into frame_, then handles them by finger count; three or more yield nothing. The finger that
 * presses is remembered in pressingFinger_, and drags and releases are reported only while it is
 * set, so a Press comes before them. Press time, press point and stillness are shared by the tap
 * and long-press tests. Update has to run once per frame, since the touch phases describe changes
 * since the last one.
 */
#include "game/sandbox/gesture_recogniser.hpp"

#include <algorithm>

#include "engine/core/log.hpp"

namespace game {

// The returned list is the recogniser's own and is refilled by the next call, so read it before
// then.
const std::vector<Gesture>& GestureRecogniser::Update(std::span<const ry::Touch> touches, ry::Vec2 screenSize,
                                                      float now) {
    gestures_.clear();
    CollectTouches(touches, screenSize);
    switch (frame_.size()) {
        case 0:
            gestures_.emplace_back().type = GestureType::NoFinger;
            firstFinger_ = -1;
            pressingFinger_ = -1;
            break;
        case 1: OneFinger(now); break;
        case 2: TwoFingers(now); break;
        default: break;  // three or more fingers: ignored
    }
    return gestures_;
}

void GestureRecogniser::Reset() {
    frame_.clear();
    ignoredFingers_.clear();
    firstFinger_ = -1;
    pressingFinger_ = -1;
    pressTime_ = 0;
    pressWorld_ = {};
    still_ = true;
    pinching_ = false;
}

// Both limits must hold: the finger never went beyond tapDistance from its press, and less than
// tapSeconds have passed.
bool GestureRecogniser::IsTap(float now) const { return still_ && now - pressTime_ < thresholds_.tapSeconds; }

void GestureRecogniser::CollectTouches(std::span<const ry::Touch> touches, ry::Vec2 size) {
    frame_.clear();
    for (size_t i = 0; i < touches.size(); ++i) {
        ry::Touch t = touches[i];
        const bool inside = t.position.x >= 0 && t.position.y >= 0 && t.position.x < size.x && t.position.y < size.y;
        auto ignored = std::find(ignoredFingers_.begin(), ignoredFingers_.end(), t.fingerId);
        // A finger that lands outside the screen is ignored for its whole life, even if it slides
        // in. At width 800, x = 799 is inside and 800 is not.
        if (t.phase == ry::TouchPhase::Began && !inside) {
            if (ignored == ignoredFingers_.end()) ignoredFingers_.push_back(t.fingerId);
            continue;
        }
        if (ignored != ignoredFingers_.end()) {
            // The lifting frame is still skipped; after it the id is free for a new touch.
            if (!t.IsDown()) ignoredFingers_.erase(ignored);
            continue;
        }
        // A finger that began inside and slid out is held at the edge: at width 800, x = 812
        // becomes 799. The inner max keeps the range valid for a size of zero.
        t.position = {std::clamp(t.position.x, 0.0f, std::max(0.0f, size.x - 1)),
                      std::clamp(t.position.y, 0.0f, std::max(0.0f, size.y - 1))};
        // The original index is kept because skipped touches shift positions in frame_, while
        // OverUI needs the position in the input's list.
        frame_.push_back({t, static_cast<int>(i)});
    }
}

void GestureRecogniser::OneFinger(float now) {
    const FrameTouch& ft = frame_[0];
    const ry::Touch& touch = ft.touch;
    if (firstFinger_ < 0) firstFinger_ = touch.fingerId;
    // After a two-finger touch the remaining finger may not be the one that pressed; its moves and
    // lift are then dropped.
    const bool pressing = pressingFinger_ == touch.fingerId;
    switch (touch.phase) {
        case ry::TouchPhase::Began: Press(touch, ft.inputIndex, now); break;
        case ry::TouchPhase::Moved:
            if (pressing) Drag(touch, ft.inputIndex, now);
            break;
        case ry::TouchPhase::Ended:
            if (pressing) Release(touch, ft.inputIndex, now);
            pressingFinger_ = -1;
            break;
        case ry::TouchPhase::Canceled:
            ry::LogInfo("cancel 1 touch");
            if (pressing) Emit(GestureType::Cancel, touch, ft.inputIndex);
            pressingFinger_ = -1;
            break;
        case ry::TouchPhase::Stationary: break;
    }
}

// Each finger in turn, touch 0 first. Whichever finger moves or lifts, the
// pressing finger's gesture reads touch 0.
void GestureRecogniser::TwoFingers(float now) {
    const FrameTouch& first = frame_[0];
    const FrameTouch& second = frame_[1];
    for (size_t i = 0; i < 2; ++i) {
        const ry::Touch& touch = frame_[i].touch;
        // firstFinger_ is set only in OneFinger, so two fingers landing in the same frame start no
        // press.
        const bool pressing = touch.fingerId == firstFinger_ && pressingFinger_ == touch.fingerId;
        switch (touch.phase) {
            case ry::TouchPhase::Ended:
            case ry::TouchPhase::Canceled:
                if (pressing) {
                    Release(first.touch, first.inputIndex, now);
                    pressingFinger_ = -1;
                }
                // Either finger lifting ends the pinch.
                if (pinching_) {
                    Emit(GestureType::PinchEnd, first.touch, first.inputIndex);
                    pinching_ = false;
                }
                break;
            case ry::TouchPhase::Moved:
                if (pinching_ && !OverUI(second.inputIndex))
                    Emit(GestureType::Pinch, first.touch, first.inputIndex).secondScreen = second.touch.position;
                if (pressing) Drag(first.touch, first.inputIndex, now);
                break;
            case ry::TouchPhase::Began:
                // Only the second finger going down starts a pinch.
                if (i == 1 && !OverUI(second.inputIndex)) {
                    Emit(GestureType::PinchBegin, first.touch, first.inputIndex).secondScreen = second.touch.position;
                    pinching_ = true;
                }
                break;
            case ry::TouchPhase::Stationary: break;
        }
    }
}

void GestureRecogniser::Press(const ry::Touch& touch, int inputIndex, float now) {
    pressTime_ = now;
    still_ = true;
    pressingFinger_ = touch.fingerId;
    Gesture& g = Emit(GestureType::Press, touch, inputIndex);
    // Origin for the tap distance, and the corner from which the selection rectangle is drawn.
    pressWorld_ = g.world;
    g.overUI = OverUI(inputIndex);
}

void GestureRecogniser::Drag(const ry::Touch& primary, int inputIndex, float now) {
    Gesture& g = Emit(GestureType::Drag, primary, inputIndex);
    // Judged on the stillness before this move: the first move after the wait counts.
    g.longPress = still_ && now - pressTime_ > thresholds_.longPressSeconds;
    // Stillness is lost for good until the next press, so coming back to the press point restores
    // neither tap nor long press.
    if (ry::Distance(g.world, pressWorld_) > thresholds_.tapDistance) still_ = false;
}

void GestureRecogniser::Release(const ry::Touch& primary, int inputIndex, float now) {
    Emit(GestureType::Release, primary, inputIndex).tap = IsTap(now);
}

// The reference points into gestures_ and may dangle after the next Emit, so callers fill in extra
// fields at once.
Gesture& GestureRecogniser::Emit(GestureType type, const ry::Touch& touch, int inputIndex) {
    Gesture& g = gestures_.emplace_back();
    g.type = type;
    g.fingerId = touch.fingerId;
    g.screen = touch.position;
    g.world = ToWorld(touch.position);
    g.inputIndex = inputIndex;
    return g;
}

}  // namespace game
