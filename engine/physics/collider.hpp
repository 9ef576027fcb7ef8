#pragma once
// Base of every collider. A collider belongs to the nearest RigidBody at or above
// its object (a compound body: child colliders of a ragdoll part, a blade on a
// weapon); without one it sits on its own static body, like map ground. Its
// Box2D fixtures exist only while it is active and enabled, and are rebuilt when
// its shape, offset or scale changes; its layer is its object's layer.

#include <string>
#include <initializer_list>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/math.hpp"
#include "engine/physics/physics_material.hpp"

class b2Body;
class b2Fixture;

namespace ry {

class PhysicsWorld;
class RigidBody;

// One convex piece of a collider, already in the body's frame.
struct ShapePiece {
    enum class Kind { Polygon, Circle, Segment };
    Kind kind = Kind::Polygon;
    std::vector<Vec2> points;  // polygon outline, circle centre, or segment ends
    float radius = 0;
};

// The pieces one shape is built from. The list keeps its pieces (and their
// point lists) between builds, so that building a shape again - an object
// switched on again - allocates nothing once the list has had room for it.
class ShapePieces {
public:
    void Clear() { count_ = 0; }
    // A fresh piece at the end: no points yet.
    ShapePiece& Add(ShapePiece::Kind kind, float radius = 0) {
        if (count_ == pieces_.size()) pieces_.emplace_back();
        ShapePiece& piece = pieces_[count_++];
        piece.kind = kind;
        piece.points.clear();
        piece.radius = radius;
        return piece;
    }
    size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    const ShapePiece& operator[](size_t i) const { return pieces_[i]; }
    const ShapePiece* begin() const { return pieces_.data(); }
    const ShapePiece* end() const { return pieces_.data() + count_; }

private:
    std::vector<ShapePiece> pieces_;
    size_t count_ = 0;
};

// Maps points given in the collider object's local space into the body frame.
struct ShapeFrame {
    Pose colliderPose;      // world pose of the collider's object
    Vec2 bodyPosition;      // world position of the body's frame
    float bodyRotation = 0; // degrees
    Vec2 Point(Vec2 local) const { return Rotate(colliderPose.TransformPoint(local) - bodyPosition, -bodyRotation); }
    // Rotation of the collider's local x axis in the body frame, in degrees.
    float Rotation() const;
    Vec2 AbsScale() const { return {std::fabs(colliderPose.scale.x), std::fabs(colliderPose.scale.y)}; }
    float MaxAbsScale() const { return std::max(AbsScale().x, AbsScale().y); }
    bool Mirrored() const { return colliderPose.scale.x * colliderPose.scale.y < 0; }
};

class Collider : public Component {
public:
    ~Collider() override;

    Vec2 offset() const { return offset_; }
    void SetOffset(Vec2 o);
    bool isTrigger() const { return isTrigger_; }
    void SetTrigger(bool trigger);
    const PhysicsMaterial& material() const { return material_; }
    void SetMaterial(const PhysicsMaterial& m);
    float friction() const { return material_.friction; }
    float bounciness() const { return material_.bounciness; }

    // The body this collider is part of (null when it has none of its own).
    RigidBody* attachedRigidbody() const { return body_; }
    // The object game code sees for this collider: its body's object, else its own.
    GameObject& hitObject() const;
    // World-space box around the collider's fixtures (empty while it has none).
    Bounds bounds() const;
    bool OverlapPoint(Vec2 worldPoint) const;
    // The layer Box2D filters this collider by (its object's layer at the last sync).
    int physicsLayer() const { return cachedLayer_; }
    // True when Box2D fixtures currently exist for this collider.
    bool HasFixtures() const { return !fixtures_.empty(); }
    const std::vector<b2Fixture*>& fixtures() const { return fixtures_; }
    // Problem found while building the shape, empty when it built fine.
    const std::string& shapeError() const { return shapeError_; }

protected:
    Collider() = default;
    // Adds this collider's convex pieces, in the body frame, to `out`.
    virtual void BuildShape(const ShapeFrame& frame, ShapePieces& out) = 0;
    // Call from shape setters: the fixtures are rebuilt before the next step or query.
    void MarkShapeDirty();
    // Records why the shape cannot be built (logged once per distinct problem).
    void ReportShapeError(const std::string& problem);
    // Adds a convex outline, fixing its winding (mirroring reverses it).
    static void AddPolygon(ShapePieces& out, std::initializer_list<Vec2> points);
    static void AddPolygon(ShapePieces& out, const std::vector<Vec2>& points);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend class RigidBody;

    // Joins the nearest body above (or an own static body) and builds fixtures.
    void Attach();
    // Removes fixtures and leaves the current body.
    void Detach();
    void BuildFixtures();
    void DestroyFixtures();
    void Refilter();
    // Called by the world when it goes away before us.
    void ForgetWorld();
    RigidBody* FindBody() const;
    // Pose of the collider's object relative to its body's frame.
    Pose RelativePose() const;
    // True when the object moved or scaled relative to its body since the build.
    bool MovedOnBody() const;
    b2Body* b2body() const;

    Vec2 offset_;
    bool isTrigger_ = false;
    PhysicsMaterial material_;

    PhysicsWorld* world_ = nullptr;
    RigidBody* body_ = nullptr;
    b2Body* ownStaticBody_ = nullptr;  // when no RigidBody is above us
    std::vector<b2Fixture*> fixtures_;
    std::string shapeError_;
    int cachedLayer_ = 0;
    uint32_t seenStamp_ = 0;
    Pose builtRelativePose_;
    bool dirty_ = false;
    int registryIndex_ = -1;
};

}  // namespace ry
