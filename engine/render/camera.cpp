/*
 * Keeps the list of enabled cameras and converts points between world, viewport and screen space.
 * Enabling adds a camera to the shared list and disabling removes it. Screen conversions go
 * through viewport space, so both directions rest on viewSize() and the object's position.
 */
#include "engine/render/camera.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"

namespace ry {

namespace {
std::vector<Camera*>& Registry() {
    static std::vector<Camera*> cams;
    return cams;
}
}  // namespace

const std::vector<Camera*>& Camera::All() { return Registry(); }

void Camera::OnEnable() { Registry().push_back(this); }

void Camera::OnDisable() {
    auto& r = Registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

// At least one pixel each way keeps aspect() and ScreenToViewport from dividing by zero.
void Camera::SetPixelSize(Vec2 px) { pixelSize_ = {std::max(px.x, 1.0f), std::max(px.y, 1.0f)}; }

float Camera::aspect() const { return aspectOverride_ > 0 ? aspectOverride_ : pixelSize_.x / pixelSize_.y; }

Vec2 Camera::position() const { return gameObject().position(); }
void Camera::SetPosition(Vec2 p) { gameObject().SetPosition(p); }

Rect Camera::viewRect() const {
    Vec2 size = viewSize(), c = position();
    return {c.x - size.x * 0.5f, c.y - size.y * 0.5f, size.x, size.y};
}

Vec2 Camera::WorldToViewport(Vec2 w) const {
    Vec2 size = viewSize(), c = position();
    // With the camera at (0, 0) and a 10 by 10 view, world (5, 0) gives (1, 0.5).
    return {(w.x - c.x) / size.x + 0.5f, (w.y - c.y) / size.y + 0.5f};
}

Vec2 Camera::ViewportToWorld(Vec2 v) const {
    Vec2 size = viewSize(), c = position();
    return {c.x + (v.x - 0.5f) * size.x, c.y + (v.y - 0.5f) * size.y};
}

Vec2 Camera::WorldToScreen(Vec2 w) const { return ViewportToScreen(WorldToViewport(w)); }
Vec2 Camera::ScreenToWorld(Vec2 s) const { return ViewportToWorld(ScreenToViewport(s)); }

}  // namespace ry
