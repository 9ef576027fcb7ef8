/*
 * Turns Box2D contact callbacks into one record per touching pair of colliders and a queue of
 * events for game code. Begin and end callbacks maintain pairs and their pieces, one piece per
 * Box2D contact, while the solver callback sums impulses for pairs whose begin event is still
 * undelivered. Deliver later drains the queue and calls the components on both sides, so handlers
 * run outside the callbacks. Events name pairs by slot, which is why an ended pair keeps its slot
 * until the queue is empty.
 */
#include "engine/physics/contact_recorder.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/layers.hpp"
#include "engine/physics/rigid_body.hpp"

namespace ry {

namespace {

constexpr size_t kEventsPerStepAhead = 1024;
constexpr size_t kTouchesAhead = 512;

Vec2 ToVec(const b2Vec2& v) { return {v.x, v.y}; }

// An id is the serial above 32 bits of slot: serial 3 in slot 5 gives 0x0000000300000005.
constexpr uint64_t kSlotBits = 32;
constexpr uint64_t kSlotMask = (uint64_t{1} << kSlotBits) - 1;

// Adds one point to a record; past the last slot its impulses join the kept
// point whose normal is most alike, so the record's total impulse stays whole.
void AddPoint(ContactRecord& r, Vec2 point, Vec2 normal, float normalImpulse, float tangentImpulse,
              float separation) {
    if (r.pointCount < Collision::kMaxPoints) {
        const auto k = static_cast<size_t>(r.pointCount++);
        r.points[k] = point;
        r.normals[k] = normal;
        r.normalImpulse[k] = normalImpulse;
        r.tangentImpulse[k] = tangentImpulse;
        r.separation[k] = separation;
        return;
    }
    // Unit normals make the largest dot product the closest direction. The extra point's position
    // and separation are dropped, only its impulses are kept.
    size_t best = 0;
    for (size_t k = 1; k < r.normals.size(); ++k)
        if (Dot(r.normals[k], normal) > Dot(r.normals[best], normal)) best = k;
    r.normalImpulse[best] += normalImpulse;
    r.tangentImpulse[best] += tangentImpulse;
}

}  // namespace

ContactRecorder::ContactRecorder() {
    pairs_.reserve(kTouchesAhead);
    pieces_.reserve(kTouchesAhead);
    retired_.reserve(kEventsPerStepAhead);
    events_.reserve(kEventsPerStepAhead);
}

Collider* ContactRecorder::ColliderOf(b2Fixture* f) {
    return reinterpret_cast<Collider*>(f->GetUserData().pointer);
}

bool ContactRecorder::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    Collider* ca = ColliderOf(a);
    Collider* cb = ColliderOf(b);
    // A fixture that carries no collider collides with nothing.
    if (!ca || !cb) return false;
    return Layers::Collide(ca->physicsLayer(), cb->physicsLayer());
}

// --- pools ---------------------------------------------------------------------------

int ContactRecorder::NewPair(Collider* a, Collider* b, bool sensor) {
    int slot = freePair_;
    if (slot >= 0) {
        freePair_ = pairs_[static_cast<size_t>(slot)].nextFree;
    } else {
        slot = static_cast<int>(pairs_.size());
        pairs_.emplace_back();
    }
    // Taken only after the pool has grown, since growing can move the records.
    Pair& pair = pairs_[static_cast<size_t>(slot)];
    pair = Pair{};
    // The slot in the low bits finds the record again; the serial keeps ids unique.
    pair.record.id = (uint64_t{++serial_} << kSlotBits) | static_cast<uint64_t>(slot);
    pair.record.colliderA = a;
    pair.record.colliderB = b;
    pair.a = a;
    pair.b = b;
    pair.live = true;
    pair.sensor = sensor;
    pairIndex_.Insert(KeyOf(a, b), slot);
    ++livePairs_;
    return slot;
}

int ContactRecorder::NewPiece(b2Contact* contact, int pairSlot, bool flipped) {
    int slot = freePiece_;
    if (slot >= 0) {
        freePiece_ = pieces_[static_cast<size_t>(slot)].next;
    } else {
        slot = static_cast<int>(pieces_.size());
        pieces_.emplace_back();
    }
    Pair& pair = pairs_[static_cast<size_t>(pairSlot)];
    Piece& piece = pieces_[static_cast<size_t>(slot)];
    piece = Piece{};
    piece.contact = contact;
    piece.pair = pairSlot;
    piece.flipped = flipped;
    // New pieces go to the head of the pair's list, so walks meet the newest first.
    piece.next = pair.firstPiece;
    pair.firstPiece = slot;
    ++pair.pieces;
    pieceIndex_.Insert(contact, slot);
    return slot;
}

void ContactRecorder::RemovePiece(int slot) {
    Piece& piece = pieces_[static_cast<size_t>(slot)];
    Pair& pair = pairs_[static_cast<size_t>(piece.pair)];
    // Walks the links themselves, so removing the head needs no special case. In 7, 4, 2, removing
    // 4 writes 2 into the next of 7.
    for (int* link = &pair.firstPiece; *link >= 0; link = &pieces_[static_cast<size_t>(*link)].next) {
        if (*link != slot) continue;
        *link = piece.next;
        break;
    }
    --pair.pieces;
    pieceIndex_.Erase(piece.contact);
    piece.contact = nullptr;
    // The same field now chains the free list, so the piece must already be unlinked from its
    // pair.
    piece.next = freePiece_;
    freePiece_ = slot;
}

void ContactRecorder::Unwatch(Pair& pair) {
    // Both the delivery of the begin event and the end of the contact come here; the count must
    // drop only once.
    if (!pair.watched) return;
    pair.watched = false;
    --watched_;
}

// --- Box2D callbacks --------------------------------------------------------------------

void ContactRecorder::BeginContact(b2Contact* contact) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    Collider* a = ColliderOf(fa);
    Collider* b = ColliderOf(fb);
    if (!a || !b) return;
    int slot = pairIndex_.Find(KeyOf(a, b));
    const bool first = slot < 0;
    const bool sensor = fa->IsSensor() || fb->IsSensor();
    if (first) slot = NewPair(a, b, sensor);
    // Box2D may list the two colliders in the opposite order for another piece; the flag lets
    // Gather turn that piece's normal round.
    NewPiece(contact, slot, pairs_[static_cast<size_t>(slot)].record.colliderA != a);
    if (!first) return;  // one more piece of a pair already touching
    Pair& pair = pairs_[static_cast<size_t>(slot)];
    if (!sensor) {
        // Box2D calls this before the solver runs, so these are the approach velocities.
        pair.record.relativeVelocity = ToVec(fb->GetBody()->GetLinearVelocity() - fa->GetBody()->GetLinearVelocity());
        pair.watched = true;
        ++watched_;
    }
    events_.push_back({sensor ? EventKind::TriggerEnter : EventKind::Begin, slot});
}

void ContactRecorder::EndContact(b2Contact* contact) {
    const int piece = pieceIndex_.Find(contact);
    // Contacts ignored at their begin, for want of a collider, have no piece to end.
    if (piece < 0) return;
    const int slot = pieces_[static_cast<size_t>(piece)].pair;
    Pair& pair = pairs_[static_cast<size_t>(slot)];
    // Other pieces still touch, so the pair lives on and no event is sent.
    if (pair.pieces > 1) {
        RemovePiece(piece);
        return;
    }
    // The last piece: keep what the pair looked like for the events still to come.
    Gather(pair, Impulses::ForDelivery);
    // Must follow Gather, which reads the contact through the piece being released here.
    RemovePiece(piece);
    Unwatch(pair);
    pair.live = false;
    --livePairs_;
    pairIndex_.Erase(KeyOf(pair.record.colliderA, pair.record.colliderB));
    // The slot is not free yet: a queued begin event may still name it, and a new pair there would
    // receive that event.
    retired_.push_back(slot);
    events_.push_back({pair.sensor ? EventKind::TriggerExit : EventKind::End, slot});
}

void ContactRecorder::PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) {
    if (watched_ == 0) return;  // nobody waits for impulses: nothing to look up
    const int slot = pieceIndex_.Find(contact);
    if (slot < 0) return;
    Piece& piece = pieces_[static_cast<size_t>(slot)];
    if (!pairs_[static_cast<size_t>(piece.pair)].watched) return;
    // Example: 2 from the main solve and 0.5 from a sub-step of step 9 add up to 2.5; step 10
    // starts from zero.
    if (piece.impulseStep != step_) {
        // First solve of this step: start new sums (time-of-impact sub-steps add to them).
        piece.impulseStep = step_;
        piece.normalImpulse.fill(0);
        piece.tangentImpulse.fill(0);
    }
    for (int i = 0; i < impulse->count && i < b2_maxManifoldPoints; ++i) {
        piece.normalImpulse[static_cast<size_t>(i)] += impulse->normalImpulses[i];
        piece.tangentImpulse[static_cast<size_t>(i)] += impulse->tangentImpulses[i];
    }
}

// --- records --------------------------------------------------------------------------------

void ContactRecorder::Gather(Pair& pair, Impulses impulses) {
    ContactRecord& r = pair.record;
    // Points are rebuilt from scratch each time; a sensor pair stays at none.
    r.pointCount = 0;
    if (pair.sensor) return;
    bool summed = pair.pieces > 0;
    for (int k = pair.firstPiece; k >= 0; k = pieces_[static_cast<size_t>(k)].next) {
        const Piece& piece = pieces_[static_cast<size_t>(k)];
        const b2Manifold* m = piece.contact->GetManifold();
        if (m->pointCount == 0) continue;
        b2WorldManifold wm;
        piece.contact->GetWorldManifold(&wm);
        // Box2D's normal points from its fixture A to B; the record's from collider A to B.
        const Vec2 normal = piece.flipped ? -ToVec(wm.normal) : ToVec(wm.normal);
        // Zero marks a piece that has not been solved while watched, so it is not fresh even if
        // step_ is zero.
        const bool fresh = piece.impulseStep != 0 && piece.impulseStep == step_;
        summed = summed && fresh;
        if (r.pointCount == 0) r.normal = normal;
        for (int i = 0; i < m->pointCount; ++i) {
            const auto p = static_cast<size_t>(i);
            float normalImpulse = 0, tangentImpulse = 0;
            // A piece without sums from this step reports zero impulses on delivery; only a query
            // falls back to the manifold.
            if (fresh) {
                normalImpulse = piece.normalImpulse[p];
                tangentImpulse = piece.tangentImpulse[p];
            } else if (impulses == Impulses::ForQuery) {
                // The solver keeps its last impulses in the manifold (also while the bodies sleep).
                normalImpulse = m->points[i].normalImpulse;
                tangentImpulse = m->points[i].tangentImpulse;
            }
            // Box2D counts overlap as negative, the record as positive: -0.01 becomes 0.01.
            AddPoint(r, ToVec(wm.points[i]), normal, normalImpulse, tangentImpulse, -wm.separations[i]);
        }
    }
    // One piece with points but without fresh sums is enough to make this 0, as the total would
    // then mix sources.
    r.impulseStep = summed && r.pointCount > 0 ? step_ : 0;
}

const ContactRecord* ContactRecorder::Find(ContactId id) {
    const auto slot = static_cast<size_t>(id & kSlotMask);
    if (slot >= pairs_.size()) return nullptr;
    Pair& pair = pairs_[slot];
    // A reused slot holds a newer serial, so an old id finds nothing. A pair that has ended is
    // refused even before its exit event is delivered.
    if (!pair.live || pair.record.id != id) return nullptr;
    // The record is refreshed in place on each lookup, so what an earlier pointer shows changes
    // with it.
    Gather(pair, Impulses::ForQuery);
    return &pair.record;
}

// Drops undelivered events along with the pairs. The serial keeps counting, so ids handed out
// before do not match pairs made afterwards.
void ContactRecorder::Clear() {
    pairs_.clear();
    pieces_.clear();
    freePair_ = freePiece_ = -1;
    pairIndex_.Clear();
    pieceIndex_.Clear();
    retired_.clear();
    livePairs_ = watched_ = 0;
    events_.clear();
    next_ = 0;
}

// --- delivery ----------------------------------------------------------------------------------

void ContactRecorder::Receivers(Collider& own, std::vector<Ref<Component>>& out) const {
    // Gathers receivers as references before any handler runs, because handlers may destroy
    // components or change the lists being walked.
    GameObject& main = own.hitObject();
    auto collect = [&out](GameObject& o) {
        for (int i = 0; i < o.componentCount(); ++i) {
            Component* c = o.componentAt(i);
            if (c->IsActiveAndEnabled()) out.emplace_back(c);
        }
    };
    collect(main);
    // A collider on a child of the body's object also informs its own object, after the body's;
    // when both are the same, nobody is told twice.
    if (&own.gameObject() != &main) collect(own.gameObject());
}

void ContactRecorder::DeliverCollision(const Pair& pair, const ContactRecord& r, bool ending, bool sideA) {
    Collider* own = (sideA ? pair.a : pair.b).Get();
    Collider* other = (sideA ? pair.b : pair.a).Get();
    // Without our collider there is nobody to tell. A missing other collider still gets through,
    // with null fields, so an exit is not lost.
    if (!own) return;
    Collision c;
    c.collider = own;
    c.rigidbody = own->attachedRigidbody();
    c.otherCollider = other;
    c.otherRigidbody = other ? other->attachedRigidbody() : nullptr;
    c.otherGameObject = other ? &other->hitObject() : nullptr;
    // Stored as B relative to A: (-3, 0) reaches side A unchanged and side B as (3, 0).
    c.relativeVelocity = sideA ? r.relativeVelocity : -r.relativeVelocity;
    c.contactId = r.id;
    // Exit callbacks carry no points, whatever the record still holds.
    c.contactCount = ending ? 0 : std::min(r.pointCount, Collision::kMaxPoints);
    for (int i = 0; i < c.contactCount; ++i) {
        const auto k = static_cast<size_t>(i);
        // The record's normals point from A to B; ours point from the other collider to us.
        const Vec2 normal = sideA ? -r.normals[k] : r.normals[k];
        c.contacts[k] = {r.points[k], normal, r.normalImpulse[k], r.tangentImpulse[k], r.separation[k]};
    }
    // Deliveries never nest (see Deliver), so one scratch list serves them all.
    scratch_.clear();
    Receivers(*own, scratch_);
    for (auto& ref : scratch_) {
        Component* comp = ref.Get();
        // Checked again for each receiver, since an earlier handler may have destroyed or disabled
        // it.
        if (!comp || !comp->IsActiveAndEnabled()) continue;
        if (ending)
            comp->OnCollisionExit(c);
        else
            comp->OnCollisionEnter(c);
    }
}

void ContactRecorder::DeliverTrigger(const Pair& pair, bool exit, bool sideA) {
    Collider* own = (sideA ? pair.a : pair.b).Get();
    Collider* other = (sideA ? pair.b : pair.a).Get();
    // Trigger callbacks take the other collider by reference, so unlike collisions they need both
    // sides alive.
    if (!own || !other) return;
    scratch_.clear();
    Receivers(*own, scratch_);
    for (auto& ref : scratch_) {
        Component* comp = ref.Get();
        if (!comp || !comp->IsActiveAndEnabled()) continue;
        // A handler may just have destroyed the other collider; the remaining receivers are then
        // skipped.
        if (!(other = (sideA ? pair.b : pair.a).Get())) return;
        if (exit)
            comp->OnTriggerExit(*other);
        else
            comp->OnTriggerEnter(*other);
    }
}

void ContactRecorder::Deliver() {
    if (delivering_) return;  // the running delivery picks up the new events
    delivering_ = true;
    // The size is read anew each round, so events queued by handlers go out in this same run.
    while (next_ < events_.size()) {
        // Copied because a handler can add events, which may move the queue's storage.
        const Event e = events_[next_++];
        Pair& pair = pairs_[static_cast<size_t>(e.pair)];
        switch (e.kind) {
            case EventKind::Begin:
            case EventKind::End: {
                const bool ending = e.kind == EventKind::End;
                // A pair that ended since keeps the record it had when it ended.
                if (!ending && pair.live) Gather(pair, Impulses::ForDelivery);
                // Once the begin event goes out, its impulses have been read, and PostSolve can
                // stop summing for this pair.
                if (!ending) Unwatch(pair);
                // Copies: handlers may end contacts, which writes into the pools.
                const Pair view{pair.record, pair.a, pair.b};
                DeliverCollision(view, view.record, ending, true);
                DeliverCollision(view, view.record, ending, false);
                break;
            }
            case EventKind::TriggerEnter:
            case EventKind::TriggerExit: {
                // Trigger handlers receive only the collider, so the record stays empty.
                const Pair view{{}, pair.a, pair.b};
                const bool exit = e.kind == EventKind::TriggerExit;
                DeliverTrigger(view, exit, true);
                DeliverTrigger(view, exit, false);
                break;
            }
        }
    }
    events_.clear();
    next_ = 0;
    // Every event naming a retired pair is out: its slot can serve a new pair.
    for (int slot : retired_) {
        // Resetting the pair also makes Find refuse the slot until it is used again.
        pairs_[static_cast<size_t>(slot)] = Pair{};
        pairs_[static_cast<size_t>(slot)].nextFree = freePair_;
        freePair_ = slot;
    }
    retired_.clear();
    delivering_ = false;
}

}  // namespace ry
