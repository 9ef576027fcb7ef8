/*
 * Builds the engine's systems around one scene, drives them frame by frame and takes them down
 * again. The constructor resets process-wide state, tries for a window unless headless, then
 * creates the systems on whatever display resulted. From then on a null window_ means fixed frame
 * times and a null backend_ means nothing is drawn. The run methods all go through Frame, which
 * stops once a quit is requested. Window events reach input, renderer and saved settings through a
 * handler added in CreateSystems.
 */
#include "engine/platform/engine_host.hpp"

#include <SDL.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "engine/audio/audio_device.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input.hpp"
#include "engine/input/input_injector.hpp"
#include "engine/input/sdl_input_events.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/platform/app_lifecycle.hpp"
#include "engine/platform/delay_action.hpp"
#include "engine/platform/engine_components.hpp"
#include "engine/platform/main_thread_queue.hpp"
#include "engine/platform/network.hpp"
#include "engine/platform/platform_events.hpp"
#include "engine/platform/stop_signals.hpp"
#include "engine/render/particles_physics_query.hpp"
#include "engine/render/physics_debug_view.hpp"
#include "engine/render/render_backend.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/window.hpp"
#include "engine/resources/preference_autosave.hpp"
#include "engine/resources/preference_store.hpp"
#include "engine/tween/tween_system.hpp"
#include "engine/ui/ui_draw.hpp"
#include "engine/ui/ui_system.hpp"

namespace ry {

namespace {
constexpr int kMaxRenderWidth = 1080;  // render resolution cap; the height keeps the aspect
constexpr double kMaxRunSeconds = 1e7;  // months of frames: far beyond any run, still a sane count
}

EngineHost::EngineHost(EngineHostOptions options) : options_(std::move(options)) {
    // Time, random numbers and lifecycle are process-wide, so a host built after another in the
    // same process must start them afresh.
    Time::Reset();
    Random::Seed(options_.seed);
    AppLifecycle::ResetState();
    SetNetworkReachable(!options_.offline);
    // Must come before OpenDisplay, which reads the saved window settings from the preference
    // store.
    if (!options_.dataDir.empty()) PreferenceStore::SetDataFolderOverride(options_.dataDir);
    // Left unset, sound follows the requested mode: on when windowed, off when headless. An
    // explicit value wins either way.
    const bool audio = options_.audio.value_or(!options_.headless);
    AudioDevice::Configure({.headless = options_.headless, .disableAudio = !audio, .channels = 32});
    RegisterEngineComponents();
    InstallPhysicsParticleCollision();
    StopSdlTouchMouseDuplication();
    OpenDisplay();
    // Without a window the frames are fixed steps: delays count them too.
    SetDelayClock(window_ ? DelayClock::Wall : DelayClock::Frames);
    CreateSystems();
}

EngineHost::~EngineHost() {
    // Objects go first, while the systems their components talk to still exist.
    scene_->DestroyAll();
    // The renderer is given its sources as raw pointers, so they are detached before their owners
    // are reset.
    renderer_->RemoveSource(uiDraw_.get());
    if (physicsDebug_) {
        renderer_->RemoveSource(physicsDebug_.get());
        physics_->SetDebugDraw(nullptr);
    }
    for (SceneSystem* s : std::initializer_list<SceneSystem*>{
             prefsAutosave_.get(), delayedActions_.get(), mainThreadQueue_.get(), renderer_.get(), tweens_.get(),
             physics_.get(), ui_.get(), input_.get()})
        scene_->RemoveSystem(s);
    // Users go before what they use: the renderer before the backend it draws with, the injector
    // and UI before the input, the scene after the systems built on it, the backend before its
    // window.
    prefsAutosave_.reset();
    delayedActions_.reset();
    mainThreadQueue_.reset();
    physicsDebug_.reset();
    renderer_.reset();
    tweens_.reset();
    physics_.reset();
    uiDraw_.reset();
    ui_.reset();
    injector_.reset();
    input_.reset();
    scene_.reset();
    backend_.reset();
    window_.reset();
    // Drops calls still waiting on the frames' clock, so none of them fires in a later host's run.
    SetDelayClock(DelayClock::Wall);
}

// Leaves either a window with its backend, an offscreen backend alone, or neither; a window
// without a backend is never kept.
void EngineHost::OpenDisplay() {
    std::string err;
    if (!options_.headless) {
        windowSettings_ = LoadWindowSettings(PreferenceStore::Get());
        WindowOptions opening;
        opening.fullscreen = windowSettings_.fullscreen;
        Rect usable;
        std::string displayError;
        if (UsableDisplayBounds(usable, &displayError)) {
            // Also the size the window takes when the player leaves full screen.
            const Vec2 size = WindowedSize(windowSettings_, usable);
            opening.width = static_cast<int>(size.x);
            opening.height = static_cast<int>(size.y);
        }
        window_ = Window::Create(opening, &err);
        if (window_) backend_ = RenderBackend::CreateForWindow(*window_, true, &err);
        if (backend_) {
            backend_->SetMaxRenderWidth(kMaxRenderWidth);
            return;
        }
        // The message comes from whichever step failed, window or backend. The headless path below
        // runs next, so options_.render decides whether a software backend takes over.
        LogWarning("no window (" + err + "); running headless");
        window_.reset();
        options_.headless = true;
    }
    if (!options_.render) return;  // logic only: nothing is drawn
    backend_ = RenderBackend::CreateSoftware(options_.width, options_.height, &err);
    if (!backend_) LogError("no offscreen renderer: " + err);
}

Vec2 EngineHost::screenSize() const {
    if (window_) return window_->windowSize();
    return {static_cast<float>(options_.width), static_cast<float>(options_.height)};
}

// Input comes before the injector and UI because both are built on it. OpenDisplay must have run
// already, since the screen size and the renderer's backend come from it.
void EngineHost::CreateSystems() {
    scene_ = std::make_unique<Scene>();
    input_ = std::make_unique<Input>();
    input_->SetScreenSize(screenSize());
    injector_ = std::make_unique<InputInjector>(*input_);
    ui_ = std::make_unique<UISystem>(*scene_, *input_);
    physics_ = std::make_unique<PhysicsWorld>(*scene_);  // registers itself
    tweens_ = std::make_unique<TweenSystem>(*scene_);   // registers itself
    renderer_ = std::make_unique<Renderer>(*scene_, backend_.get());
    renderer_->SetScreenSize(screenSize());
    uiDraw_ = std::make_unique<UIDrawSource>(*scene_);
    renderer_->AddSource(uiDraw_.get());
    if (options_.debugPhysics && backend_) {  // the outlines only matter when something is drawn
        physicsDebug_ = std::make_unique<PhysicsDebugView>();
        physics_->SetDebugDraw(physicsDebug_.get());
        physics_->SetDebugDrawEnabled(true);
        renderer_->AddSource(physicsDebug_.get());
    }
    mainThreadQueue_ = std::make_unique<MainThreadQueueSystem>();
    delayedActions_ = std::make_unique<DelayedActionSystem>();
    prefsAutosave_ = std::make_unique<PreferenceAutosaveSystem>();
    scene_->AddSystem(delayedActions_.get());
    scene_->AddSystem(mainThreadQueue_.get());
    scene_->AddSystem(input_.get());
    scene_->AddSystem(ui_.get());
    scene_->AddSystem(renderer_.get());
    scene_->AddSystem(prefsAutosave_.get());
    if (window_) {
        window_->onEvent.Add([this](const SDL_Event& e) {
            HandlePlatformEvent(e);
            if (auto event = InputEventFromSdl(e)) input_->Queue(*event);
            if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                input_->SetScreenSize(screenSize());
                renderer_->SetScreenSize(screenSize());
                RememberWindow();
            }
            if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11) RememberWindow();
        });
    }
    // Without this baseline the first windowed frame would measure its length from counter zero.
    lastCounter_ = SDL_GetPerformanceCounter();
}

void EngineHost::RememberWindow() {
    if (!window_) return;
    const WindowSettings now = AfterWindowChange(windowSettings_, window_->fullscreen(), window_->windowSize());
    // Dragging a window edge sends many size events; unchanged settings are not written again.
    if (now == windowSettings_) return;
    windowSettings_ = now;
    SaveWindowSettings(PreferenceStore::Get(), now);
}

bool EngineHost::quitRequested() const { return quit_ || AppLifecycle::QuitRequested(); }

void EngineHost::RequestQuit() {
    // A repeated request, or one made from a quit handler, returns here, so this host raises the
    // notification once.
    if (quit_) return;
    quit_ = true;
    AppLifecycle::RequestQuit();  // raises the quit notification (saves preferences)
}

bool EngineHost::Frame() {
    if (ReceivedStopSignal()) RequestQuit();
    if (quitRequested()) return false;
    double dt = options_.frameSeconds;
    if (window_) {
        if (!window_->PumpEvents()) {
            RequestQuit();
            return false;
        }
        const uint64_t now = SDL_GetPerformanceCounter();
        // Counter ticks to seconds: 160,000 ticks at 10 MHz give 0.016.
        dt = static_cast<double>(now - lastCounter_) / static_cast<double>(SDL_GetPerformanceFrequency());
        lastCounter_ = now;
    }
    scene_->Frame(dt);
    // A quit raised during the frame ends the run without waiting for the next call.
    return !quitRequested();
}

void EngineHost::RunFrames(long frames) {
    for (long i = 0; i < frames; ++i)
        if (!Frame()) break;
}

void EngineHost::RunSeconds(double seconds) {
    if (!std::isfinite(seconds) || seconds <= 0) return;
    // Counted in frames so that a headless run is exactly reproducible.
    const long frames = std::lround(std::min(seconds, kMaxRunSeconds) / options_.frameSeconds);
    if (!window_) return RunFrames(frames);
    const double start = Time::RealTime();
    // Windowed frames vary in length, so elapsed frame time is compared instead of a count; the
    // last frame may overshoot.
    while (Time::RealTime() - start < seconds)
        if (!Frame()) break;
}

void EngineHost::RunUntilQuit() {
    while (Frame()) {
    }
}

bool EngineHost::SaveScreenshot(const std::string& pngFile, std::string* error) const {
    if (!backend_) {
        if (error) *error = "cannot write screenshot '" + pngFile + "': nothing is rendered in this run";
        return false;
    }
    return backend_->SaveScreenshot(pngFile, error);
}

bool EngineHost::SaveScreenshotReplacing(const std::string& pngFile, std::string* error) const {
    namespace fs = std::filesystem;
    auto fail = [&](const std::string& why) {
        if (error) *error = "cannot write screenshot '" + pngFile + "': " + why;
        return false;
    };
    if (!backend_) return fail("nothing is rendered in this run");
    const fs::path target(pngFile);
    std::error_code ec;
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    if (ec) return fail("cannot make its folder (" + ec.message() + ")");
    // Same folder as the target, because rename replaces atomically only within one filesystem.
    // For out/shot.png the pattern is out/.shot.png.XXXXXX, and mkostemp fills in the X's in
    // place.
    std::string temp = (target.parent_path() / ("." + target.filename().string() + ".XXXXXX")).string();
    const int fd = mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return fail(std::strerror(errno));
    // mkostemp creates the file as 0600; this lets other users read the picture.
    fchmod(fd, 0644);
    if (!backend_->SaveScreenshot(fd, pngFile, error)) {
        ::unlink(temp.c_str());
        return false;
    }
    if (std::rename(temp.c_str(), pngFile.c_str()) != 0) {
        // Copied before unlink, which may overwrite errno.
        const std::string why = std::strerror(errno);
        ::unlink(temp.c_str());
        return fail(why);
    }
    return true;
}

}  // namespace ry
