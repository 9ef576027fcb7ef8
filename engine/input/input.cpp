#include "engine/input/input.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ry {

namespace {

// Internal device numbers for fingers that do not come from a touch screen.
// SDL touch device ids are never this negative.
constexpr int64_t kMouseDevice = std::numeric_limits<int64_t>::min() + 1;
constexpr int64_t kCtrlPinchDevice = std::numeric_limits<int64_t>::min() + 2;
constexpr int64_t kWheelPinchDevice = std::numeric_limits<int64_t>::min() + 3;

constexpr float kMinPinchRadius = 8.0f;
constexpr float kMaxPinchRadius = 4000.0f;

bool IsCtrl(SDL_Scancode s) { return s == SDL_SCANCODE_LCTRL || s == SDL_SCANCODE_RCTRL; }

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
    // The mouse is our own finger 0; SDL must not also turn touches into mouse
    // events (double presses) or the mouse into touches.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    queue_.reserve(64);
    main_ = this;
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

void Input::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
        case SDL_MOUSEWHEEL:
        case SDL_KEYDOWN:
        case SDL_KEYUP:
        case SDL_WINDOWEVENT: {
            Queued q;
            q.event = e;
            queue_.push_back(q);
            break;
        }
        default: break;
    }
}

void Input::QueueFrameBreak() {
    Queued q;
    q.frameBreak = true;
    queue_.push_back(q);
}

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

bool Input::Apply(const SDL_Event& e) {
    switch (e.type) {
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const SDL_TouchFingerEvent& t = e.tfinger;
            if (t.touchId == SDL_MOUSE_TOUCHID) return true;  // the mouse, already handled as such
            SourceKey key{t.touchId, t.fingerId};
            Vec2 p = FromNormalised(t.x, t.y);
            if (e.type == SDL_FINGERDOWN) return Press(key, p);
            if (e.type == SDL_FINGERUP) return Release(key, p, false);
            Move(key, p);
            return true;
        }
        case SDL_MOUSEBUTTONDOWN: return ApplyMouseButton(e.button, true);
        case SDL_MOUSEBUTTONUP: return ApplyMouseButton(e.button, false);
        case SDL_MOUSEMOTION: return ApplyMouseMotion(e.motion);
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return true;
            float notches = e.wheel.preciseY != 0 ? e.wheel.preciseY : static_cast<float>(e.wheel.y);
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
            pendingWheel_ += notches;
            mousePosition_ = {static_cast<float>(e.wheel.mouseX), static_cast<float>(e.wheel.mouseY)};
            return true;
        }
        case SDL_KEYDOWN: ApplyKey(e.key, true); return true;
        case SDL_KEYUP: ApplyKey(e.key, false); return true;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED)
                screenSize_ = {static_cast<float>(e.window.data1), static_cast<float>(e.window.data2)};
            else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                CancelAll();
            return true;
        default: return true;
    }
}

// --- mouse emulation ------------------------------------------------------------------

bool Input::ApplyMouseButton(const SDL_MouseButtonEvent& b, bool down) {
    if (b.which == SDL_TOUCH_MOUSEID || b.button != SDL_BUTTON_LEFT) return true;
    Vec2 p{static_cast<float>(b.x), static_cast<float>(b.y)};
    mousePosition_ = p;
    if (down) {
        if (mouseFingerDown_ || ctrlDragPinch_) return true;  // a second press without a release
        if (ctrlDown_) {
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

bool Input::ApplyMouseMotion(const SDL_MouseMotionEvent& m) {
    if (m.which == SDL_TOUCH_MOUSEID) return true;
    Vec2 p{static_cast<float>(m.x), static_cast<float>(m.y)};
    mousePosition_ = p;
    if (ctrlDragPinch_)
        MovePinch(ctrlDragAnchor_, p - ctrlDragAnchor_ + Vec2{kPinchStartRadius, 0}, kCtrlPinchDevice);
    else if (mouseFingerDown_)
        Move({kMouseDevice, 0}, p);
    return true;
}

void Input::ApplyKey(const SDL_KeyboardEvent& k, bool down) {
    if (IsCtrl(k.keysym.scancode)) ctrlDown_ = down;
    if (!down) return;
    bool back = k.keysym.scancode == SDL_SCANCODE_ESCAPE || k.keysym.scancode == SDL_SCANCODE_AC_BACK ||
                k.keysym.sym == SDLK_AC_BACK;
    if (back && !k.repeat) backPressed_ = true;
    KeyPress press;
    press.key = k.keysym.sym;
    press.scancode = k.keysym.scancode;
    press.mod = k.keysym.mod;
    press.repeat = k.repeat != 0;
    onKey_.Invoke(press);
}

void Input::TickWheelPinch() {
    if (!wheelPinch_.active) {
        if (pendingWheel_ == 0) return;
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
    t.deltaPosition = position - fingers_[static_cast<size_t>(i)].frameStart;
    t.phase = t.deltaPosition == Vec2{} ? TouchPhase::Stationary : TouchPhase::Moved;
}

bool Input::Release(SourceKey key, Vec2 position, bool canceled) {
    int i = FindFinger(key);
    if (i < 0) return true;
    Touch& t = touches_[static_cast<size_t>(i)];
    if (!t.IsDown()) return true;
    if (t.phase == TouchPhase::Began) return false;
    t.position = position;
    t.deltaPosition = position - fingers_[static_cast<size_t>(i)].frameStart;
    t.phase = canceled ? TouchPhase::Canceled : TouchPhase::Ended;
    return true;
}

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
