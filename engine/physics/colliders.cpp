/*
 * Turns each shape's local size, radius or points into convex pieces in the body's frame. Setters
 * only store a value and mark the shape dirty, so the geometry is worked out later, when
 * BuildShape runs. Each BuildShape adds the offset in local space before calling frame.Point, so
 * the offset scales, mirrors and turns with the object.
 */
#include "engine/physics/colliders.hpp"

#include "engine/physics/convex_pieces.hpp"

namespace ry {

// --- box ---------------------------------------------------------------------------

void BoxCollider::SetSize(Vec2 s) {
    size_ = s;
    MarkShapeDirty();
}

void BoxCollider::BuildShape(const ShapeFrame& frame, ShapePieces& out) {
    const Vec2 h = Scale(size_, {0.5f, 0.5f});
    const Vec2 o = offset();
    AddPolygon(out, {frame.Point(o + Vec2{-h.x, -h.y}), frame.Point(o + Vec2{h.x, -h.y}),
                     frame.Point(o + Vec2{h.x, h.y}), frame.Point(o + Vec2{-h.x, h.y})});
}

// --- circle ------------------------------------------------------------------------

void CircleCollider::SetRadius(float r) {
    radius_ = r;
    MarkShapeDirty();
}

void CircleCollider::BuildShape(const ShapeFrame& frame, ShapePieces& out) {
    // The absolute value lets a negative radius act as a positive one: -0.5 at scale (2, -3) gives
    // 1.5.
    out.Add(ShapePiece::Kind::Circle, std::fabs(radius_) * frame.MaxAbsScale()).points.push_back(frame.Point(offset()));
}

// --- polygon -----------------------------------------------------------------------

void PolygonCollider::SetPoints(std::vector<Vec2> points) {
    points_ = std::move(points);
    MarkShapeDirty();
}

void PolygonCollider::BuildShape(const ShapeFrame& frame, ShapePieces& out) {
    std::vector<Vec2> outline;
    outline.reserve(points_.size());
    for (Vec2 p : points_) outline.push_back(frame.Point(p + offset()));
    std::vector<std::vector<Vec2>> pieces;
    std::string error;
    // The outline is already scaled and in the body frame here, so the split judges the real size.
    // Pieces are added only after success, so a refused outline adds none.
    if (!SplitIntoConvexPieces(outline, pieces, &error)) {
        ReportShapeError(error);
        return;
    }
    for (const auto& piece : pieces) out.Add(ShapePiece::Kind::Polygon).points = piece;
}

// --- capsule -----------------------------------------------------------------------

void CapsuleCollider::SetSize(Vec2 s) {
    size_ = s;
    MarkShapeDirty();
}

void CapsuleCollider::SetDirection(Direction d) {
    direction_ = d;
    MarkShapeDirty();
}

void CapsuleCollider::BuildShape(const ShapeFrame& frame, ShapePieces& out) {
    const bool vertical = direction_ == Direction::Vertical;
    const Vec2 s = frame.AbsScale();
    // Work along the capsule's own axis ("along") and across it, in world units.
    const float alongScale = vertical ? s.y : s.x;
    const float acrossScale = vertical ? s.x : s.y;
    // Both scales are divisors below; a flattened object gets no pieces and reports no error.
    if (alongScale <= 0 || acrossScale <= 0) return;
    const float radius = std::fabs(vertical ? size_.x : size_.y) * 0.5f * acrossScale;
    const float halfLength = std::fabs(vertical ? size_.y : size_.x) * 0.5f * alongScale;
    // Distance from the middle to each cap centre, divided by the scale because frame.Point
    // multiplies it back. Size (0.5, 1) upright at scale (1, 2): radius 0.25, half length 1,
    // straight 0.75 / 2 = 0.375. A capsule wider than it is long clamps to 0.
    const float straight = std::max(0.0f, halfLength - radius) / alongScale;  // local units
    const Vec2 axis = vertical ? Vec2{0, 1} : Vec2{1, 0};
    const Vec2 o = offset();
    out.Add(ShapePiece::Kind::Circle, radius).points.push_back(frame.Point(o + axis * straight));
    // With almost no straight part the two caps coincide, so one circle stands for the whole shape
    // and no sliver of a box is built.
    if (straight * alongScale > 0.005f) {
        out.Add(ShapePiece::Kind::Circle, radius).points.push_back(frame.Point(o - axis * straight));
        const float r = radius / acrossScale;  // half width in local units
        const Vec2 h = vertical ? Vec2{r, straight} : Vec2{straight, r};
        AddPolygon(out, {frame.Point(o + Vec2{-h.x, -h.y}), frame.Point(o + Vec2{h.x, -h.y}),
                         frame.Point(o + Vec2{h.x, h.y}), frame.Point(o + Vec2{-h.x, h.y})});
    }
}

// --- edge chain --------------------------------------------------------------------

void EdgeCollider::SetPoints(std::vector<Vec2> points) {
    points_ = std::move(points);
    MarkShapeDirty();
}

void EdgeCollider::BuildShape(const ShapeFrame& frame, ShapePieces& out) {
    if (points_.size() < 2) {
        ReportShapeError("edge chain needs at least 2 points");
        return;
    }
    for (size_t i = 0; i + 1 < points_.size(); ++i) {
        // This reference holds only until the next Add, which may move the pieces.
        ShapePiece& segment = out.Add(ShapePiece::Kind::Segment);
        segment.points.push_back(frame.Point(points_[i] + offset()));
        segment.points.push_back(frame.Point(points_[i + 1] + offset()));
    }
}

}  // namespace ry
