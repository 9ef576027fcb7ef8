// Desktop entry point: flags, then the game (or a demo scene) on the engine host.
//
//   with a display     - window + accelerated renderer (vsync), real frame times;
//   --headless         - no window, fixed 1/60 s frames; with --screenshot a
//                        software renderer draws offscreen and the last frame is
//                        written as a PNG.
//
// With --scenario FILE the steps of the file are played against the game and
// every game event is printed to standard output as one JSON line.
//
// Exit status: 0 after a normal run, 1 when the game could not start (a broken
// data table; the problem has been logged), a scenario step could not be played
// or the screenshot could not be written, 2 for bad flags or a malformed scenario,
// 128 + the signal's number (130, 143) when SIGINT or SIGTERM stopped the run:
// the run still ends like a quit, with the preferences saved.

#include <SDL.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "app_options.hpp"
#include "engine/audio/audio_device.hpp"
#include "engine/core/time.hpp"
#include "engine/platform/engine_host.hpp"
#include "engine/platform/scenario.hpp"
#include "engine/platform/stop_signals.hpp"
#include "engine_demo.hpp"
#include "game/services/ads_mgr.hpp"
#include "game/services/game_event_log.hpp"
#include "game/shell/scenario_steps.hpp"
#include "game/shell/first_scene.hpp"
#include "game/shell/game_mgr.hpp"

namespace {

bool TakesPictures(const ry::Scenario* scenario) {
    if (!scenario) return false;
    for (const ry::ScenarioStep& s : scenario->steps)
        if (s.kind == ry::ScenarioStep::Kind::Screenshot) return true;
    return false;
}

ry::EngineHostOptions HostOptions(const ry::app::AppOptions& o, const ry::Scenario* scenario) {
    ry::EngineHostOptions h;
    h.headless = o.headless;
    h.render = !o.screenshot.empty() || TakesPictures(scenario);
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

// Game events as JSON lines on standard output, for scripted runs.
ry::EventToken PrintGameEvents() {
    return game::GameEventLog::OnEvent().Add([](const nlohmann::json& e) {
        std::fputs((e.dump() + "\n").c_str(), stdout);
        std::fflush(stdout);
    });
}

int RunApp(const ry::app::AppOptions& o, const ry::Scenario* scenario) {
    ry::EngineHost host(HostOptions(o, scenario));
    ry::EventToken printing = scenario ? PrintGameEvents() : 0;
    if (o.demo == "engine") {
        ry::app::BuildEngineDemo(host);
    } else {
        game::AdsMgr::SetMediationMode(o.ads == "demo" ? game::LocalMediationService::Mode::Demo
                                                       : game::LocalMediationService::Mode::Off);
        const game::GameMgr* hub = game::BuildFirstScene(host);
        if (hub->startupFailed()) return 1;  // already reported by the hub
    }
    int status = 0;
    if (scenario) {
        std::string error;
        ry::ScenarioRunner runner(host, o.outputDir);
        if (!runner.Run(*scenario, &error)) {
            std::fprintf(stderr, "ragyard: %s\n", error.c_str());
            status = 1;
        }
    } else {
        Run(host, o);
    }
    if (printing) game::GameEventLog::OnEvent().Remove(printing);
    // A run cut short by --frames/--seconds still ends like a quit: play time
    // is counted and the preferences are saved.
    host.RequestQuit();
    if (const int signal = ry::ReceivedStopSignal()) {
        std::fprintf(stderr, "ragyard: stopped by %s\n", signal == SIGINT ? "SIGINT" : "SIGTERM");
        status = 128 + signal;
    }
    if (!o.screenshot.empty()) {
        std::string error;
        if (!host.SaveScreenshot(o.screenshot, &error)) {
            std::fprintf(stderr, "ragyard: %s\n", error.c_str());
            return status ? status : 1;
        }
    }
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    // Before SDL starts, so that it leaves the two signals to us.
    ry::InstallStopSignalHandlers();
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
    std::optional<ry::Scenario> scenario;
    if (!o.scenario.empty()) {
        game::RegisterScenarioSteps();
        scenario = ry::LoadScenarioFile(o.scenario, &error);
        if (!scenario) {
            std::fprintf(stderr, "ragyard: %s\n", error.c_str());
            return 2;
        }
    }
    const int status = RunApp(o, scenario ? &*scenario : nullptr);
    // Everything is saved. The sound device is left to the system: closing it
    // would wait for SDL's mixing thread.
    ry::AudioDevice::SilenceForExit();
    SDL_QuitSubSystem(SDL_WasInit(SDL_INIT_EVERYTHING) & ~SDL_INIT_AUDIO);
    return status;
}
