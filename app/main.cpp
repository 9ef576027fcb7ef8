// Desktop entry point: flags, window or headless backend, the frame loop.
//
//   with a display     - window + accelerated renderer (vsync), real frame times;
//   --headless         - no window, fixed 1/60 s frames; with --screenshot a
//                        software renderer draws offscreen and the last frame is
//                        written as a PNG.

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "app_options.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/render_backend.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/window.hpp"
#include "engine_demo.hpp"

namespace {

constexpr int kMaxRenderWidth = 1080;   // render resolution cap; height keeps the aspect
constexpr int kHeadlessWidth = 1080;    // offscreen frame for screenshots
constexpr int kHeadlessHeight = 608;
constexpr double kHeadlessFrame = 1.0 / 60.0;

struct Host {
    std::unique_ptr<ry::Window> window;
    std::unique_ptr<ry::RenderBackend> backend;
};

// Opens a window, or falls back to headless when there is no display.
bool OpenDisplay(const ry::app::AppOptions& o, Host& host) {
    std::string err;
    if (!o.headless) {
        host.window = ry::Window::Create({}, &err);
        if (host.window) host.backend = ry::RenderBackend::CreateForWindow(*host.window, true, &err);
        if (host.backend) {
            host.backend->SetMaxRenderWidth(kMaxRenderWidth);
            return true;
        }
        ry::LogWarning("no window (" + err + "); running headless");
        host.window.reset();
    }
    if (o.screenshot.empty()) return false;  // logic only: nothing is drawn
    host.backend = ry::RenderBackend::CreateSoftware(kHeadlessWidth, kHeadlessHeight, &err);
    if (!host.backend) ry::LogError(err);
    return false;
}

// GAME: the lead wires the game's first scene here (hub, gameplay object,
// cameras, canvases). Until then the plain app shows an empty scene.
void BuildGame(ry::Scene& scene) {
    scene.CreateObject("Main Camera")->AddComponent<ry::Camera>();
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
    if (o.seedSet) ry::Random::Seed(o.seed);

    Host host;
    bool windowed = OpenDisplay(o, host);
    ry::Time::Reset();
    int exitCode = 0;
    {
        ry::Scene scene;
        ry::Renderer renderer(scene, host.backend.get());
        renderer.SetScreenSize({kHeadlessWidth, kHeadlessHeight});
        scene.AddSystem(&renderer);
        if (o.demo == "engine")
            ry::app::BuildEngineDemo(scene, renderer);
        else
            BuildGame(scene);
        // INPUT: the lead forwards window events to engine/input here, e.g.
        //   host.window->onEvent.Add([&](const SDL_Event& e) { input.HandleEvent(e); });

        uint64_t last = SDL_GetPerformanceCounter();
        double elapsed = 0;
        for (long frame = 0;; ++frame) {
            if (o.frames > 0 && frame >= o.frames) break;
            if (o.seconds > 0 && elapsed >= o.seconds) break;
            if (windowed && !host.window->PumpEvents()) break;
            double dt = kHeadlessFrame;
            if (windowed) {
                uint64_t now = SDL_GetPerformanceCounter();
                dt = static_cast<double>(now - last) / static_cast<double>(SDL_GetPerformanceFrequency());
                last = now;
                if (frame == 0) dt = 1.0 / ry::Time::TargetFrameRate();
            }
            elapsed += dt;
            scene.Frame(dt);
        }
        if (!o.screenshot.empty()) {
            if (!host.backend) {
                std::fprintf(stderr, "ragyard: cannot write screenshot '%s': no renderer\n", o.screenshot.c_str());
                exitCode = 1;
            } else if (!host.backend->SaveScreenshot(o.screenshot, &error)) {
                std::fprintf(stderr, "ragyard: %s\n", error.c_str());
                exitCode = 1;
            }
        }
        scene.RemoveSystem(&renderer);
    }
    host.backend.reset();
    host.window.reset();
    SDL_Quit();
    return exitCode;
}
