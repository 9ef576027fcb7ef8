#pragma once
// Orthographic camera. It looks at its object's world position; its
// orthographic size is half the visible height in world units.
//
// Coordinate spaces:
//   world    - units, y up;
//   viewport - 0..1 across the view, (0,0) bottom-left, y up;
//   screen   - render pixels, (0,0) top-left, y down, pixelSize() wide and high.
//
// Several cameras may exist: the enabled one with rendersScene() and the lowest
// depth draws the frame; the others only convert (a static camera mirroring the
// main one for UI maths). The Renderer keeps every camera's pixel size equal to
// the frame's render size.

#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace ry {

class Camera : public Component {
public:
    Camera() = default;

    float orthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float halfHeight) { orthographicSize_ = halfHeight > 1e-4f ? halfHeight : 1e-4f; }

    // Render pixels of the view; the aspect follows them unless set explicitly.
    Vec2 pixelSize() const { return pixelSize_; }
    void SetPixelSize(Vec2 px);
    float aspect() const;
    void SetAspect(float widthOverHeight) { aspectOverride_ = widthOverHeight; }
    void ResetAspect() { aspectOverride_ = 0; }

    bool rendersScene() const { return rendersScene_; }
    void SetRendersScene(bool on) { rendersScene_ = on; }
    int depth() const { return depth_; }
    void SetDepth(int d) { depth_ = d; }
    Color backgroundColor() const { return background_; }
    void SetBackgroundColor(Color c) { background_ = c; }

    Vec2 position() const;
    void SetPosition(Vec2 p);
    // World units visible across and up the view.
    Vec2 viewSize() const { return {2 * orthographicSize_ * aspect(), 2 * orthographicSize_}; }
    Rect viewRect() const;

    Vec2 WorldToViewport(Vec2 world) const;
    Vec2 ViewportToWorld(Vec2 viewport) const;
    Vec2 WorldToScreen(Vec2 world) const;
    Vec2 ScreenToWorld(Vec2 screen) const;
    Vec2 ViewportToScreen(Vec2 v) const { return {v.x * pixelSize_.x, (1 - v.y) * pixelSize_.y}; }
    Vec2 ScreenToViewport(Vec2 s) const {
        return {s.x / pixelSize_.x, 1 - s.y / pixelSize_.y};
    }
    // Screen pixels per world unit.
    float pixelsPerUnit() const { return pixelSize_.y / (2 * orthographicSize_); }

    // Cameras of every scene that are enabled and active.
    static const std::vector<Camera*>& All();

    void OnEnable() override;
    void OnDisable() override;

private:
    float orthographicSize_ = 5.0f;
    Vec2 pixelSize_{1080, 608};
    float aspectOverride_ = 0;
    bool rendersScene_ = true;
    int depth_ = 0;
    Color background_ = Color::FromBytes(60, 48, 40);
};

}  // namespace ry
