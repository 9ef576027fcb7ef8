/*
 * Gives a collider component its Box2D fixtures and keeps them tied to the right body. Enabling
 * registers the collider with the physics world and attaches it: the nearest live RigidBody up the
 * parent chain carries the fixtures, otherwise a static body owned by the collider does. Attaching
 * leads to BuildFixtures, which has BuildShape fill a list of pieces and turns each usable piece
 * into a fixture. Detaching undoes this and must run while the world and body pointers are still
 * set. Offset and trigger edits only mark the shape dirty, while material edits reach the live
 * fixtures at once.
 */
#include "engine/physics/collider.hpp"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/convex_pieces.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigid_body.hpp"

namespace ry {

namespace {

b2Vec2 B2(Vec2 v) { return {v.x, v.y}; }

constexpr float kMinRadius = 0.0005f;
constexpr float kMinSegment = 0.005f;

// Angles are compared as plain numbers, so 0 and 360 degrees count as different poses.
bool SamePose(const Pose& a, const Pose& b) {
    constexpr float eps = 1e-5f;
    return std::fabs(a.position.x - b.position.x) < eps && std::fabs(a.position.y - b.position.y) < eps &&
           std::fabs(a.rotation - b.rotation) < eps && std::fabs(a.scale.x - b.scale.x) < eps &&
           std::fabs(a.scale.y - b.scale.y) < eps;
}

}  // namespace

// Subtracting the mapped origin leaves only the direction of the mapped x axis. An axis that lands
// on (0, 1) gives 90 degrees; one mirrored to (-1, 0) gives 180.
float ShapeFrame::Rotation() const {
    Vec2 axis = Point({1, 0}) - Point({0, 0});
    return std::atan2(axis.y, axis.x) * kRad2Deg;
}

Collider::~Collider() {
    if (world_) Detach();
}

void Collider::SetOffset(Vec2 o) {
    offset_ = o;
    MarkShapeDirty();
}

void Collider::SetTrigger(bool trigger) {
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    MarkShapeDirty();
}

// Works on the fixtures in place, so touching contacts survive. With no fixtures yet, the stored
// material is picked up by the next BuildFixtures.
void Collider::SetMaterial(const PhysicsMaterial& m) {
    material_ = m;
    for (b2Fixture* f : fixtures_) {
        f->SetFriction(m.friction);
        f->SetRestitution(m.bounciness);
    }
    b2Body* b = b2body();
    if (!b || fixtures_.empty()) return;
    // Box2D mixes a pair's friction and bounce once, when the contact is made:
    // contacts already touching must mix the new surface too.
    auto ours = [this](const b2Fixture* f) { return std::find(fixtures_.begin(), fixtures_.end(), f) != fixtures_.end(); };
    // This list covers the whole body, which may also carry other colliders' fixtures, hence the
    // filter.
    for (b2ContactEdge* ce = b->GetContactList(); ce; ce = ce->next) {
        b2Contact* c = ce->contact;
        if (!ours(c->GetFixtureA()) && !ours(c->GetFixtureB())) continue;
        c->ResetFriction();
        c->ResetRestitution();
    }
    b->SetAwake(true);
}

void Collider::MarkShapeDirty() { dirty_ = true; }

// Logs a repeated problem once. BuildFixtures clears the remembered text, so a rebuild that fails
// again logs again.
void Collider::ReportShapeError(const std::string& problem) {
    if (problem == shapeError_) return;
    shapeError_ = problem;
    LogError("collider on \"" + gameObject().name() + "\": " + problem);
}

// The cross products sum to twice the signed area, negative for a clockwise outline, which is then
// reversed. For example (0,0), (0,1), (1,1), (1,0) sums to -2 and is flipped to counter-clockwise.
void Collider::AddPolygon(ShapePieces& out, const std::vector<Vec2>& points) {
    std::vector<Vec2>& outline = out.Add(ShapePiece::Kind::Polygon).points;
    outline.assign(points.begin(), points.end());
    float area = 0;
    for (size_t i = 0; i < outline.size(); ++i) area += Cross(outline[i], outline[(i + 1) % outline.size()]);
    if (area < 0) std::reverse(outline.begin(), outline.end());
}

void Collider::AddPolygon(ShapePieces& out, std::initializer_list<Vec2> points) {
    std::vector<Vec2>& outline = out.Add(ShapePiece::Kind::Polygon).points;
    outline.assign(points.begin(), points.end());
    float area = 0;
    for (size_t i = 0; i < outline.size(); ++i) area += Cross(outline[i], outline[(i + 1) % outline.size()]);
    if (area < 0) std::reverse(outline.begin(), outline.end());
}

GameObject& Collider::hitObject() const { return body_ ? body_->gameObject() : gameObject(); }

b2Body* Collider::b2body() const { return body_ ? body_->b2body() : ownStaticBody_; }

// Starts at the collider's own object, so a body there wins over one on a parent. A dying body is
// passed over and the walk goes on upwards.
RigidBody* Collider::FindBody() const {
    for (GameObject* o = &gameObject(); o; o = o->parent())
        if (RigidBody* rb = o->GetComponent<RigidBody>(); rb && !rb->dying_) return rb;
    return nullptr;
}

// The collider's pose in the body's frame, except that scale stays in world terms. With the body
// at (2, 0) turned 90 degrees and the collider at (2, 1), the offset (0, 1) becomes (1, 0).
// Without a body only scale is kept, so moving a static collider does not count as a change here.
Pose Collider::RelativePose() const {
    const Pose& p = gameObject().worldPose();
    if (!body_) return {{}, 0, p.scale};
    const Pose& b = body_->gameObject().worldPose();
    return {Rotate(p.position - b.position, -b.rotation), p.rotation - b.rotation, p.scale};
}

void Collider::OnEnable() {
    world_ = PhysicsWorld::Of(scene());
    if (!world_) {
        LogError("collider on \"" + gameObject().name() + "\": the scene has no physics world");
        return;
    }
    PhysicsWorld::AddTo(world_->colliders_, this);
    Attach();
}

void Collider::OnDisable() {
    if (!world_) return;
    // Kept in a local because world_ is cleared before the flush; Detach still needs world_ to
    // destroy a static body.
    PhysicsWorld* w = world_;
    Detach();
    PhysicsWorld::RemoveFrom(w->colliders_, this);
    world_ = nullptr;
    w->FlushEvents();
}

// Drops the pointers without destroying anything in Box2D, so it suits only a world that frees its
// own bodies and fixtures.
void Collider::ForgetWorld() {
    fixtures_.clear();
    ownStaticBody_ = nullptr;
    body_ = nullptr;
    world_ = nullptr;
    registryIndex_ = -1;
}

void Collider::Attach() {
    if (!world_) return;
    RigidBody* rb = FindBody();
    // A body that cannot be created falls through to the static case.
    if (rb && rb->EnsureBody()) {
        body_ = rb;
        rb->AddCollider(this);
    } else {
        const Pose& p = gameObject().worldPose();
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = B2(p.position);
        def.angle = p.rotation * kDeg2Rad;
        ownStaticBody_ = world_->world_->CreateBody(&def);
    }
    BuildFixtures();
    // Box2D recomputes a body's mass when a fixture with density is added, so the body's own mass
    // is applied after the build.
    if (body_) body_->ApplyMass();
}

void Collider::Detach() {
    // Must come first: b2body() finds the owner of the fixtures through the pointers cleared
    // below.
    DestroyFixtures();
    if (body_) {
        RigidBody* rb = body_;
        body_ = nullptr;
        rb->RemoveCollider(this);
        rb->ApplyMass();
    }
    if (ownStaticBody_ && world_) {
        world_->world_->DestroyBody(ownStaticBody_);
        ownStaticBody_ = nullptr;
    }
}

// Only appends to fixtures_, so earlier fixtures must be destroyed before a rebuild.
void Collider::BuildFixtures() {
    dirty_ = false;
    cachedLayer_ = gameObject().layer();
    seenStamp_ = gameObject().transformStamp();
    // The snapshot MovedOnBody compares against.
    builtRelativePose_ = RelativePose();
    b2Body* b = b2body();
    if (!b) return;

    ShapeFrame frame;
    frame.colliderPose = gameObject().worldPose();
    const Pose& bodyPose = body_ ? body_->gameObject().worldPose() : frame.colliderPose;
    frame.bodyPosition = bodyPose.position;
    frame.bodyRotation = bodyPose.rotation;
    // One list for every build, kept with its room: switching an object on
    // again rebuilds its fixtures without allocating.
    thread_local ShapePieces pieces;
    // The list is shared by all colliders on this thread, so BuildShape must not set off another
    // collider's build.
    pieces.Clear();
    shapeError_.clear();
    BuildShape(frame, pieces);

    b2FixtureDef def;
    def.friction = material_.friction;
    def.restitution = material_.bounciness;
    def.isSensor = isTrigger_;
    // Triggers add no mass; the body's mass is set directly anyway (RigidBody::SetMass).
    def.density = isTrigger_ ? 0.0f : 1.0f;
    // Leads from a Box2D fixture back to its collider.
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    for (const ShapePiece& piece : pieces) {
        switch (piece.kind) {
            case ShapePiece::Kind::Polygon: {
                // An unusable piece is skipped alone; the others still get fixtures.
                if (!IsUsableConvexPiece(piece.points)) continue;
                b2Vec2 pts[b2_maxPolygonVertices];
                int32 n = 0;
                for (Vec2 v : piece.points)
                    if (n < b2_maxPolygonVertices) pts[n++] = B2(v);
                b2PolygonShape shape;
                shape.Set(pts, n);
                def.shape = &shape;
                // CreateFixture clones the shape, so a local one is enough.
                fixtures_.push_back(b->CreateFixture(&def));
                break;
            }
            case ShapePiece::Kind::Circle: {
                if (piece.points.empty() || piece.radius < kMinRadius) continue;
                b2CircleShape shape;
                shape.m_p = B2(piece.points[0]);
                shape.m_radius = piece.radius;
                def.shape = &shape;
                fixtures_.push_back(b->CreateFixture(&def));
                break;
            }
            case ShapePiece::Kind::Segment: {
                if (piece.points.size() < 2 || Distance(piece.points[0], piece.points[1]) < kMinSegment) continue;
                b2EdgeShape shape;
                shape.SetTwoSided(B2(piece.points[0]), B2(piece.points[1]));
                def.shape = &shape;
                fixtures_.push_back(b->CreateFixture(&def));
                break;
            }
        }
    }
}

void Collider::DestroyFixtures() {
    b2Body* b = b2body();
    if (b)
        for (b2Fixture* f : fixtures_) b->DestroyFixture(f);
    fixtures_.clear();
}

void Collider::Refilter() {
    for (b2Fixture* f : fixtures_) f->Refilter();
    // A new layer is an edit like any other: a resting body takes part again.
    if (b2Body* b = b2body(); b && !fixtures_.empty()) b->SetAwake(true);
}

// Syncs transforms first so that moved objects are measured where they are now. Without a body the
// result is a default Bounds.
Bounds Collider::bounds() const {
    Bounds out;
    if (world_) world_->SyncTransforms();
    b2Body* b = b2body();
    if (!b) return out;
    for (b2Fixture* f : fixtures_) {
        for (int32 i = 0; i < f->GetShape()->GetChildCount(); ++i) {
            b2AABB box;
            f->GetShape()->ComputeAABB(&box, b->GetTransform(), i);
            if (f->GetType() == b2Shape::e_polygon) {
                // Box2D pads polygons with a thin skin; bounds are the outline itself.
                const b2Vec2 skin(b2_polygonRadius, b2_polygonRadius);
                box.lowerBound += skin;
                box.upperBound -= skin;
            }
            out.Encapsulate(Vec2{box.lowerBound.x, box.lowerBound.y});
            out.Encapsulate(Vec2{box.upperBound.x, box.upperBound.y});
        }
    }
    return out;
}

// Segments have no inside, so they do not match a point.
bool Collider::OverlapPoint(Vec2 worldPoint) const {
    if (world_) world_->SyncTransforms();
    for (b2Fixture* f : fixtures_)
        if (f->TestPoint(B2(worldPoint))) return true;
    return false;
}

// True when the collider has shifted, turned or been rescaled relative to its body since the last
// build; moving both together changes nothing.
bool Collider::MovedOnBody() const { return !SamePose(builtRelativePose_, RelativePose()); }

}  // namespace ry
