#pragma once
// Command-line flags of the desktop app.

#include <cstdint>
#include <optional>
#include <string>

namespace ry::app {

struct AppOptions {
    bool headless = false;
    long frames = -1;       // stop after this many frames (-1 = run until closed)
    double seconds = -1;    // stop after this much time (-1 = no limit)
    std::string screenshot; // PNG written after the run
    std::string demo;       // "" = the game
    std::string scenario;   // JSON steps played against the game (see engine/platform/scenario.hpp)
    std::string outputDir;  // where a scenario's screenshots go; empty = the scenario's folder
    uint64_t seed = 0;
    bool seedSet = false;
    bool offline = false;
    bool debugPhysics = false;  // draw what the physics sees over the scene
    std::string dataDir;
    std::string ads = "off";  // the stand-in ad network: "off" or "demo"
    bool help = false;
};

// Parses argv. On a bad flag returns nullopt and sets *error to a message that
// names the flag and the problem.
std::optional<AppOptions> ParseAppOptions(int argc, char** argv, std::string* error);
const char* UsageText();

}  // namespace ry::app
