#pragma once
// The collider shapes. Sizes and points are in the collider object's local
// space; the object's world scale (negative included) applies to them.

#include <vector>

#include "engine/physics/collider.hpp"

namespace ry {

class BoxCollider : public Collider {
public:
    Vec2 size() const { return size_; }
    void SetSize(Vec2 s);

protected:
    void BuildShape(const ShapeFrame& frame, ShapePieces& out) override;

private:
    Vec2 size_{1, 1};
};

class CircleCollider : public Collider {
public:
    float radius() const { return radius_; }
    void SetRadius(float r);

protected:
    // A circle stays round: non-uniform scale uses the larger axis.
    void BuildShape(const ShapeFrame& frame, ShapePieces& out) override;

private:
    float radius_ = 0.5f;
};

// Closed outline; a concave one is split into convex pieces, a broken one
// (crossing itself, no area) is refused with an error naming the object.
class PolygonCollider : public Collider {
public:
    const std::vector<Vec2>& points() const { return points_; }
    void SetPoints(std::vector<Vec2> points);

protected:
    void BuildShape(const ShapeFrame& frame, ShapePieces& out) override;

private:
    std::vector<Vec2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

// A box with round ends along its longer axis (or the one asked for).
class CapsuleCollider : public Collider {
public:
    enum class Direction { Vertical, Horizontal };
    Vec2 size() const { return size_; }
    void SetSize(Vec2 s);
    Direction direction() const { return direction_; }
    void SetDirection(Direction d);

protected:
    void BuildShape(const ShapeFrame& frame, ShapePieces& out) override;

private:
    Vec2 size_{0.5f, 1.0f};
    Direction direction_ = Direction::Vertical;
};

// Open chain of two-sided segments: map ground and walls.
class EdgeCollider : public Collider {
public:
    const std::vector<Vec2>& points() const { return points_; }
    void SetPoints(std::vector<Vec2> points);

protected:
    void BuildShape(const ShapeFrame& frame, ShapePieces& out) override;

private:
    std::vector<Vec2> points_{{-0.5f, 0}, {0.5f, 0}};
};

}  // namespace ry
