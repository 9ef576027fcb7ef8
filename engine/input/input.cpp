/*
 * Turns queued device events into a list of touches that is stepped once per frame, and makes up
 * fingers for the mouse, for dragging with Ctrl held and for the wheel. OnInput first lets
 * BeginFrame age last frame's touches, then applies events in order until one has to wait, and
 * ends with the wheel pinch. The handlers meet in Press, Move and Release; a false result from
 * Apply leaves the event at the front of the queue. touches_ and fingers_ are parallel: one index
 * means the same finger in both, so entries are added and removed in pairs.
 */
#include "engine/input/input.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/assert.hpp"

namespace ry {

namespace {

// Internal device numbers for fingers that do not come from a touch screen.
// Touch screens never report ids this negative.
constexpr int64_t kMouseDevice = std::numeric_limits<int64_t>::min() + 1;
constexpr int64_t kCtrlPinchDevice = std::numeric_limits<int64_t>::min() + 2;
constexpr int64_t kWheelPinchDevice = std::numeric_limits<int64_t>::min() + 3;

constexpr float kMinPinchRadius = 8.0f;
constexpr float kMaxPinchRadius = 4000.0f;

bool IsCtrl(Key k) { return k == Key::LeftCtrl || k == Key::RightCtrl; }

}  // namespace

const char* ToString(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began: return "Began";
        case TouchPhase::Moved: return "Moved";
        case TouchPhase::Stationary: return "Stationary";
        case TouchPhase::Ended: return "Ended";
        case TouchPhase::Canceled: return "Canceled";
    }
    return "?";
}

Input::Input() {
    queue_.reserve(64);
    main_ = this;
}

const Touch& Input::GetTouch(int index) const {
    static const Touch kNone = [] {
        Touch t;
        // A bad index yields an ended touch far off any screen, so a caller that carries on finds
        // nothing under it.
        t.position = t.pressPosition = {-1e9f, -1e9f};
        t.phase = TouchPhase::Ended;
        return t;
    }();
    if (!RY_ASSERT_MSG(index >= 0 && index < touchCount(),
                       "touch " + std::to_string(index) + " of " + std::to_string(touchCount())))
        return kNone;
    return touches_[static_cast<size_t>(index)];
}

Input::~Input() {
    if (main_ == this) main_ = nullptr;
}

void Input::OnSceneClosed() {
    queue_.clear();
    touches_.clear();
    fingers_.clear();
}

// --- the event queue ----------------------------------------------------------------

void Input::Queue(const InputEvent& e) {
    Queued q;
    q.event = e;
    queue_.push_back(q);
}

// An entry without an event: the events queued after it are held for the next frame.
void Input::QueueFrameBreak() {
    Queued q;
    q.frameBreak = true;
    queue_.push_back(q);
}

// A tap queued as down and up in one go takes three frames: Began in the first, where the up is
// held back, Ended in the second, and removed at the start of the third.
void Input::OnInput() {
    BeginFrame();
    size_t applied = 0;
    while (applied < queue_.size()) {
        const Queued& q = queue_[applied];
        if (q.frameBreak) {
            ++applied;
            break;
        }
        // A finger that went down this frame is seen as Began for a whole frame
        // before it may end (and an ended one must vanish before it comes back),
        // so such an event and everything after it wait for the next frame.
        if (!Apply(q.event)) break;
        ++applied;
    }
    queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(applied));
    TickWheelPinch();
}

void Input::BeginFrame() {
    backPressed_ = false;
    // Backwards, so that erasing does not shift entries still to be visited. A lifted touch has
    // been listed for the rest of its last frame by now.
    for (size_t i = touches_.size(); i-- > 0;) {
        if (!touches_[i].IsDown()) {
            touches_.erase(touches_.begin() + static_cast<std::ptrdiff_t>(i));
            fingers_.erase(fingers_.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    for (size_t i = 0; i < touches_.size(); ++i) {
        touches_[i].phase = TouchPhase::Stationary;
        touches_[i].deltaPosition = {};
        fingers_[i].frameStart = touches_[i].position;
    }
}

// Returns false when the event must wait for a later frame. It will then be applied again, so a
// handler has to settle this before it changes touches or flags.
bool Input::Apply(const InputEvent& e) {
    using T = InputEvent::Type;
    switch (e.type) {
        case T::FingerDown:
        case T::FingerMove:
        case T::FingerUp: {
            SourceKey key{e.device, e.finger};
            Vec2 p = FromNormalised(e.position.x, e.position.y);
            if (e.type == T::FingerDown) return Press(key, p);
            if (e.type == T::FingerUp) return Release(key, p, false);
            Move(key, p);
            return true;
        }
        case T::MouseDown: return ApplyMouseButton(e, true);
        case T::MouseUp: return ApplyMouseButton(e, false);
        case T::MouseMove: return ApplyMouseMotion(e);
        case T::MouseWheel:
            pendingWheel_ += e.notches;
            mousePosition_ = e.position;
            return true;
        case T::KeyDown: ApplyKey(e, true); return true;
        case T::KeyUp: ApplyKey(e, false); return true;
        case T::Resized: screenSize_ = e.size; return true;
        case T::FocusLost: CancelAll(); return true;
    }
    return true;
}

// --- mouse emulation ------------------------------------------------------------------

bool Input::ApplyMouseButton(const InputEvent& e, bool down) {
    if (e.button == MouseButton::Right && down) onSecondaryClick_.Invoke(e.position);
    if (e.button != MouseButton::Left) return true;
    const Vec2 p = e.position;
    mousePosition_ = p;
    if (down) {
        if (mouseFingerDown_ || ctrlDragPinch_) return true;  // a second press without a release
        if (ctrlDown_) {
            // PressPinch ignores the result of Press, so the wait for the last pinch to leave the
            // list has to be decided here.
            if (IsListed({kCtrlPinchDevice, 0}) || IsListed({kCtrlPinchDevice, 1})) return false;
            ctrlDragPinch_ = true;
            ctrlDragAnchor_ = p;
            PressPinch(p, {kPinchStartRadius, 0}, kCtrlPinchDevice);
            return true;
        }
        if (!Press({kMouseDevice, 0}, p)) return false;
        mouseFingerDown_ = true;
        return true;
    }
    if (ctrlDragPinch_) {
        // Both pinch fingers are pressed together, so the first one's phase speaks for both.
        // ReleasePinch drops refusals, hence the check before it. Letting go of Ctrl does not end
        // the pinch; the button does.
        int i = FindFinger({kCtrlPinchDevice, 0});
        if (i >= 0 && touches_[static_cast<size_t>(i)].phase == TouchPhase::Began) return false;
        ReleasePinch(kCtrlPinchDevice);
        ctrlDragPinch_ = false;
        return true;
    }
    if (mouseFingerDown_) {
        if (!Release({kMouseDevice, 0}, p, false)) return false;
        mouseFingerDown_ = false;
    }
    return true;
}

bool Input::ApplyMouseMotion(const InputEvent& e) {
    const Vec2 p = e.position;
    mousePosition_ = p;
    // The drag is added to the starting spread, so a drag of (30, 0) moves each finger 30 outward
    // and widens the gap by 60. The anchor stays the centre.
    if (ctrlDragPinch_)
        MovePinch(ctrlDragAnchor_, p - ctrlDragAnchor_ + Vec2{kPinchStartRadius, 0}, kCtrlPinchDevice);
    else if (mouseFingerDown_)
        Move({kMouseDevice, 0}, p);
    return true;
}

void Input::ApplyKey(const InputEvent& e, bool down) {
    if (IsCtrl(e.key)) ctrlDown_ = down;
    if (!down) return;
    const bool back = e.key == Key::Escape || e.key == Key::Back;
    if (back && !e.repeat) backPressed_ = true;
    onKey_.Invoke(KeyPress{.key = e.key, .modifiers = e.modifiers, .repeat = e.repeat});
}

// One notch plays out over several frames: the fingers begin at the starting radius and the target
// is set, the next frame moves them to it, and after kWheelPinchIdleFrames quiet frames they are
// released. More notches restart that count.
void Input::TickWheelPinch() {
    if (!wheelPinch_.active) {
        if (pendingWheel_ == 0) return;
        // pendingWheel_ is kept, so the new pinch begins once the old fingers are gone.
        if (IsListed({kWheelPinchDevice, 0}) || IsListed({kWheelPinchDevice, 1})) return;  // last pinch still ending
        wheelPinch_.active = true;
        wheelPinch_.center = mousePosition_;
        wheelPinch_.radius = kPinchStartRadius;
        wheelPinchTarget_ = kPinchStartRadius;
        PressPinch(wheelPinch_.center, {wheelPinch_.radius, 0}, kWheelPinchDevice);
        // The spread happens next frame: the game must see the fingers begin first.
    } else if (pendingWheel_ == 0 && wheelPinchTarget_ == wheelPinch_.radius) {
        if (++wheelIdleFrames_ >= kWheelPinchIdleFrames) {
            ReleasePinch(kWheelPinchDevice);
            wheelPinch_.active = false;
        }
        return;
    }
    if (pendingWheel_ != 0) {
        // The factor is raised to the number of notches, so two notches multiply twice and a
        // negative count undoes a positive one, unless a limit was hit.
        wheelPinchTarget_ = std::clamp(wheelPinchTarget_ * std::pow(kWheelPinchFactor, pendingWheel_),
                                       kMinPinchRadius, kMaxPinchRadius);
        pendingWheel_ = 0;
        wheelIdleFrames_ = 0;
    }
    int i = FindFinger({kWheelPinchDevice, 0});
    if (i >= 0 && touches_[static_cast<size_t>(i)].phase != TouchPhase::Began && wheelPinchTarget_ != wheelPinch_.radius) {
        wheelPinch_.radius = wheelPinchTarget_;
        MovePinch(wheelPinch_.center, {wheelPinch_.radius, 0}, kWheelPinchDevice);
    }
}

void Input::PressPinch(Vec2 center, Vec2 spread, int64_t device) {
    Press({device, 0}, center + spread);
    Press({device, 1}, center - spread);
}

void Input::MovePinch(Vec2 center, Vec2 spread, int64_t device) {
    Move({device, 0}, center + spread);
    Move({device, 1}, center - spread);
}

void Input::ReleasePinch(int64_t device) {
    for (int64_t f = 0; f < 2; ++f) {
        int i = FindFinger({device, f});
        if (i >= 0) Release({device, f}, touches_[static_cast<size_t>(i)].position, false);
    }
}

// --- fingers ------------------------------------------------------------------------------

int Input::FindFinger(SourceKey key) const {
    // Finds lifted fingers too, until BeginFrame removes them; use IsDown to ask for one still
    // pressed.
    for (size_t i = 0; i < fingers_.size(); ++i)
        if (fingers_[i].key == key) return static_cast<int>(i);
    return -1;
}

bool Input::IsDown(SourceKey key) const {
    int i = FindFinger(key);
    return i >= 0 && touches_[static_cast<size_t>(i)].IsDown();
}

int Input::IndexOfFinger(int fingerId) const {
    for (size_t i = 0; i < touches_.size(); ++i)
        if (touches_[i].fingerId == fingerId) return static_cast<int>(i);
    return -1;
}

// With ids 0 and 2 in use this gives 1. A lifted touch holds its id until it is removed.
int Input::LowestFreeFingerId() const {
    for (int id = 0;; ++id)
        if (IndexOfFinger(id) < 0) return id;
}

bool Input::Press(SourceKey key, Vec2 position) {
    int i = FindFinger(key);
    if (i >= 0) {
        if (!touches_[static_cast<size_t>(i)].IsDown()) return false;  // lifted this frame: comes back next frame
        Move(key, position);  // a lost lift: treat the press as movement
        return true;
    }
    Touch t;
    t.fingerId = LowestFreeFingerId();
    t.position = position;
    t.pressPosition = position;
    t.phase = TouchPhase::Began;
    touches_.push_back(t);
    fingers_.push_back({key, position});
    return true;
}

void Input::Move(SourceKey key, Vec2 position) {
    int i = FindFinger(key);
    if (i < 0) return;
    Touch& t = touches_[static_cast<size_t>(i)];
    if (!t.IsDown()) return;
    t.position = position;
    if (t.phase == TouchPhase::Began) {
        t.pressPosition = position;  // moves before the first frame are part of the press
        return;
    }
    // Measured from the frame's start, not the last event: from x 10 to 15 and back to 12 gives a
    // delta of 2, and a return to 10 counts as Stationary.
    t.deltaPosition = position - fingers_[static_cast<size_t>(i)].frameStart;
    t.phase = t.deltaPosition == Vec2{} ? TouchPhase::Stationary : TouchPhase::Moved;
}

bool Input::Release(SourceKey key, Vec2 position, bool canceled) {
    int i = FindFinger(key);
    // Nothing to lift counts as done; false would hold up the queue for good.
    if (i < 0) return true;
    Touch& t = touches_[static_cast<size_t>(i)];
    if (!t.IsDown()) return true;
    if (t.phase == TouchPhase::Began) return false;
    t.position = position;
    t.deltaPosition = position - fingers_[static_cast<size_t>(i)].frameStart;
    t.phase = canceled ? TouchPhase::Canceled : TouchPhase::Ended;
    return true;
}

// Unlike Release, this does not wait for Began to pass. The touches stay listed as Canceled until
// the next BeginFrame, and the emulation flags are cleared so that the next press starts afresh.
void Input::CancelAll() {
    for (size_t i = 0; i < touches_.size(); ++i)
        if (touches_[i].IsDown()) touches_[i].phase = TouchPhase::Canceled;
    mouseFingerDown_ = false;
    ctrlDragPinch_ = false;
    wheelPinch_.active = false;
    pendingWheel_ = 0;
    ctrlDown_ = false;
}

}  // namespace ry
