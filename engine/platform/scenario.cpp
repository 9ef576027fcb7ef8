/*
 * Turns scenario JSON into a list of typed steps, checking each value on the way so that a bad one
 * is reported before anything is played. LoadScenarioFile reads the text and ParseScenario walks
 * the list, giving each item to ReadStep, which asks FindAction what the item is and then fills
 * the step through the small readers. Those helpers report a problem by throwing StepError, so
 * they may only run under the try block in ParseScenario, which adds the file and step number.
 * Game actions are looked up while parsing, so they must be registered by then.
 */
#include "engine/platform/scenario.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/input/keys.hpp"
#include "engine/platform/scenario_actions.hpp"
#include "engine/resources/file_text.hpp"
#include "engine/resources/json_parse.hpp"

namespace ry {

namespace {

using nlohmann::json;

// Carries the bare problem only. It does not derive from std::exception, so a handler for that
// type would let it through.
struct StepError {
    std::string message;
};

[[noreturn]] void Fail(const std::string& message) { throw StepError{message}; }

std::string Quoted(std::string_view key) { return "\"" + std::string(key) + "\""; }

// Refuses every key of `object` that is not in `known`.
template <class Keys>
void CheckKeysIn(const json& object, const Keys& known, const std::string& where) {
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (std::find(known.begin(), known.end(), it.key()) != known.end()) continue;
        std::string list;
        for (std::string_view k : known) list += (list.empty() ? "" : ", ") + Quoted(k);
        Fail("unknown key " + Quoted(it.key()) + " in " + where + " (it takes " + list + ")");
    }
}

// A braced list cannot deduce the Keys parameter of CheckKeysIn, so this wrapper gives it a
// concrete type.
void CheckKeys(const json& object, std::initializer_list<std::string_view> known, const std::string& where) {
    CheckKeysIn(object, known, where);
}

// Fifteen digits keep the text as people write it: 0.1 prints as 0.1, where seventeen would print
// 0.10000000000000001.
std::string Shown(double d) {
    char text[32];
    std::snprintf(text, sizeof text, "%.15g", d);
    return text;
}

std::string Shown(const json& v) { return v.is_number() ? Shown(v.get<double>()) : v.dump(); }

// A number within [lo, hi]; `what` names it in the message.
double ReadNumber(const json& v, const std::string& what, double lo, double hi) {
    if (!v.is_number()) Fail(what + " must be a number, not " + v.dump());
    const double d = v.get<double>();
    // Both bounds are allowed values. NaN would pass the two comparisons, hence the separate
    // finite test.
    if (!std::isfinite(d) || d < lo || d > hi)
        Fail(what + " must be from " + Shown(lo) + " to " + Shown(hi) + ", not " + Shown(v));
    return d;
}

double ReadSeconds(const json& v, const std::string& what) {
    // The type test comes first because get<double>() throws on a string, which would replace the
    // message below with the library's own.
    const bool ok = v.is_number() && std::isfinite(v.get<double>()) && v.get<double>() >= 0 &&
                    v.get<double>() <= kScenarioMaxStepSeconds;
    if (!ok) Fail(what + " takes a number of seconds from 0 to " + Shown(kScenarioMaxStepSeconds) + " (one hour), not " + Shown(v));
    return v.get<double>();
}

ScenarioPoint ReadPoint(const json& j, const std::string& what) {
    if (!j.is_object()) Fail(what + " must be an object like {\"world\": [x, y]}");
    CheckKeys(j, {"world", "screen"}, what);
    const bool world = j.contains("world");
    // The two flags are equal both when neither key is there and when both are, so one comparison
    // refuses either mistake.
    if (world == j.contains("screen")) Fail(what + " needs exactly one of \"world\" or \"screen\"");
    const json& v = j.at(world ? "world" : "screen");
    if (!v.is_array() || v.size() != 2) Fail(what + ": a point is [x, y] with two numbers");
    const double x = ReadNumber(v[0], what + " x", -kScenarioMaxCoordinate, kScenarioMaxCoordinate);
    const double y = ReadNumber(v[1], what + " y", -kScenarioMaxCoordinate, kScenarioMaxCoordinate);
    return {world, {static_cast<float>(x), static_cast<float>(y)}};
}

std::string ReadString(const json& v, const std::string& what) {
    if (!v.is_string() || v.get<std::string>().empty()) Fail(what + " must be a non-empty string");
    return v.get<std::string>();
}

// A missing flag reads as false; a present one must be a real boolean, so 1 or "true" is refused.
bool ReadFlag(const json& step, const char* key) {
    if (!step.contains(key)) return false;
    const json& v = step.at(key);
    if (!v.is_boolean()) Fail(Quoted(key) + " must be true or false, not " + v.dump());
    return v.get<bool>();
}

// A picture file below the output folder: relative, no "..", a .png name.
std::string ReadPictureFile(const json& v) {
    const std::string file = ReadString(v, "\"screenshot\"");
    // File calls that take C strings stop at a NUL, so a name could end in .png here and still
    // open as something shorter.
    if (file.find('\0') != std::string::npos) Fail("\"screenshot\" has a NUL character in its file name");
    const std::filesystem::path path(file);
    // Joining a folder with an absolute path drops the folder, so OutputPath relies on this
    // refusal to stay below its folder.
    if (path.is_absolute())
        Fail("\"screenshot\" must be relative to the scenario's folder (or --output-dir), not " + Quoted(file));
    // Compared part by part: "a/../b.png" is refused, while "a..b.png" is an ordinary name.
    for (const auto& part : path)
        if (part == "..") Fail("\"screenshot\" may not climb out of its folder with \"..\": " + Quoted(file));
    // The extension must match exactly, so "shot.PNG" is refused as well as "shot".
    if (path.extension() != ".png" || path.filename() == ".png")
        Fail("\"screenshot\" must name a .png file, not " + Quoted(file));
    return file;
}

// Each action and the keys a step of that kind may carry besides it.
struct ActionShape {
    std::string_view action;
    // The action's own key is listed too, since CheckKeys tests every key of the step against this
    // list.
    std::initializer_list<std::string_view> keys;
};
// A new row needs its own branch in ReadStep, whose final else treats whatever is left as a
// screenshot. It also belongs in the list of names spelt out in FindAction's message.
const ActionShape kActions[] = {
    {"wait", {"wait"}},
    {"tap", {"tap"}},
    {"press", {"press"}},
    {"move", {"move", "seconds"}},
    {"release", {"release"}},
    {"drag", {"drag", "seconds"}},
    {"pressUI", {"pressUI"}},
    {"key", {"key", "ctrl", "shift"}},
    {"wheel", {"wheel", "notches"}},
    {"screenshot", {"screenshot"}},
};

// The built-in action of the step, or null for one the game registered.
const ActionShape* FindAction(const json& j) {
    // Both tables are searched to the end instead of stopping at the first match, so that a step
    // holding two actions is refused. {"tap": ..., "wait": 1} is reported as "wait" and "tap", in
    // table order.
    const ActionShape* found = nullptr;
    std::string registered;
    for (const ActionShape& a : kActions) {
        if (!j.contains(a.action)) continue;
        if (found) Fail("has two actions, " + Quoted(found->action) + " and " + Quoted(a.action));
        found = &a;
    }
    // A game action named like a built-in one would match here as a second action, so its name
    // must differ from those in kActions.
    for (const std::string& name : ScenarioActionNames()) {
        if (!j.contains(name)) continue;
        if (found || !registered.empty())
            Fail("has two actions, " + Quoted(found ? std::string(found->action) : registered) + " and " + Quoted(name));
        registered = name;
    }
    if (!found && registered.empty()) {
        std::string keys, actions = "wait, tap, press, move, release, drag, pressUI, key, wheel, screenshot";
        for (auto it = j.begin(); it != j.end(); ++it) keys += (keys.empty() ? "" : ", ") + it.key();
        for (const std::string& name : ScenarioActionNames()) actions += ", " + name;
        Fail("no known action (" + actions + ") in {" + keys + "}");
    }
    // Only built-in steps have their keys checked here; ReadRegisteredStep does it for the others,
    // whose keys come from the registration.
    if (found) CheckKeys(j, found->keys, "a " + Quoted(found->action) + " step");
    return found;
}

// Called only after FindAction returned null, which means that exactly one registered name is
// among the keys. The lookup below therefore finds an entry and can be dereferenced.
ScenarioStep ReadRegisteredStep(const json& j) {
    std::string name;
    for (const std::string& n : ScenarioActionNames())
        if (j.contains(n)) name = n;
    const ScenarioAction& action = *FindScenarioAction(name);
    std::vector<std::string> keys = action.keys;
    keys.push_back(name);
    CheckKeysIn(j, keys, "a " + Quoted(name) + " step");
    // The check is optional and runs after the key test, so it sees no unknown keys.
    if (action.check)
        if (std::string problem = action.check(j); !problem.empty()) Fail(problem);
    ScenarioStep s;
    s.kind = ScenarioStep::Kind::Registered;
    s.text = name;
    // The step keeps JSON text because its header only forward-declares the json type; the runner
    // parses it again to play it.
    s.payload = j.dump();
    return s;
}

ScenarioStep ReadStep(const json& j) {
    if (!j.is_object()) Fail("a step is an object such as {\"wait\": 1}");
    const ActionShape* shape = FindAction(j);
    if (!shape) return ReadRegisteredStep(j);
    const std::string action(shape->action);
    ScenarioStep s;
    const json& v = j.at(action);
    using K = ScenarioStep::Kind;
    if (action == "wait") {
        s.kind = K::Wait;
        s.seconds = ReadSeconds(v, "\"wait\"");
    } else if (action == "tap" || action == "press") {
        s.kind = action == "tap" ? K::Tap : K::Press;
        s.from = ReadPoint(v, action);
    } else if (action == "move") {
        s.kind = K::Move;
        s.to = ReadPoint(v, "move");
        // Without "seconds" a move lasts 0.1 s, which is 6 finger moves at 60 frames a second; a
        // drag below defaults to 0.3 s, or 18.
        s.seconds = j.contains("seconds") ? ReadSeconds(j.at("seconds"), "\"seconds\"") : 0.1;
    } else if (action == "release") {
        s.kind = K::Release;
        if (!v.is_object() || !v.empty()) Fail("\"release\" takes {}, not " + v.dump());
    } else if (action == "drag") {
        s.kind = K::Drag;
        if (!v.is_object() || !v.contains("from") || !v.contains("to")) Fail("\"drag\" needs \"from\" and \"to\" points");
        CheckKeys(v, {"from", "to"}, "\"drag\"");
        s.from = ReadPoint(v.at("from"), "drag from");
        s.to = ReadPoint(v.at("to"), "drag to");
        s.seconds = j.contains("seconds") ? ReadSeconds(j.at("seconds"), "\"seconds\"") : 0.3;
    } else if (action == "pressUI") {
        s.kind = K::PressUI;
        s.text = ReadString(v, "\"pressUI\"");
    } else if (action == "key") {
        s.kind = K::Key;
        s.text = ReadString(v, "\"key\"");
        // Looked up now only to catch a misspelling before the run; the step keeps the name and
        // the runner translates it again.
        if (!KeyFromName(s.text)) Fail("unknown key name '" + s.text + "'");
        s.ctrl = ReadFlag(j, "ctrl");
        s.shift = ReadFlag(j, "shift");
    } else if (action == "wheel") {
        s.kind = K::Wheel;
        s.from = ReadPoint(v, "wheel");
        if (!j.contains("notches")) Fail("\"wheel\" needs \"notches\", a non-zero number");
        s.notches = static_cast<float>(ReadNumber(j.at("notches"), "\"notches\"", -kScenarioMaxNotches, kScenarioMaxNotches));
        // Tested after narrowing to float, so a value too small for a float, such as 1e-60, is
        // refused along with a plain 0.
        if (s.notches == 0) Fail("\"wheel\" needs \"notches\", a non-zero number");
    } else {
        s.kind = K::Screenshot;
        s.text = ReadPictureFile(v);
    }
    return s;
}

}  // namespace

// Stops at the first faulty step and returns nothing rather than a partial scenario. The error
// pointer may be null. An empty list is valid and gives a scenario without steps.
std::optional<Scenario> ParseScenario(const std::string& jsonText, const std::string& file, std::string* error) {
    JsonParseError parseError;
    std::optional<json> parsed = ParseJson(jsonText, JsonComments::Allowed, &parseError);
    if (!parsed) {
        if (error) *error = file + ": not valid JSON (" + parseError.Text() + ")";
        return std::nullopt;
    }
    const json& doc = *parsed;
    // Points into `parsed`, which must outlive the loop; the list is not copied.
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
            // Catches JSON errors that escape the readers, for instance from a game's own check
            // that reads a value as the wrong type.
            if (error) *error = file + ": step " + std::to_string(i + 1) + ": " + e.what();
            return std::nullopt;
        }
    }
    return scenario;
}

// The path is kept as the scenario's file name, which serves both as the prefix of messages and,
// without an output folder, as the base for screenshots.
std::optional<Scenario> LoadScenarioFile(const std::string& path, std::string* error) {
    std::optional<std::string> text = ReadFileText(path);
    if (!text) {
        if (error) *error = path + ": cannot read the scenario file";
        return std::nullopt;
    }
    return ParseScenario(*text, path, error);
}

}  // namespace ry
