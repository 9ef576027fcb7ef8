#include "engine/physics/contact_recorder.hpp"

#include "engine/core/game_object.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/layers.hpp"
#include "engine/physics/rigid_body.hpp"

namespace ry {

namespace {
Vec2 ToVec(const b2Vec2& v) { return {v.x, v.y}; }
}  // namespace

Collider* ContactRecorder::ColliderOf(b2Fixture* f) {
    return reinterpret_cast<Collider*>(f->GetUserData().pointer);
}

bool ContactRecorder::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    Collider* ca = ColliderOf(a);
    Collider* cb = ColliderOf(b);
    if (!ca || !cb) return false;
    return Layers::Collide(ca->physicsLayer(), cb->physicsLayer());
}

void ContactRecorder::RefreshPoints(Live& live) {
    b2Contact* c = live.contact;
    if (!c || live.sensor) return;
    const b2Manifold* m = c->GetManifold();
    b2WorldManifold wm;
    c->GetWorldManifold(&wm);
    ContactRecord& r = live.record;
    r.pointCount = m->pointCount;
    r.normal = ToVec(wm.normal);
    for (int i = 0; i < m->pointCount && i < Collision::kMaxPoints; ++i) {
        r.points[static_cast<size_t>(i)] = ToVec(wm.points[i]);
        r.separation[static_cast<size_t>(i)] = -wm.separations[i];
    }
}

void ContactRecorder::BeginContact(b2Contact* contact) {
    Collider* a = ColliderOf(contact->GetFixtureA());
    Collider* b = ColliderOf(contact->GetFixtureB());
    if (!a || !b) return;
    const ContactId id = nextId_++;
    Live& live = records_[id];
    live.contact = contact;
    live.sensor = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
    live.record.id = id;
    live.record.colliderA = a;
    live.record.colliderB = b;
    if (!live.sensor) {
        RefreshPoints(live);
        // Box2D calls this before the solver runs, so these are the approach velocities.
        live.record.relativeVelocity = ToVec(contact->GetFixtureB()->GetBody()->GetLinearVelocity() -
                                             contact->GetFixtureA()->GetBody()->GetLinearVelocity());
    }
    byContact_[contact] = &live;
    events_.push_back({live.sensor ? EventKind::TriggerEnter : EventKind::Begin, a, b, id, {}, false});
}

void ContactRecorder::EndContact(b2Contact* contact) {
    auto it = byContact_.find(contact);
    if (it == byContact_.end()) return;
    Live* live = it->second;
    const ContactId id = live->record.id;
    Event e{live->sensor ? EventKind::TriggerExit : EventKind::End, live->record.colliderA,
            live->record.colliderB, id, live->record, true};
    if (!live->sensor) ended_[id] = live->record;
    events_.push_back(std::move(e));
    byContact_.erase(it);
    records_.erase(id);
}

void ContactRecorder::PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) {
    auto it = byContact_.find(contact);
    if (it == byContact_.end()) return;
    ContactRecord& r = it->second->record;
    if (r.impulseStep != step_) {
        // First solve of this step: start new sums (time-of-impact sub-steps add to them).
        r.impulseStep = step_;
        r.normalImpulse.fill(0);
        r.tangentImpulse.fill(0);
    }
    for (int i = 0; i < impulse->count && i < Collision::kMaxPoints; ++i) {
        r.normalImpulse[static_cast<size_t>(i)] += impulse->normalImpulses[i];
        r.tangentImpulse[static_cast<size_t>(i)] += impulse->tangentImpulses[i];
    }
}

const ContactRecord* ContactRecorder::Find(ContactId id) {
    auto it = records_.find(id);
    if (it == records_.end()) return nullptr;
    Live& live = it->second;
    RefreshPoints(live);
    if (live.record.impulseStep != step_ && live.contact && !live.sensor) {
        // Not solved this step (its bodies sleep): the solver's last impulses
        // are still kept in the manifold.
        const b2Manifold* m = live.contact->GetManifold();
        live.record.normalImpulse.fill(0);
        live.record.tangentImpulse.fill(0);
        for (int i = 0; i < m->pointCount && i < Collision::kMaxPoints; ++i) {
            live.record.normalImpulse[static_cast<size_t>(i)] = m->points[i].normalImpulse;
            live.record.tangentImpulse[static_cast<size_t>(i)] = m->points[i].tangentImpulse;
        }
    }
    return &live.record;
}

void ContactRecorder::Clear() {
    byContact_.clear();
    records_.clear();
    ended_.clear();
    events_.clear();
    next_ = 0;
}

void ContactRecorder::Receivers(Collider& own, std::vector<Ref<Component>>& out) const {
    GameObject& main = own.hitObject();
    auto collect = [&out](GameObject& o) {
        for (int i = 0; i < o.componentCount(); ++i) {
            Component* c = o.componentAt(i);
            if (c->IsActiveAndEnabled()) out.emplace_back(c);
        }
    };
    collect(main);
    if (&own.gameObject() != &main) collect(own.gameObject());
}

void ContactRecorder::DeliverCollision(const Event& e, const ContactRecord& r, bool sideA) {
    Collider* own = (sideA ? e.a : e.b).Get();
    Collider* other = (sideA ? e.b : e.a).Get();
    if (!own) return;
    Collision c;
    c.collider = own;
    c.rigidbody = own->attachedRigidbody();
    c.otherCollider = other;
    c.otherRigidbody = other ? other->attachedRigidbody() : nullptr;
    c.otherGameObject = other ? &other->hitObject() : nullptr;
    c.relativeVelocity = sideA ? r.relativeVelocity : -r.relativeVelocity;
    c.contactId = r.id;
    const bool ending = e.kind == EventKind::End;
    c.contactCount = ending ? 0 : std::min(r.pointCount, Collision::kMaxPoints);
    const bool fresh = r.impulseStep == step_;
    // Box2D's normal points from A to B; ours points from the other collider to us.
    const Vec2 normal = sideA ? -r.normal : r.normal;
    for (int i = 0; i < c.contactCount; ++i) {
        const auto k = static_cast<size_t>(i);
        c.contacts[k] = {r.points[k], normal, fresh ? r.normalImpulse[k] : 0.0f, fresh ? r.tangentImpulse[k] : 0.0f,
                         r.separation[k]};
    }
    // Deliveries never nest (see Deliver), so one scratch list serves them all.
    scratch_.clear();
    Receivers(*own, scratch_);
    for (auto& ref : scratch_) {
        Component* comp = ref.Get();
        if (!comp || !comp->IsActiveAndEnabled()) continue;
        if (ending)
            comp->OnCollisionExit(c);
        else
            comp->OnCollisionEnter(c);
    }
}

void ContactRecorder::DeliverTrigger(const Event& e, bool sideA) {
    Collider* own = (sideA ? e.a : e.b).Get();
    Collider* other = (sideA ? e.b : e.a).Get();
    if (!own || !other) return;
    scratch_.clear();
    Receivers(*own, scratch_);
    for (auto& ref : scratch_) {
        Component* comp = ref.Get();
        if (!comp || !comp->IsActiveAndEnabled()) continue;
        if (!(other = (sideA ? e.b : e.a).Get())) return;
        if (e.kind == EventKind::TriggerExit)
            comp->OnTriggerExit(*other);
        else
            comp->OnTriggerEnter(*other);
    }
}

void ContactRecorder::Deliver() {
    if (delivering_) return;  // the running delivery picks up the new events
    delivering_ = true;
    while (next_ < events_.size()) {
        const Event e = events_[next_++];  // a copy: handlers may add events
        switch (e.kind) {
            case EventKind::Begin:
            case EventKind::End: {
                ContactRecord r;
                if (e.hasSnapshot) {
                    r = e.snapshot;
                } else if (auto live = records_.find(e.id); live != records_.end()) {
                    RefreshPoints(live->second);
                    r = live->second.record;
                } else if (auto gone = ended_.find(e.id); gone != ended_.end()) {
                    r = gone->second;  // began and ended within one step
                } else {
                    break;
                }
                DeliverCollision(e, r, true);
                DeliverCollision(e, r, false);
                break;
            }
            case EventKind::TriggerEnter:
            case EventKind::TriggerExit:
                DeliverTrigger(e, true);
                DeliverTrigger(e, false);
                break;
        }
    }
    events_.clear();
    ended_.clear();
    next_ = 0;
    delivering_ = false;
}

}  // namespace ry
