#pragma once
// A line between two points bent as a cubic Bezier: the curve runs from
// `start` through control points start + startControl and end + endControl to
// `end`. The width is interpolated from startWidth to endWidth along it. The
// mesh is rebuilt every frame from the current values (ropes move with their
// bodies). With zero control offsets the line is straight.
//
// Points are world positions when useWorldSpace (the default), otherwise local
// to the object.

#include "engine/render/render_component.hpp"
#include "engine/render/texture.hpp"

namespace ry {

class SplineLine : public RenderComponent {
public:
    SplineLine() = default;

    Vec2 start, end;
    Vec2 startControl, endControl;
    float startWidth = 0.05f, endWidth = 0.05f;
    Color color = Color::White();
    bool useWorldSpace = true;
    int segments = 24;
    // Optional texture stretched along the line (u along, v across).
    TexturePtr texture;

    void SetPoints(Vec2 a, Vec2 b) {
        start = a;
        end = b;
    }
    // Point on the curve at t in 0..1 (in the line's own space).
    Vec2 PointAt(float t) const;

    void Submit(DrawList& world, const Camera& camera) override;

    // Builds the strip into `out` (triangles) in world space; used by Submit.
    void BuildMesh(std::vector<DrawVertex>& out) const;
};

}  // namespace ry
