#include "engine/platform/scenario.hpp"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/scene.hpp"
#include "engine/input/input_injector.hpp"
#include "engine/platform/engine_host.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/renderer.hpp"
#include "engine/ui/rect_transform.hpp"

namespace ry {

namespace {

using nlohmann::json;

struct StepError {
    std::string message;
};

[[noreturn]] void Fail(const std::string& message) { throw StepError{message}; }

ScenarioPoint ReadPoint(const json& j, const char* what) {
    if (!j.is_object()) Fail(std::string(what) + " must be an object like {\"world\": [x, y]}");
    const bool world = j.contains("world");
    if (world == j.contains("screen")) Fail(std::string(what) + " needs exactly one of \"world\" or \"screen\"");
    const json& v = j.at(world ? "world" : "screen");
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
        Fail(std::string(what) + ": a point is [x, y] with two numbers");
    return {world, {v[0].get<float>(), v[1].get<float>()}};
}

double ReadSeconds(const json& step, const char* key, double def) {
    if (!step.contains(key)) return def;
    const json& v = step.at(key);
    if (!v.is_number() || v.get<double>() < 0) Fail(std::string("\"") + key + "\" must be a number of seconds, 0 or more");
    return v.get<double>();
}

std::string ReadString(const json& v, const char* what) {
    if (!v.is_string() || v.get<std::string>().empty()) Fail(std::string(what) + " must be a non-empty string");
    return v.get<std::string>();
}

ScenarioStep ReadStep(const json& j) {
    if (!j.is_object()) Fail("a step is an object such as {\"wait\": 1}");
    static const char* kActions[] = {"wait", "tap", "press", "move", "release", "drag", "pressUI", "key", "wheel", "screenshot"};
    std::string action;
    for (const char* a : kActions) {
        if (!j.contains(a)) continue;
        if (!action.empty()) Fail("has two actions, \"" + action + "\" and \"" + a + "\"");
        action = a;
    }
    if (action.empty()) {
        std::string keys;
        for (auto it = j.begin(); it != j.end(); ++it) keys += (keys.empty() ? "" : ", ") + it.key();
        Fail("no known action (wait, tap, press, move, release, drag, pressUI, key, wheel, screenshot) in {" + keys + "}");
    }
    ScenarioStep s;
    const json& v = j.at(action);
    using K = ScenarioStep::Kind;
    if (action == "wait") {
        if (!v.is_number() || v.get<double>() < 0) Fail("\"wait\" takes a number of seconds, 0 or more");
        s.kind = K::Wait;
        s.seconds = v.get<double>();
    } else if (action == "tap" || action == "press") {
        s.kind = action == "tap" ? K::Tap : K::Press;
        s.from = ReadPoint(v, action.c_str());
    } else if (action == "move") {
        s.kind = K::Move;
        s.to = ReadPoint(v, "move");
        s.seconds = ReadSeconds(j, "seconds", 0.1);
    } else if (action == "release") {
        s.kind = K::Release;
    } else if (action == "drag") {
        s.kind = K::Drag;
        if (!v.is_object() || !v.contains("from") || !v.contains("to")) Fail("\"drag\" needs \"from\" and \"to\" points");
        s.from = ReadPoint(v.at("from"), "drag from");
        s.to = ReadPoint(v.at("to"), "drag to");
        s.seconds = ReadSeconds(j, "seconds", 0.3);
    } else if (action == "pressUI") {
        s.kind = K::PressUI;
        s.text = ReadString(v, "\"pressUI\"");
    } else if (action == "key") {
        s.kind = K::Key;
        s.text = ReadString(v, "\"key\"");
        if (!KeyFromName(s.text)) Fail("unknown key name '" + s.text + "'");
        s.ctrl = j.value("ctrl", false);
        s.shift = j.value("shift", false);
    } else if (action == "wheel") {
        s.kind = K::Wheel;
        s.from = ReadPoint(v, "wheel");
        const json n = j.value("notches", json());
        if (!n.is_number() || n.get<float>() == 0) Fail("\"wheel\" needs \"notches\", a non-zero number");
        s.notches = n.get<float>();
    } else {
        s.kind = K::Screenshot;
        s.text = ReadString(v, "\"screenshot\"");
    }
    return s;
}

// Each name is looked for under the one before it, at any depth (direct
// children first), so a path names only the landmarks: "UIGameplay/tabMaterial".
GameObject* FindByPath(Scene& scene, const std::string& path) {
    size_t start = 0;
    GameObject* at = nullptr;
    while (start <= path.size()) {
        const size_t slash = path.find('/', start);
        const std::string name = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (!name.empty()) {
            at = at ? at->FindRecursive(name) : scene.Find(name);
            if (!at) return nullptr;
        }
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return at;
}

}  // namespace

std::optional<Scenario> ParseScenario(const std::string& jsonText, const std::string& file, std::string* error) {
    json doc;
    try {
        doc = json::parse(jsonText, nullptr, true, /*ignore_comments=*/true);
    } catch (const json::parse_error& e) {
        if (error) *error = file + ": not valid JSON (" + e.what() + ")";
        return std::nullopt;
    }
    const json* list = &doc;
    if (doc.is_object()) {
        if (!doc.contains("steps")) {
            if (error) *error = file + ": expected {\"steps\": [...]} or a list of steps";
            return std::nullopt;
        }
        list = &doc.at("steps");
    }
    if (!list->is_array()) {
        if (error) *error = file + ": \"steps\" must be a list";
        return std::nullopt;
    }
    Scenario scenario;
    scenario.file = file;
    for (size_t i = 0; i < list->size(); ++i) {
        try {
            ScenarioStep step = ReadStep((*list)[i]);
            step.number = static_cast<int>(i) + 1;
            scenario.steps.push_back(std::move(step));
        } catch (const StepError& e) {
            if (error) *error = file + ": step " + std::to_string(i + 1) + ": " + e.message;
            return std::nullopt;
        } catch (const json::exception& e) {
            if (error) *error = file + ": step " + std::to_string(i + 1) + ": " + e.what();
            return std::nullopt;
        }
    }
    return scenario;
}

std::optional<Scenario> LoadScenarioFile(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = path + ": cannot read the scenario file";
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    return ParseScenario(text.str(), path, error);
}

void ScenarioRunner::RunFor(double seconds) {
    host_.RunSeconds(seconds);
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
    host_.injector().UseCamera(*camera);
    out = host_.injector().WorldToScreen(p.at);
    return true;
}

bool ScenarioRunner::Play(const ScenarioStep& s, const Scenario& scenario, std::string* error) {
    InputInjector& in = host_.injector();
    using K = ScenarioStep::Kind;
    Vec2 a, b;
    switch (s.kind) {
        case K::Wait:
            RunFor(s.seconds);
            return true;
        case K::Tap:
            if (!ToScreen(s.from, a, error)) return false;
            in.Tap(a);
            host_.RunFrames(2);
            return true;
        case K::Press:
            if (fingerDown_) {
                if (error) *error = "the finger is already down (release it first)";
                return false;
            }
            if (!ToScreen(s.from, a, error)) return false;
            in.FingerDown(0, a);
            fingerAt_ = a;
            fingerDown_ = true;
            host_.RunFrames(1);
            return true;
        case K::Move:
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
                host_.RunFrames(1);
            } else {
                a = fingerAt_;
            }
            if (!ToScreen(s.to, b, error)) return false;
            const double frame = host_.options().frameSeconds;
            const int steps = std::max(1, static_cast<int>(s.seconds / frame + 0.5));
            for (int i = 1; i <= steps; ++i) {
                in.FingerMove(0, Lerp(a, b, static_cast<float>(i) / steps));
                host_.RunFrames(1);
            }
            if (s.kind == K::Drag) {
                in.FingerUp(0, b);
                host_.RunFrames(1);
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
            host_.RunFrames(1);
            return true;
        case K::PressUI: {
            GameObject* target = FindByPath(host_.scene(), s.text);
            auto* rect = target ? target->GetComponent<RectTransform>() : nullptr;
            if (!rect || !target->activeInHierarchy()) {
                if (error) *error = "no active UI element at '" + s.text + "'";
                return false;
            }
            in.Tap(rect->ScreenRect().Center());
            host_.RunFrames(2);
            return true;
        }
        case K::Key: {
            const Key key = KeyFromName(s.text).value_or(Key::Unknown);
            const KeyModifiers modifiers{.ctrl = s.ctrl, .shift = s.shift};
            in.Key(key, true, modifiers);
            in.Key(key, false, modifiers);
            host_.RunFrames(1);
            return true;
        }
        case K::Wheel:
            if (!ToScreen(s.from, a, error)) return false;
            in.MouseMove(a);
            in.MouseWheel(a, s.notches);
            host_.RunFrames(3);  // the wheel's pinch spreads over a few frames
            return true;
        case K::Screenshot:
            // The picture shows the last frame drawn.
            if (!host_.SaveScreenshot(s.text, error)) return false;
            (void)scenario;
            return true;
    }
    return true;
}

bool ScenarioRunner::Run(const Scenario& scenario, std::string* error) {
    for (const ScenarioStep& step : scenario.steps) {
        if (host_.quitRequested()) return true;
        std::string why;
        if (!Play(step, scenario, &why)) {
            if (error) *error = scenario.file + ": step " + std::to_string(step.number) + ": " + why;
            return false;
        }
    }
    return true;
}

}  // namespace ry
