/*
 * Keeps the scene's objects and their Box2D counterparts in agreement around each step. Game-code
 * edits are noticed through transform stamps: a stamp that differs from the one last seen gets the
 * object looked at again, and the write-back records the stamps it causes so that its own moves do
 * not come back as edits. The registry lists hold plain pointers, and each item stores its own
 * index, which has to match its slot whenever a list is changed or sorted. Handlers for a step's
 * contacts and broken joints run only after the poses are written back, so they see objects where
 * the step left them.
 */
#include "engine/physics/physics_world.hpp"

#include <box2d/box2d.h>

#include <algorithm>
#include <type_traits>

#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/constant_force.hpp"
#include "engine/physics/contact_recorder.hpp"
#include "engine/physics/debug_draw.hpp"
#include "engine/physics/joint.hpp"
#include "engine/physics/layers.hpp"
#include "engine/physics/rigid_body.hpp"

namespace ry {

namespace {

constexpr float kPoseEpsilon = 1e-6f;

// The tolerance grows with the size of a, but never drops below kPoseEpsilon: at a = 200 a gap of
// up to 0.0002 counts as equal, at a = 0.5 up to 0.000001. Without it, rounding between degrees
// and radians would look like a move.
bool Differs(float a, float b) { return std::fabs(a - b) > kPoseEpsilon * std::max(1.0f, std::fabs(a)); }

// A root object has depth 0, its child 1, and so on.
int Depth(const GameObject& o) {
    int d = 0;
    for (const GameObject* p = o.parent(); p; p = p->parent()) ++d;
    return d;
}

}  // namespace

template <class T>
void PhysicsWorld::AddTo(std::vector<T*>& list, T* item) {
    // The index doubles as the membership mark: anything from 0 up means already listed, so adding
    // twice does nothing.
    if (item->registryIndex_ >= 0) return;
    item->registryIndex_ = static_cast<int>(list.size());
    list.push_back(item);
    if constexpr (std::is_same_v<T, RigidBody>) {
        // The newcomer goes to the end whatever its depth, so the parents-first order may no
        // longer hold.
        item->world_->bodyOrderDirty_ = true;
        item->awakeAtWriteBack_ = true;  // written back at the next step, asleep or not
    }
}

template <class T>
void PhysicsWorld::RemoveFrom(std::vector<T*>& list, T* item) {
    // The slot must really hold this item, so removing twice, or from a list it is not in, changes
    // nothing.
    const int i = item->registryIndex_;
    if (i < 0 || i >= static_cast<int>(list.size()) || list[static_cast<size_t>(i)] != item) return;
    // Keep the order (it decides callback and write-back order, which must not
    // depend on what was removed when).
    list.erase(list.begin() + i);
    // Everything behind the gap moves down one: taking B out of A, B, C leaves C with index 1.
    for (size_t k = static_cast<size_t>(i); k < list.size(); ++k) list[k]->registryIndex_ = static_cast<int>(k);
    item->registryIndex_ = -1;
}

// The template bodies exist only in this source file, so each type that registers itself from
// elsewhere needs its pair of instantiations here or the program will not link.
template void PhysicsWorld::AddTo(std::vector<RigidBody*>&, RigidBody*);
template void PhysicsWorld::AddTo(std::vector<Collider*>&, Collider*);
template void PhysicsWorld::AddTo(std::vector<Joint*>&, Joint*);
template void PhysicsWorld::AddTo(std::vector<ConstantForce*>&, ConstantForce*);
template void PhysicsWorld::RemoveFrom(std::vector<RigidBody*>&, RigidBody*);
template void PhysicsWorld::RemoveFrom(std::vector<Collider*>&, Collider*);
template void PhysicsWorld::RemoveFrom(std::vector<Joint*>&, Joint*);
template void PhysicsWorld::RemoveFrom(std::vector<ConstantForce*>&, ConstantForce*);

PhysicsWorld::PhysicsWorld(Scene& scene) : scene_(&scene) {
    Layers::EnsureLoaded();
    layersVersion_ = Layers::version();
    // Room for a busy scene from the start, so that bodies switched on in the
    // middle of play (a wall bursting into pieces) never grow the lists.
    bodies_.reserve(kReservedBodies);
    colliders_.reserve(kReservedBodies);
    world_ = std::make_unique<b2World>(b2Vec2(0.0f, -kStandardGravity));
    // One recorder serves as both listener and filter. Box2D keeps only plain pointers to it, so
    // it has to live as long as the world can still call it.
    contacts_ = std::make_unique<ContactRecorder>();
    world_->SetContactListener(contacts_.get());
    world_->SetContactFilter(contacts_.get());
    b2BodyDef ground;
    ground_ = world_->CreateBody(&ground);
    scene.AddSystem(this);
}

PhysicsWorld::~PhysicsWorld() {
    // The pointer is null if the scene closed first; OnSceneClosed clears it so that no scene is
    // called after its end.
    if (scene_) scene_->RemoveSystem(this);
    // Components outliving the world must not touch Box2D any more.
    for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext()) {
        // This walk also reaches bodies that were created but never enabled, which are absent from
        // bodies_. The null checks matter: the ground body, for one, carries no user data.
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
            if (auto* c = reinterpret_cast<Collider*>(f->GetUserData().pointer)) c->ForgetWorld();
        if (auto* rb = reinterpret_cast<RigidBody*>(b->GetUserData().pointer)) rb->ForgetWorld();
    }
    for (b2Joint* j = world_->GetJointList(); j; j = j->GetNext())
        if (auto* joint = reinterpret_cast<Joint*>(j->GetUserData().pointer)) joint->ForgetWorld();
    // The registries are walked as well, because a listed component need not have a Box2D object
    // at this moment, such as a joint still waiting to be built.
    for (Collider* c : colliders_) c->ForgetWorld();
    for (RigidBody* rb : bodies_) rb->ForgetWorld();
    for (Joint* j : joints_) j->ForgetWorld();
    for (ConstantForce* f : forces_) {
        f->world_ = nullptr;
        f->registryIndex_ = -1;
    }
    contacts_->Clear();
    world_->SetContactListener(nullptr);
    // Reset by hand while the recorder is still alive: members are destroyed in reverse order of
    // declaration, so contacts_ would otherwise go before the world that points to it.
    world_.reset();
}

PhysicsWorld* PhysicsWorld::Of(const Scene& scene) { return scene.FindSystem<PhysicsWorld>(); }

Vec2 PhysicsWorld::gravity() const {
    b2Vec2 g = world_->GetGravity();
    return {g.x, g.y};
}

void PhysicsWorld::SetGravity(Vec2 g) {
    world_->SetGravity({g.x, g.y});
    // Box2D does not apply gravity to sleeping bodies, so a resting one would ignore the change
    // until something else woke it.
    for (RigidBody* rb : bodies_) rb->WakeUp();
}

void PhysicsWorld::OnSceneClosed() { scene_ = nullptr; }

void PhysicsWorld::OnFixedStep(float dt) { Step(dt); }

bool PhysicsWorld::locked() const { return world_->IsLocked(); }

void PhysicsWorld::FlushEvents() {
    // Does nothing inside a Box2D step, where the world may not be changed, or inside a running
    // delivery, so handlers that destroy or disable things do not start a nested one.
    if (locked() || contacts_->delivering() || !contacts_->HasPending()) return;
    contacts_->Deliver();
}

int PhysicsWorld::contactCount() const { return contacts_->liveCount(); }

const ContactRecord* PhysicsWorld::FindContact(ContactId id) const { return contacts_->Find(id); }

// --- the step --------------------------------------------------------------------------

void PhysicsWorld::Step(float dt) {
    // Sweeps and joint checks divide by dt, so a zero or negative step is dropped before anything
    // is touched.
    if (dt <= 0) return;
    SyncTransforms();
    ApplyConstantForces();
    BeginSweeps(dt);
    // Bodies file their pending force under this count, so raising it retires the totals gathered
    // before the step without visiting each body.
    ++stepCount_;
    lastStepDt_ = dt;
    contacts_->SetStep(stepCount_);
    world_->Step(dt, velocityIterations, positionIterations);
    // Runs before the write-back, so objects receive the exact sweep target and the bodies have
    // their own velocities again when handlers look at them.
    EndSweeps();
    WriteBackPoses();
    CheckJointBreaks(dt);
    contacts_->Deliver();
    DeliverJointBreaks();
}

void PhysicsWorld::ApplyConstantForces() {
    for (ConstantForce* f : forces_) f->Apply();
}

void PhysicsWorld::BeginSweeps(float dt) {
    // Both sweep functions use the same list, which is emptied only after the step. Get() returns
    // null for a body destroyed since it was queued.
    for (auto& ref : sweeping_)
        if (RigidBody* rb = ref.Get()) rb->BeginSweep(dt);
}

void PhysicsWorld::EndSweeps() {
    for (auto& ref : sweeping_)
        if (RigidBody* rb = ref.Get()) rb->EndSweep();
    sweeping_.clear();
}

void PhysicsWorld::SyncTransforms() {
    if (locked()) return;
    // A new version leaves each object's own layer number as it was, so the per-object check in
    // SyncColliders would not notice it; every collider is refiltered here instead.
    if (Layers::version() != layersVersion_) {
        layersVersion_ = Layers::version();
        for (Collider* c : colliders_) {
            c->cachedLayer_ = c->gameObject().layer();
            c->Refilter();
        }
    }
    // Bodies go first and joints last, so that joints are built on bodies already at their new
    // poses.
    SyncBodies();
    SyncColliders();
    SyncJoints();
    FlushEvents();
}

void PhysicsWorld::SyncBodies() {
    for (RigidBody* rb : bodies_) {
        b2Body* b = rb->body_;
        GameObject& o = rb->gameObject();
        if (!b || o.transformStamp() == rb->seenStamp_) continue;
        rb->seenStamp_ = o.transformStamp();
        const Pose& p = o.worldPose();
        const b2Vec2 at = b->GetPosition();
        const float angle = p.rotation * kDeg2Rad;
        // A stamp can change while the body's pose stays the same within tolerance. Stopping here
        // keeps a resting body asleep.
        if (!Differs(at.x, p.position.x) && !Differs(at.y, p.position.y) && !Differs(b->GetAngle(), angle)) continue;
        b->SetTransform({p.position.x, p.position.y}, angle);
        b->SetAwake(true);
        // A dragged kinematic anchor must pull its jointed partners along.
        for (b2JointEdge* je = b->GetJointList(); je; je = je->next) je->other->SetAwake(true);
    }
}

void PhysicsWorld::SyncColliders() {
    for (Collider* c : colliders_) {
        GameObject& o = c->gameObject();
        // A new layer only changes what the collider may touch, so its fixtures are kept and
        // refiltered.
        if (o.layer() != c->cachedLayer_) {
            c->cachedLayer_ = o.layer();
            c->Refilter();
        }
        bool rebuild = c->dirty_;
        // The stamp is compared first so that the search for a body is skipped for colliders that
        // did not move.
        if (o.transformStamp() != c->seenStamp_ && c->FindBody() != c->body_) {
            // Re-parented under another body (or away from its own): it joins
            // the nearest body above it now.
            c->Detach();
            c->Attach();
            continue;
        }
        if (!rebuild && o.transformStamp() != c->seenStamp_) {
            c->seenStamp_ = o.transformStamp();
            if (c->ownStaticBody_) {
                const Pose& p = o.worldPose();
                c->ownStaticBody_->SetTransform({p.position.x, p.position.y}, p.rotation * kDeg2Rad);
            }
            // Moving together with its body does not by itself call for new fixtures, so the
            // collider decides whether its shape has to be rebuilt.
            rebuild = c->MovedOnBody();
        }
        if (!rebuild) continue;
        c->DestroyFixtures();
        c->BuildFixtures();
        // Box2D works out mass from density when fixtures change, which overwrites the mass that
        // was set. Each body is noted once, so three rebuilt colliders on one body cost a single
        // ApplyMass.
        if (c->body_ && std::find(massDirty_.begin(), massDirty_.end(), c->body_) == massDirty_.end())
            massDirty_.push_back(c->body_);
    }
    for (RigidBody* rb : massDirty_) rb->ApplyMass();
    massDirty_.clear();
}

void PhysicsWorld::SyncJoints() {
    for (Joint* j : joints_) {
        // A broken joint is only waiting for its notification and removal; building it again would
        // undo the break.
        if (j->broken_) continue;
        if (!j->dirty_ && j->joint_ && j->ScaleChanged()) j->dirty_ = true;
        if (j->dirty_) j->Build();
    }
}

void PhysicsWorld::WriteBackPoses() {
    // Parents before children: a child's local pose is worked out from its
    // parent's new pose. The order only changes when bodies come or move in
    // the hierarchy.
    if (bodyOrderDirty_) SortBodiesByDepth();
    for (RigidBody* rb : bodies_) {
        b2Body* b = rb->body_;
        if (!b || rb->type_ == BodyType::Static || !b->IsEnabled()) continue;
        // A sleeping body has not moved since the step it fell asleep in, and
        // that step wrote its pose; only a parent body written back just now
        // can have carried its object away from it.
        GameObject& o = rb->gameObject();
        const bool awake = b->IsAwake();
        // The flag from the last write-back gives a body one more write after it falls asleep:
        // awake in step 9 and asleep after step 10, it is still written in step 10 and skipped
        // from step 11 on.
        if (!awake && !rb->awakeAtWriteBack_ && o.transformStamp() == rb->seenStamp_) continue;
        rb->awakeAtWriteBack_ = awake;
        const b2Vec2 at = b->GetPosition();
        const float degrees = b->GetAngle() * kRad2Deg;
        const Pose& p = o.worldPose();
        if (Differs(p.position.x, at.x) || Differs(p.position.y, at.y) || Differs(p.rotation, degrees))
            o.SetPositionAndRotation({at.x, at.y}, degrees);
        // Recorded even when no pose was written, because a parent's write-back may have changed
        // the stamp, and the next sync would take that for an edit.
        RecordStamps(*rb);
    }
}

void PhysicsWorld::SortBodiesByDepth() {
    bodyOrderDirty_ = false;
    bool sorted = true;
    for (size_t i = 0; i < bodies_.size(); ++i) {
        // Depths are stored on the bodies so that the sort below does not climb the tree for each
        // comparison.
        bodies_[i]->depth_ = Depth(bodies_[i]->gameObject());
        if (i > 0 && bodies_[i]->depth_ < bodies_[i - 1]->depth_) sorted = false;
    }
    if (sorted) return;
    // Insertion sort: stable like std::stable_sort, but in place (that one takes
    // a buffer from the heap), and quick on a list that is nearly in order, as
    // it is after a few bodies moved up or down the tree (a wall's pieces set loose).
    for (size_t i = 1; i < bodies_.size(); ++i) {
        RigidBody* moving = bodies_[i];
        size_t j = i;
        // The strict comparison keeps equal depths in their old order: 0, 2, 1a, 1b becomes 0, 1a,
        // 2, 1b and then 0, 1a, 1b, 2.
        for (; j > 0 && bodies_[j - 1]->depth_ > moving->depth_; --j) bodies_[j] = bodies_[j - 1];
        bodies_[j] = moving;
    }
    // RemoveFrom finds an item by its stored index, so the indices must follow the new order.
    for (size_t i = 0; i < bodies_.size(); ++i) bodies_[i]->registryIndex_ = static_cast<int>(i);
}

void PhysicsWorld::RecordStamps(RigidBody& rb) {
    // Our own write-backs are not edits. Static bodies (and colliders without a
    // body) keep their old stamps so they follow a parent moved by physics.
    rb.seenStamp_ = rb.gameObject().transformStamp();
    // Colliders may sit on child objects, whose stamps change as the body carries them along.
    for (Collider* c : rb.colliders_) c->seenStamp_ = c->gameObject().transformStamp();
}

void PhysicsWorld::CheckJointBreaks(float dt) {
    // Box2D turns the impulse of the last step into a force with this factor: at dt = 0.02 it is
    // 50, so an impulse of 4 reads as a force of 200.
    const float invDt = 1.0f / dt;
    for (Joint* j : joints_) {
        b2Joint* bj = j->joint_;
        if (!bj || j->broken_) continue;
        if (std::isinf(j->breakForce_) && std::isinf(j->breakTorque_)) continue;
        // Box2D leaves joints to a disabled body out of the solve, so their reaction would be left
        // over from an earlier step.
        if (!bj->GetBodyA()->IsEnabled() || !bj->GetBodyB()->IsEnabled()) continue;
        const float force = bj->GetReactionForce(invDt).Length();
        const float torque = std::fabs(bj->GetReactionTorque(invDt));
        if (force > j->breakForce_ || torque > j->breakTorque_) {
            // Set now because contact handlers run before the break is announced, and a query made
            // there syncs the joints; the flag keeps SyncJoints from rebuilding this one.
            j->broken_ = true;
            j->DestroyJoint();
            brokenJoints_.emplace_back(j);
        }
    }
}

void PhysicsWorld::DeliverJointBreaks() {
    if (brokenJoints_.empty()) return;
    std::vector<Ref<Joint>> broken;
    // Swapped out first, so a break recorded while handlers run goes into the emptied member list
    // and not into the one being walked.
    broken.swap(brokenJoints_);
    std::vector<Ref<Component>> receivers;
    for (auto& ref : broken) {
        Joint* j = ref.Get();
        if (!j) continue;
        GameObject& o = j->gameObject();
        receivers.clear();
        // The receivers are collected before any handler runs, because a handler may add or remove
        // components and shift the indices. Each is checked again just before its call.
        for (int i = 0; i < o.componentCount(); ++i)
            if (o.componentAt(i)->IsActiveAndEnabled()) receivers.emplace_back(o.componentAt(i));
        for (auto& r : receivers)
            if (Component* c = r.Get(); c && c->IsActiveAndEnabled()) c->OnJointBreak(*j);
        // Looked up again, since a handler may already have destroyed the joint.
        if ((j = ref.Get())) Destroy(j);
    }
}

// --- debug drawing -----------------------------------------------------------------------

namespace {

// Translates Box2D's drawing callbacks into PhysicsDebugDraw calls. Only shapes and joints are
// requested, and solid shapes come out as the same outlines as hollow ones.
class DebugDrawAdapter final : public b2Draw {
public:
    explicit DebugDrawAdapter(PhysicsDebugDraw& out) : out_(out) { SetFlags(e_shapeBit | e_jointBit); }
    void DrawPolygon(const b2Vec2* v, int32 n, const b2Color& c) override { Polygon(v, n, c); }
    void DrawSolidPolygon(const b2Vec2* v, int32 n, const b2Color& c) override { Polygon(v, n, c); }
    void DrawCircle(const b2Vec2& p, float r, const b2Color& c) override { out_.DrawCircle({p.x, p.y}, r, Col(c)); }
    void DrawSolidCircle(const b2Vec2& p, float r, const b2Vec2& axis, const b2Color& c) override {
        out_.DrawCircle({p.x, p.y}, r, Col(c));
        // The radius line along the body's axis makes the rotation of a circle visible.
        out_.DrawSegment({p.x, p.y}, {p.x + axis.x * r, p.y + axis.y * r}, Col(c));
    }
    void DrawSegment(const b2Vec2& a, const b2Vec2& b, const b2Color& c) override {
        out_.DrawSegment({a.x, a.y}, {b.x, b.y}, Col(c));
    }
    void DrawTransform(const b2Transform&) override {}
    void DrawPoint(const b2Vec2& p, float size, const b2Color& c) override {
        // The size is scaled down to a radius in world units: size 10 gives 0.05.
        out_.DrawCircle({p.x, p.y}, size * 0.005f, Col(c));
    }

private:
    static Color Col(const b2Color& c) { return {c.r, c.g, c.b, c.a}; }
    void Polygon(const b2Vec2* v, int32 n, const b2Color& c) {
        // The fixed array avoids a heap allocation per polygon; the count passed on is capped to
        // match it.
        Vec2 pts[b2_maxPolygonVertices];
        for (int32 i = 0; i < n && i < b2_maxPolygonVertices; ++i) pts[i] = {v[i].x, v[i].y};
        out_.DrawPolygon(pts, std::min<int32>(n, b2_maxPolygonVertices), Col(c));
    }
    PhysicsDebugDraw& out_;
};

}  // namespace

void PhysicsWorld::DrawDebug(PhysicsDebugDraw& draw) {
    // Edits made since the last step are pushed first, so the drawing shows the shapes a query
    // would hit now.
    SyncTransforms();
    DebugDrawAdapter adapter(draw);
    world_->SetDebugDraw(&adapter);
    world_->DebugDraw();
    // The adapter lives on this stack frame, so the world must let go of its pointer before
    // returning.
    world_->SetDebugDraw(nullptr);
}

void PhysicsWorld::OnRender() {
    if (debugDrawEnabled_ && debugDraw_) DrawDebug(*debugDraw_);
}

}  // namespace ry
