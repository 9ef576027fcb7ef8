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
// A top-level array of steps is accepted too. Every problem names the file, the
// step (1-based) and what is wrong.

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/math.hpp"

namespace ry {

class EngineHost;

struct ScenarioPoint {
    bool world = true;  // world units, else screen pixels (y down)
    Vec2 at;
};

struct ScenarioStep {
    enum class Kind { Wait, Tap, Press, Move, Release, Drag, PressUI, Key, Wheel, Screenshot };
    Kind kind = Kind::Wait;
    int number = 0;        // 1-based, for messages
    double seconds = 0;    // wait, move and drag length
    ScenarioPoint from, to;
    std::string text;      // UI path, key name or screenshot file
    bool ctrl = false, shift = false;
    float notches = 0;     // wheel
};

struct Scenario {
    std::string file;
    std::vector<ScenarioStep> steps;
};

std::optional<Scenario> ParseScenario(const std::string& jsonText, const std::string& file, std::string* error);
std::optional<Scenario> LoadScenarioFile(const std::string& path, std::string* error);

class ScenarioRunner {
public:
    explicit ScenarioRunner(EngineHost& host) : host_(host) {}
    // Plays every step; false (with the step named in *error) when one cannot be
    // carried out, e.g. a UI path that names nothing.
    bool Run(const Scenario& scenario, std::string* error);

private:
    bool Play(const ScenarioStep& step, const Scenario& scenario, std::string* error);
    bool ToScreen(const ScenarioPoint& p, Vec2& out, std::string* error);
    void RunFor(double seconds);

    EngineHost& host_;
    Vec2 fingerAt_;
    bool fingerDown_ = false;
};

}  // namespace ry
