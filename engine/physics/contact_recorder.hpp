#pragma once
// Listens to Box2D while it steps: filters pairs by the layer matrix, keeps one
// record per touching pair of colliders, and buffers begin/end and trigger
// enter/exit events. Nothing in the scene changes while Box2D is inside these
// callbacks; the events are delivered afterwards by Deliver().
//
// A collider may be several Box2D fixtures (a capsule is two circles and a box;
// a concave outline is cut into convex pieces), and each touching fixture pair
// is its own Box2D contact. The pair record counts those contacts: it begins
// with the first and ends with the last, and lists the points of all of them.
//
// Records and their pieces live in pools and are found through flat tables, so
// a steady frame allocates nothing. The solver's impulses are summed (over the
// step and its time-of-impact sub-steps) only for pairs whose begin event is
// still waiting, the one event that hands impulses to game code; after that
// they are read back from Box2D when someone asks.

#include <box2d/box2d.h>

#include <array>
#include <vector>

#include "engine/core/ref.hpp"
#include "engine/physics/collision.hpp"
#include "engine/physics/slot_index.hpp"

namespace ry {

class Collider;
class Component;
class GameObject;

class ContactRecorder final : public b2ContactListener, public b2ContactFilter {
public:
    // The touch and event lists start with room for a busy scene (a pile
    // collapsing, a crowd walking), so play does not grow them step by step.
    ContactRecorder();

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
    // Touching collider pairs.
    int liveCount() const { return livePairs_; }
    // Drops every record and pending event (the world is going away).
    void Clear();

private:
    enum class EventKind { Begin, End, TriggerEnter, TriggerExit };
    struct Event {
        EventKind kind;
        int pair;  // slot; it stays reserved until the event has been delivered
    };
    // One Box2D contact of a pair.
    struct Piece {
        b2Contact* contact = nullptr;
        int pair = -1;
        int next = -1;         // next piece of the same pair (or the next free piece)
        bool flipped = false;  // its fixture A belongs to the pair's collider B
        uint64_t impulseStep = 0;
        std::array<float, b2_maxManifoldPoints> normalImpulse{};
        std::array<float, b2_maxManifoldPoints> tangentImpulse{};
    };
    struct Pair {
        ContactRecord record;  // gathered on demand; kept as it was when the pair ended
        Ref<Collider> a, b;
        int firstPiece = -1;
        int pieces = 0;
        int nextFree = -1;
        bool live = false;     // touching (false once ended, while events still name it)
        bool sensor = false;
        bool watched = false;  // its begin event waits: impulses are summed for it
    };
    struct PairKey {
        const Collider* low = nullptr;
        const Collider* high = nullptr;
        bool operator==(const PairKey&) const = default;
    };
    struct PairKeyHash {
        size_t operator()(const PairKey& k) const {
            return MixPointerBits(reinterpret_cast<uintptr_t>(k.low) * 31 + reinterpret_cast<uintptr_t>(k.high));
        }
    };
    struct ContactHash {
        size_t operator()(const b2Contact* c) const { return MixPointerBits(reinterpret_cast<uintptr_t>(c)); }
    };
    enum class Impulses { ForDelivery, ForQuery };

    static Collider* ColliderOf(b2Fixture* f);
    static PairKey KeyOf(const Collider* a, const Collider* b) {
        return a < b ? PairKey{a, b} : PairKey{b, a};
    }
    int NewPair(Collider* a, Collider* b, bool sensor);
    int NewPiece(b2Contact* contact, int pair, bool flipped);
    void RemovePiece(int piece);
    // Fills the pair's record with the points (and impulses) of its pieces now.
    void Gather(Pair& pair, Impulses impulses);
    void Unwatch(Pair& pair);
    void DeliverCollision(const Pair& pair, const ContactRecord& r, bool ending, bool sideA);
    void DeliverTrigger(const Pair& pair, bool exit, bool sideA);
    // Active components of the receiving side: the body's object and, when it
    // differs, the collider's own object.
    void Receivers(Collider& own, std::vector<Ref<Component>>& out) const;

    std::vector<Pair> pairs_;
    std::vector<Piece> pieces_;
    int freePair_ = -1;
    int freePiece_ = -1;
    SlotIndex<PairKey, PairKeyHash> pairIndex_;            // live pairs by their colliders
    SlotIndex<const b2Contact*, ContactHash> pieceIndex_;  // pieces by Box2D contact
    std::vector<int> retired_;  // ended pairs, freed once their events are out
    int livePairs_ = 0;
    int watched_ = 0;
    std::vector<Event> events_;
    size_t next_ = 0;
    uint32_t serial_ = 0;
    uint64_t step_ = 0;
    bool delivering_ = false;
    std::vector<Ref<Component>> scratch_;
};

}  // namespace ry
