#pragma once
// Everything the game runs on, put together: the scene with its systems (input,
// screen UI, physics, tweens, rendering, the main-thread queue, preference
// autosave), and optionally a window or an offscreen software renderer.
//
// The desktop app and the tests both use it:
//
//   EngineHost host({.headless = true});            // tests: no window, no renderer
//   host.RunSeconds(3.5);                             // fixed frame time
//   host.injector().TapWorld({1, 2});                 // same path as real input
//
//   EngineHost host({.headless = true, .render = true});  // offscreen pictures
//   host.RunFrames(120); host.SaveScreenshot("shot.png", &err);

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/math.hpp"
#include "engine/platform/window_settings.hpp"

namespace ry {

class Scene;
class PhysicsWorld;
class TweenSystem;
class Input;
class InputInjector;
class UISystem;
class UIDrawSource;
class Renderer;
class RenderBackend;
class Window;
class MainThreadQueueSystem;
class DelayedActionSystem;
class PreferenceAutosaveSystem;
class PhysicsDebugView;

struct EngineHostOptions {
    bool headless = true;           // no window; fixed frame times
    bool render = false;            // headless: draw into an offscreen software renderer
    int width = 1100;               // screen size in pixels (headless)
    int height = 600;
    double frameSeconds = 1.0 / 60.0;  // frame length when headless
    uint64_t seed = 1;              // seeds every random source
    bool offline = false;           // the network reads as unreachable
    std::string dataDir{};          // player data folder; empty = default
    // Sound output. A windowed run opens the sound device; a headless one does
    // not unless asked (true: SDL's dummy driver, which mixes in real time), so
    // tests and scripted runs neither start nor wait for a mixing thread; they
    // run in no-audio mode, where sources play for their clip's length on the
    // audio clock. false: never a device.
    std::optional<bool> audio{};
    bool debugPhysics = false;      // draw collider outlines and joints over the scene
};

class EngineHost {
public:
    explicit EngineHost(EngineHostOptions options = {});
    ~EngineHost();
    EngineHost(const EngineHost&) = delete;
    EngineHost& operator=(const EngineHost&) = delete;

    Scene& scene() { return *scene_; }
    PhysicsWorld& physics() { return *physics_; }
    TweenSystem& tweens() { return *tweens_; }
    Input& input() { return *input_; }
    InputInjector& injector() { return *injector_; }
    UISystem& ui() { return *ui_; }
    Renderer& renderer() { return *renderer_; }
    RenderBackend* backend() { return backend_.get(); }
    Window* window() { return window_.get(); }
    const EngineHostOptions& options() const { return options_; }
    Vec2 screenSize() const;

    // One frame: window events (when windowed), then the scene's frame. With a
    // window the frame length is the real time since the last frame.
    // Returns false once the app was asked to quit.
    bool Frame();
    void RunFrames(long frames);
    void RunSeconds(double seconds);
    // Runs until the window closes or the app quits.
    void RunUntilQuit();
    bool quitRequested() const;
    void RequestQuit();

    bool SaveScreenshot(const std::string& pngFile, std::string* error) const;
    // For names a script chose: the picture goes to a fresh file beside
    // `pngFile` (made with its folder if need be) and is renamed over it, so a
    // symlink planted at that name is replaced, never written through, and a
    // reader never sees half a picture.
    bool SaveScreenshotReplacing(const std::string& pngFile, std::string* error) const;

private:
    void OpenDisplay();
    void CreateSystems();
    // Keeps the player's choice of full screen and window size for the next run.
    void RememberWindow();

    EngineHostOptions options_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<RenderBackend> backend_;
    std::unique_ptr<Scene> scene_;
    std::unique_ptr<Input> input_;
    std::unique_ptr<InputInjector> injector_;
    std::unique_ptr<UISystem> ui_;
    std::unique_ptr<UIDrawSource> uiDraw_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<TweenSystem> tweens_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<MainThreadQueueSystem> mainThreadQueue_;
    std::unique_ptr<DelayedActionSystem> delayedActions_;
    std::unique_ptr<PreferenceAutosaveSystem> prefsAutosave_;
    std::unique_ptr<PhysicsDebugView> physicsDebug_;
    WindowSettings windowSettings_;
    uint64_t lastCounter_ = 0;
    bool quit_ = false;
};

}  // namespace ry
