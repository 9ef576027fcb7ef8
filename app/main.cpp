// Desktop entry point: flags, then the game (or a demo scene) on the engine host.
//
//   with a display     - window + accelerated renderer (vsync), real frame times;
//   --headless         - no window, fixed 1/60 s frames; with --screenshot a
//                        software renderer draws offscreen and the last frame is
//                        written as a PNG.
//
// Exit status: 0 after a normal run, 1 when the game could not start (a broken
// data table; the problem has been logged) or the screenshot could not be
// written, 2 for bad flags.

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app_options.hpp"
#include "engine/core/time.hpp"
#include "engine/platform/engine_host.hpp"
#include "engine_demo.hpp"
#include "game/core/first_scene.hpp"
#include "game/core/game_mgr.hpp"

namespace {

ry::EngineHostOptions HostOptions(const ry::app::AppOptions& o) {
    ry::EngineHostOptions h;
    h.headless = o.headless;
    h.render = !o.screenshot.empty();
    if (o.seedSet) h.seed = o.seed;
    h.offline = o.offline;
    h.debugPhysics = o.debugPhysics;
    h.dataDir = o.dataDir;
    return h;
}

// Frames until the limits of the flags are reached or the app is asked to quit.
void Run(ry::EngineHost& host, const ry::app::AppOptions& o) {
    const bool windowed = host.window() != nullptr;
    const double start = ry::Time::RealTime();
    for (long frame = 0;; ++frame) {
        if (o.frames > 0 && frame >= o.frames) break;
        const double elapsed = windowed ? ry::Time::RealTime() - start : frame * host.options().frameSeconds;
        if (o.seconds > 0 && elapsed >= o.seconds) break;
        if (!host.Frame()) break;
    }
}

int RunApp(const ry::app::AppOptions& o) {
    ry::EngineHost host(HostOptions(o));
    if (o.demo == "engine") {
        ry::app::BuildEngineDemo(host);
    } else {
        const game::GameMgr* hub = game::BuildFirstScene(host);
        if (hub->startupFailed()) return 1;  // already reported by the hub
    }
    Run(host, o);
    // A run cut short by --frames/--seconds still ends like a quit: play time
    // is counted and the preferences are saved.
    host.RequestQuit();
    if (!o.screenshot.empty()) {
        std::string error;
        if (!host.SaveScreenshot(o.screenshot, &error)) {
            std::fprintf(stderr, "ragyard: %s\n", error.c_str());
            return 1;
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    auto parsed = ry::app::ParseAppOptions(argc, argv, &error);
    if (!parsed) {
        std::fprintf(stderr, "ragyard: %s\n%s", error.c_str(), ry::app::UsageText());
        return 2;
    }
    const ry::app::AppOptions& o = *parsed;
    if (o.help) {
        std::fputs(ry::app::UsageText(), stdout);
        return 0;
    }
    if (!o.dataDir.empty()) setenv("RAGYARD_DATA_DIR", o.dataDir.c_str(), 1);
    const int status = RunApp(o);
    SDL_Quit();
    return status;
}
