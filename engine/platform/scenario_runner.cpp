// Playing a parsed scenario against an engine host, through the same input path
// as a player's fingers.

#include <algorithm>
#include <cmath>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/core/scene.hpp"
#include "engine/input/input_injector.hpp"
#include "engine/platform/engine_host.hpp"
#include "engine/platform/scenario.hpp"
#include "engine/platform/scenario_actions.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/renderer.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_view.hpp"

namespace ry {

namespace {

// A world point may map far off screen; past this many pixels it is a mistake.
constexpr float kMaxScreenPixels = 1e6f;

// Scrolling an element into view: drags of at most this share of the view's
// height, held still before lifting so the list barely glides on.
constexpr float kScrollDragShare = 0.4f;
// The finger's travel is split into this many moves, one a frame, so the view sees a drag and not
// a jump.
constexpr int kScrollDragFrames = 12;
constexpr int kScrollHoldFrames = 20;
// The wait for a gliding list ends after this many frames even if it still moves; the position is
// measured afresh either way.
constexpr int kMaxGlideFrames = 240;
// At 0.4 of the view's height each, sixteen drags move the finger by at most 6.4 view heights; an
// element further off is reported as out of reach.
constexpr int kMaxScrollDrags = 16;

// Each name is looked for under the one before it, at any depth (direct
// children first), so a path names only the landmarks: "UIGameplay/tabMaterial".
GameObject* FindByPath(Scene& scene, const std::string& path) {
    size_t start = 0;
    GameObject* at = nullptr;
    while (start <= path.size()) {
        const size_t slash = path.find('/', start);
        const std::string name = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        // Empty names are skipped, so "/a//b/" finds the same as "a/b"; a path with no names at
        // all yields nullptr.
        if (!name.empty()) {
            // There is no backtracking: once a name has matched, the rest is sought under that
            // object alone, even if another object of the same name would have led to the end of
            // the path.
            at = at ? at->FindRecursive(name) : scene.Find(name);
            if (!at) return nullptr;
        }
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return at;
}

// The nearest usable view above the element, starting at its parent, so a scroll view is not its
// own enclosure. Disabled views and those without content are passed over and the climb goes on.
ScrollView* EnclosingScrollView(GameObject& element) {
    for (GameObject* o = element.parent(); o; o = o->parent())
        if (auto* view = o->GetComponent<ScrollView>(); view && view->enabled() && view->content) return view;
    return nullptr;
}

Rect ViewportOnScreen(ScrollView& view) {
    RectTransform* port = view.viewport ? view.viewport.Get() : view.gameObject().GetComponent<RectTransform>();
    return port ? port->ScreenRect() : Rect{};
}

// How far (screen pixels) the element's centre must move to sit inside the
// view, kept clear of its edges; zero when it is in sight already.
Vec2 ShiftIntoView(const Rect& view, const Rect& element, const ScrollView& scroll) {
    // Works on one axis. The margin is half the element but at most a quarter of the view, so an
    // element larger than the view can still count as in sight. Outside it, the shift leads to the
    // middle of the view, not just to its edge: with lo 100, size 400 and half 30, a centre at 510
    // is past 470 and gives 300 - 510 = -210, while 460 gives 0.
    auto axis = [](float lo, float size, float centre, float half) {
        const float margin = std::min(half, size * 0.25f);
        if (centre < lo + margin) return lo + size * 0.5f - centre;
        if (centre > lo + size - margin) return lo + size * 0.5f - centre;
        return 0.0f;
    };
    const Vec2 c = element.Center();
    // An axis the view does not scroll contributes 0, as no drag could correct it.
    return {scroll.horizontal ? axis(view.x, view.w, c.x, element.w * 0.5f) : 0.0f,
            scroll.vertical ? axis(view.y, view.h, c.y, element.h * 0.5f) : 0.0f};
}

}  // namespace

bool ScenarioRunner::Frames(long count) {
    // A count of 0 runs nothing and just reports whether a quit is pending.
    for (long i = 0; i < count; ++i)
        if (!host_.Frame()) return false;
    return !host_.quitRequested();
}

std::string ScenarioRunner::OutputPath(const Scenario& scenario, const std::string& file) const {
    // For "runs/a.json" the folder is "runs"; a bare file name gives an empty folder, so the
    // result is relative to the working directory. `file` must be relative, because operator/
    // drops the folder when its right side is absolute.
    const std::filesystem::path folder =
        outputFolder_.empty() ? std::filesystem::path(scenario.file).parent_path() : std::filesystem::path(outputFolder_);
    return (folder / file).string();
}

bool ScenarioRunner::ToScreen(const ScenarioPoint& p, Vec2& out, std::string* error) {
    if (!p.world) {
        out = p.at;
        return true;
    }
    Camera* camera = host_.renderer().RenderingCamera();
    if (!camera) {
        if (error) *error = "there is no camera to turn a world point into a screen point";
        return false;
    }
    // The current camera is handed over before every conversion, so a point is not mapped with one
    // set for an earlier step.
    host_.injector().UseCamera(*camera);
    out = host_.injector().WorldToScreen(p.at);
    // The finite test is needed beside the size test: comparisons with NaN are false, so NaN would
    // pass the limits.
    if (!std::isfinite(out.x) || !std::isfinite(out.y) || std::abs(out.x) > kMaxScreenPixels ||
        std::abs(out.y) > kMaxScreenPixels) {
        if (error) *error = "the world point lies too far off the screen for this camera";
        return false;
    }
    return true;
}

bool ScenarioRunner::PressUI(const std::string& path, std::string* error) {
    GameObject* target = FindByPath(host_.scene(), path);
    auto* rect = target ? target->GetComponent<RectTransform>() : nullptr;
    if (!rect || !target->activeInHierarchy()) {
        if (error) *error = "no active UI element at '" + path + "'";
        return false;
    }
    InputInjector& in = host_.injector();
    if (ScrollView* scroll = EnclosingScrollView(*target)) {
        // As a player would: drag the list until the element is in sight.
        Ref<ScrollView> alive(scroll);
        // Infinity makes the first distance infinite, so the "did not move" test below cannot trip
        // before a drag was made.
        Vec2 lastCentre{kInfinity, kInfinity};
        for (int drag = 0;; ++drag) {
            const Rect view = ViewportOnScreen(*scroll);
            const Vec2 centre = rect->ScreenRect().Center();
            const Vec2 shift = ShiftIntoView(view, rect->ScreenRect(), *scroll);
            if (shift == Vec2{}) break;
            // A centre that moved less than half a pixel since the previous drag means the list
            // will not go further that way, so more drags would be pointless.
            if (drag == kMaxScrollDrags || (centre - lastCentre).Length() < 0.5f) {
                if (error) *error = "UI element '" + path + "' cannot be scrolled into view";
                return false;
            }
            lastCentre = centre;
            // Long ways are covered in several drags. With a view from 0 to 500, an element 60
            // high centred at 700 needs -450; drags of -200 bring it to 500 and then 300, which is
            // in sight, if the content follows the finger exactly.
            const Vec2 limit{view.w * kScrollDragShare, view.h * kScrollDragShare};
            const Vec2 move{std::clamp(shift.x, -limit.x, limit.x), std::clamp(shift.y, -limit.y, limit.y)};
            // Half the movement lies on each side of the view's centre, so both ends of the drag
            // stay inside the view.
            const Vec2 from = view.Center() - move * 0.5f;
            in.FingerDown(0, from);
            // A quit is not a failed step, hence true; Run notices it before the next step.
            if (!Frames(1)) return true;
            for (int i = 1; i <= kScrollDragFrames; ++i) {
                in.FingerMove(0, from + move * (static_cast<float>(i) / kScrollDragFrames));
                if (!Frames(1)) return true;
            }
            if (!Frames(kScrollHoldFrames)) return true;
            in.FingerUp(0, from + move);
            if (!Frames(1)) return true;
            // Frames run game code that may destroy the view, so it is asked through `alive`; the
            // plain `scroll` pointer is used again only after the check below has passed.
            for (int i = 0; i < kMaxGlideFrames && alive && alive->velocity() != Vec2{}; ++i)
                if (!Frames(1)) return true;
            if (!alive || !target->activeInHierarchy()) {
                if (error) *error = "UI element '" + path + "' went away while scrolling to it";
                return false;
            }
        }
    }
    // The rectangle is read again here because scrolling has moved the element.
    in.Tap(rect->ScreenRect().Center());
    Frames(2);
    return true;
}

bool ScenarioRunner::Play(const ScenarioStep& s, const Scenario& scenario, std::string* error) {
    InputInjector& in = host_.injector();
    using K = ScenarioStep::Kind;
    Vec2 a, b;
    switch (s.kind) {
        case K::Wait:
            host_.RunSeconds(s.seconds);
            return true;
        case K::Tap:
            if (!ToScreen(s.from, a, error)) return false;
            in.Tap(a);
            Frames(2);
            return true;
        case K::Press:
            if (fingerDown_) {
                if (error) *error = "the finger is already down (release it first)";
                return false;
            }
            // The point is converted before anything is pressed, so a failure leaves the finger
            // state as it was.
            if (!ToScreen(s.from, a, error)) return false;
            in.FingerDown(0, a);
            // Kept in screen pixels: a camera that moves later does not shift the held finger.
            fingerAt_ = a;
            fingerDown_ = true;
            Frames(1);
            return true;
        case K::Move:
        // Both slide the finger, but a drag presses and lifts by itself without touching
        // fingerDown_, while a move starts at fingerAt_ and leaves the finger down at its new
        // place.
        case K::Drag: {
            if (s.kind == K::Move && !fingerDown_) {
                if (error) *error = "\"move\" needs a pressed finger (press first)";
                return false;
            }
            if (s.kind == K::Drag) {
                if (fingerDown_) {
                    if (error) *error = "the finger is already down (release it first)";
                    return false;
                }
                if (!ToScreen(s.from, a, error)) return false;
                in.FingerDown(0, a);
                if (!Frames(1)) return true;
            } else {
                a = fingerAt_;
            }
            // The end is mapped once, before the moves, so the finger follows a straight line on
            // screen even if the camera moves meanwhile.
            if (!ToScreen(s.to, b, error)) return false;
            const double frame = host_.options().frameSeconds;
            // At least one move is made, so a length of 0 still lands on the target. With frames
            // of 1/60 s, 0.3 s gives 18 moves.
            const long steps = std::max(1L, std::lround(s.seconds / frame));
            for (long i = 1; i <= steps; ++i) {
                in.FingerMove(0, Lerp(a, b, static_cast<float>(i) / static_cast<float>(steps)));
                if (!Frames(1)) return true;
            }
            if (s.kind == K::Drag) {
                in.FingerUp(0, b);
                Frames(1);
            } else {
                fingerAt_ = b;
            }
            return true;
        }
        case K::Release:
            if (!fingerDown_) {
                if (error) *error = "\"release\" with no finger down";
                return false;
            }
            in.FingerUp(0, fingerAt_);
            fingerDown_ = false;
            Frames(1);
            return true;
        case K::PressUI:
            return PressUI(s.text, error);
        case K::Key: {
            const Key key = KeyFromName(s.text).value_or(Key::Unknown);
            const KeyModifiers modifiers{.ctrl = s.ctrl, .shift = s.shift};
            // Down and up are both sent before the next frame, so a key step cannot leave a key
            // held for later steps.
            in.Key(key, true, modifiers);
            in.Key(key, false, modifiers);
            Frames(1);
            return true;
        }
        case K::Wheel:
            if (!ToScreen(s.from, a, error)) return false;
            in.MouseMove(a);
            in.MouseWheel(a, s.notches);
            Frames(3);  // the wheel's pinch spreads over a few frames
            return true;
        case K::Screenshot:
            // The picture shows the last frame drawn.
            return host_.SaveScreenshotReplacing(OutputPath(scenario, s.text), error);
        case K::Registered: {
            // Looked up by name when the step is played, so an action unregistered since the file
            // was read is reported here and not called.
            const ScenarioAction* action = FindScenarioAction(s.text);
            if (!action || !action->run) {
                if (error) *error = "no game registered the action \"" + s.text + "\"";
                return false;
            }
            // The step travels as text and is parsed again here; the text must be valid JSON,
            // since parse throws otherwise.
            return action->run(host_, nlohmann::json::parse(s.payload), error);
        }
    }
    return true;
}

Event<const Scenario&>& ScenarioRunner::OnRunStarted() {
    // Created on first use and shared by all runners.
    static Event<const Scenario&> started;
    return started;
}

bool ScenarioRunner::Run(const Scenario& scenario, std::string* error) {
    // Raised even for an empty scenario or when a quit is already pending, since the quit is first
    // looked at inside the loop.
    OnRunStarted().Invoke(scenario);
    for (const ScenarioStep& step : scenario.steps) {
        if (host_.quitRequested()) return true;
        std::string why;
        if (!Play(step, scenario, &why)) {
            // Gives for example "a.json: step 3: the finger is already down (release it first)".
            if (error) *error = scenario.file + ": step " + std::to_string(step.number) + ": " + why;
            return false;
        }
    }
    return true;
}

}  // namespace ry
