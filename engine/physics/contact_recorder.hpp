#pragma once
// Listens to Box2D while it steps: filters pairs by the layer matrix, keeps one
// record per touching pair (points, impulses summed over the step, approach
// speed), and buffers begin/end and trigger enter/exit events. Nothing in the
// scene changes while Box2D is inside these callbacks; the events are delivered
// afterwards by Deliver().

#include <box2d/box2d.h>

#include <unordered_map>
#include <vector>

#include "engine/core/ref.hpp"
#include "engine/physics/collision.hpp"

namespace ry {

class Collider;
class Component;
class GameObject;

class ContactRecorder final : public b2ContactListener, public b2ContactFilter {
public:
    // b2ContactFilter
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
    // b2ContactListener
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    void PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) override;

    void SetStep(uint64_t step) { step_ = step; }
    // Delivers every buffered event (and any raised by the handlers themselves).
    void Deliver();
    bool delivering() const { return delivering_; }
    bool HasPending() const { return next_ < events_.size(); }

    const ContactRecord* Find(ContactId id);
    int liveCount() const { return static_cast<int>(records_.size()); }
    // Drops every record and pending event (the world is going away).
    void Clear();

private:
    enum class EventKind { Begin, End, TriggerEnter, TriggerExit };
    struct Event {
        EventKind kind;
        Ref<Collider> a, b;
        ContactId id = 0;
        ContactRecord snapshot;  // filled when the pair ends, so end events keep their data
        bool hasSnapshot = false;
    };
    struct Live {
        ContactRecord record;
        b2Contact* contact = nullptr;
        bool sensor = false;
    };

    static Collider* ColliderOf(b2Fixture* f);
    static void RefreshPoints(Live& live);
    void DeliverCollision(const Event& e, const ContactRecord& r, bool sideA);
    void DeliverTrigger(const Event& e, bool sideA);
    // Active components of the receiving side: the body's object and, when it
    // differs, the collider's own object.
    void Receivers(Collider& own, std::vector<Ref<Component>>& out) const;

    // Records by id (node-based: pointers into it stay valid) and by Box2D contact.
    std::unordered_map<ContactId, Live> records_;
    std::unordered_map<b2Contact*, Live*> byContact_;
    // Pairs that ended since the last delivery, for begin events still waiting.
    std::unordered_map<ContactId, ContactRecord> ended_;
    std::vector<Event> events_;
    size_t next_ = 0;
    ContactId nextId_ = 1;
    uint64_t step_ = 0;
    bool delivering_ = false;
    std::vector<Ref<Component>> scratch_;
};

}  // namespace ry
