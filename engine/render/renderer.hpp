#pragma once
// The scene system that draws a frame (SceneSystem::OnRender):
//   1. every camera of the scene gets the frame's render size;
//   2. the world list is filled by the scene's RenderComponents (in enable
//      order) and the registered DrawSources, then sorted once;
//   3. the screen list is filled by the DrawSources (screen UI), then sorted;
//   4. with a backend: world through the rendering camera, then screen, then
//      present. Without one (tests) the lists are built but nothing is drawn.
//
// Other systems that must submit before the frame is drawn register as
// DrawSources; they do not need their own OnRender.

#include <vector>

#include "engine/core/scene_system.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/render/render_backend.hpp"

namespace ry {

class Scene;
class Camera;

class Renderer : public SceneSystem {
public:
    // The backend may be null (logic-only runs). The renderer does not own it.
    explicit Renderer(Scene& scene, RenderBackend* backend = nullptr);
    ~Renderer() override;

    // Runs after every other system's OnRender.
    int Priority() const override { return 1000; }
    void OnRender() override;
    void OnSceneClosed() override;

    // Builds and sorts both lists for the current scene state (OnRender does this
    // when there is a backend to draw them).
    void BuildFrame();

    // Tells every camera of the scene the frame size (OnRender does this every frame).
    void UpdateCameras();

    // The enabled camera of this scene that renders, lowest depth first.
    Camera* RenderingCamera() const;

    RenderBackend* backend() const { return backend_; }
    void SetBackend(RenderBackend* b) { backend_ = b; }
    // Frame size when there is no backend.
    void SetScreenSize(Vec2 px) { screenSize_ = px; }
    Vec2 screenSize() const;

    void AddSource(DrawSource* s);
    void RemoveSource(DrawSource* s);

    const DrawList& worldList() const { return world_; }
    const DrawList& screenList() const { return screen_; }
    uint64_t framesDrawn() const { return frames_; }

private:
    Scene& scene_;
    RenderBackend* backend_;
    Vec2 screenSize_{1080, 608};
    std::vector<DrawSource*> sources_;
    DrawList world_;
    DrawList screen_;
    uint64_t frames_ = 0;
};

}  // namespace ry
