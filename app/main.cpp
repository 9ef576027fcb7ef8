// Desktop entry point: flags, then the engine host (window, or headless with
// fixed 1/60 s frames and an optional offscreen renderer for --screenshot), then
// the game or a demo scene, then the frame loop.

#include <SDL.h>

#include <cstdio>
#include <string>

#include "app_options.hpp"
#include "engine/core/scene.hpp"
#include "engine/platform/engine_host.hpp"
#include "engine/render/camera.hpp"
#include "engine_demo.hpp"

namespace {

constexpr int kHeadlessWidth = 1080;  // offscreen frame for screenshots
constexpr int kHeadlessHeight = 608;

// GAME: the game's first scene (hub, gameplay object, cameras, canvases).
void BuildGame(ry::EngineHost& host) {
    host.scene().CreateObject("Main Camera")->AddComponent<ry::Camera>();
}

void RunLoop(const ry::app::AppOptions& o, ry::EngineHost& host) {
    if (o.frames > 0)
        host.RunFrames(o.frames);
    else if (o.seconds > 0)
        host.RunSeconds(o.seconds);
    else
        host.RunUntilQuit();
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

    int exitCode = 0;
    {
        ry::EngineHostOptions hostOptions;
        hostOptions.headless = o.headless;
        hostOptions.render = !o.screenshot.empty();
        hostOptions.width = kHeadlessWidth;
        hostOptions.height = kHeadlessHeight;
        hostOptions.seed = o.seedSet ? o.seed : 1;
        hostOptions.offline = o.offline;
        hostOptions.dataDir = o.dataDir;
        ry::EngineHost host(hostOptions);

        if (o.demo == "engine")
            ry::app::BuildEngineDemo(host);
        else
            BuildGame(host);
        RunLoop(o, host);

        if (!o.screenshot.empty() && !host.SaveScreenshot(o.screenshot, &error)) {
            std::fprintf(stderr, "ragyard: %s\n", error.c_str());
            exitCode = 1;
        }
        host.RequestQuit();  // quit notification: the last preference changes are saved
    }
    SDL_Quit();
    return exitCode;
}
