#pragma once
// Engine modules (input, UI, physics, tweens, rendering) plug into the frame
// loop through this interface; the core knows nothing else about them.

namespace ry {

class SceneSystem {
public:
    virtual ~SceneSystem() = default;
    // Lower runs first within each phase.
    virtual int Priority() const { return 0; }

    // Touches and UI pointer events, before any physics or update.
    virtual void OnInput() {}
    // Once per physics step, after the components' fixed updates.
    virtual void OnFixedStep(float /*dt*/) {}
    // After the components' updates and the timed routines.
    virtual void OnLateUpdate() {}
    // After deferred destroys: draw the frame.
    virtual void OnRender() {}
    // The scene is going away (or the system is removed).
    virtual void OnSceneClosed() {}
};

}  // namespace ry
