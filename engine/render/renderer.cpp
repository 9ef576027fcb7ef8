#include "engine/render/renderer.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/render_component.hpp"

namespace ry {

Renderer::Renderer(Scene& scene, RenderBackend* backend) : scene_(scene), backend_(backend) {}

Renderer::~Renderer() = default;

Vec2 Renderer::screenSize() const { return backend_ ? backend_->renderSize() : screenSize_; }

void Renderer::AddSource(DrawSource* s) {
    if (s && std::find(sources_.begin(), sources_.end(), s) == sources_.end()) sources_.push_back(s);
}

void Renderer::RemoveSource(DrawSource* s) { std::erase(sources_, s); }

Camera* Renderer::RenderingCamera() const {
    Camera* best = nullptr;
    for (Camera* c : Camera::All()) {
        if (&c->gameObject().scene() != &scene_ || !c->rendersScene()) continue;
        if (!best || c->depth() < best->depth()) best = c;
    }
    return best;
}

void Renderer::UpdateCameras() {
    const Vec2 size = screenSize();
    for (Camera* c : Camera::All())
        if (&c->gameObject().scene() == &scene_) c->SetPixelSize(size);
}

void Renderer::BuildFrame() {
    UpdateCameras();
    const Vec2 size = screenSize();

    world_.Clear();
    screen_.Clear();
    if (Camera* cam = RenderingCamera()) {
        // Copy: a Submit that disables a renderer must not upset the walk.
        std::vector<RenderComponent*> list = RenderComponent::All();
        for (RenderComponent* rc : list)
            if (&rc->gameObject().scene() == &scene_ && rc->IsActiveAndEnabled()) rc->Submit(world_, *cam);
        for (DrawSource* s : sources_) s->SubmitWorld(world_, *cam);
    }
    for (DrawSource* s : sources_) s->SubmitScreen(screen_, size);
    world_.Sort();
    screen_.Sort();
}

void Renderer::OnRender() {
    ++frames_;
    // Without a backend nothing is drawn, so the lists are not built either
    // (logic-only runs: tests, benchmarks, the headless game); BuildFrame()
    // still builds them on demand. Cameras always learn the frame size: touches
    // are turned into world points through them.
    if (!backend_) return UpdateCameras();
    BuildFrame();
    Camera* cam = RenderingCamera();
    backend_->BeginFrame(cam ? cam->backgroundColor() : Color::Black());
    if (cam) backend_->DrawWorld(world_, *cam);
    backend_->DrawScreen(screen_);
    backend_->EndFrame();
}

void Renderer::OnSceneClosed() {
    world_.Clear();
    screen_.Clear();
    sources_.clear();
}

}  // namespace ry
