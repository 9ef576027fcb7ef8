#pragma once
// Scripted runs: a JSON list of steps played against an engine host through the
// same input path as a player's fingers, so that a headless run is exactly
// reproducible.
//
//   {"steps": [
//     {"wait": 4},                                          // seconds of frames
//     {"tap": {"world": [0, 1.5]}},                         // or {"screen": [x, y]}
//     {"press": {"world": [0, 1.5]}},                       // finger down (and stays down)
//     {"move": {"world": [2, 1.5]}, "seconds": 0.3},        // pressed finger moves there
//     {"release": {}},                                      // finger up where it is
//     {"drag": {"from": {"world": [0, 1]}, "to": {"world": [3, 1]}}, "seconds": 0.5},
//     {"pressUI": "UIGameplay/containTabItem/tabMaterial"}, // tap the centre of that element
//                                                           // (each name at any depth below the last)
//     {"key": "Z", "ctrl": true},                           // a key press (as KeyName spells it)
//     {"wheel": {"world": [0, 0]}, "notches": -2},          // mouse wheel: a pinch around the point
//     {"screenshot": "shot.png"}
//   ]}
//
// A game may add step actions of its own (scenario_actions.hpp).
//
// A top-level array of steps is accepted too. Every problem names the file, the
// step (1-based) and what is wrong; a key that no step of that kind takes (a
// misspelt "second") is refused, not skipped.
//
// Numbers are checked when the file is read, so a run never starts on a step it
// cannot carry out:
//   - "wait" and the "seconds" of "move" and "drag": 0 to 3600 (one hour of game
//     time; a longer pause is several waits);
//   - points: each coordinate within +-10000 (world units or screen pixels);
//   - "notches": non-zero, within +-100.
//
// A "screenshot" names a .png file relative to the scenario file's folder, or to
// the output folder given on the command line (--output-dir). Absolute paths and
// ".." are refused, and the picture is written to a fresh file that is renamed
// over the name, so a symlink planted there is replaced, never written through.
//
// A "pressUI" on an element inside a scroll view first drags the view, as a
// player would, until the element is in sight.

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/event.hpp"
#include "engine/core/math.hpp"

namespace ry {

class EngineHost;

struct ScenarioPoint {
    bool world = true;  // world units, else screen pixels (y down)
    Vec2 at;
};

// The bounds above.
constexpr double kScenarioMaxStepSeconds = 3600;
constexpr double kScenarioMaxCoordinate = 10000;
constexpr double kScenarioMaxNotches = 100;

struct ScenarioStep {
    // Registered: an action the game added (scenario_actions.hpp); `text` names it.
    enum class Kind { Wait, Tap, Press, Move, Release, Drag, PressUI, Key, Wheel, Screenshot, Registered };
    Kind kind = Kind::Wait;
    int number = 0;        // 1-based, for messages
    double seconds = 0;    // wait, move and drag length
    ScenarioPoint from, to;
    std::string text;      // UI path, key name or screenshot file (relative, checked)
    bool ctrl = false, shift = false;
    float notches = 0;     // wheel
    std::string payload;   // a registered step as written (JSON text)
};

struct Scenario {
    std::string file;
    std::vector<ScenarioStep> steps;
};

std::optional<Scenario> ParseScenario(const std::string& jsonText, const std::string& file, std::string* error);
std::optional<Scenario> LoadScenarioFile(const std::string& path, std::string* error);

class ScenarioRunner {
public:
    // Screenshots go under `outputFolder`; empty: the scenario file's folder.
    explicit ScenarioRunner(EngineHost& host, std::string outputFolder = {})
        : host_(host), outputFolder_(std::move(outputFolder)) {}
    // Plays every step; false (with the step named in *error) when one cannot be
    // carried out, e.g. a UI path that names nothing. A quit (the window closed,
    // a stop signal) ends the run early, within the step under way, with true.
    bool Run(const Scenario& scenario, std::string* error);
    // Raised as every run begins, before its first step (a game may set itself
    // up for scripted play).
    static Event<const Scenario&>& OnRunStarted();

    // Where a screenshot step of `scenario` writes `file`.
    std::string OutputPath(const Scenario& scenario, const std::string& file) const;

private:
    bool Play(const ScenarioStep& step, const Scenario& scenario, std::string* error);
    bool ToScreen(const ScenarioPoint& p, Vec2& out, std::string* error);
    bool PressUI(const std::string& path, std::string* error);
    // Frames one by one; false once the app is quitting.
    bool Frames(long count);

    EngineHost& host_;
    std::string outputFolder_;
    Vec2 fingerAt_;
    bool fingerDown_ = false;
};

}  // namespace ry
