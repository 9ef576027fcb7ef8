#pragma once
// Acid erosion and revive regrowth: waves that walk a body part's pixels
// outward from the injection point, one neighbour pixel per step, and cross
// into the neighbouring parts through the pixels where their joints sit.
//
// Each wave carries an injection id. A part remembers every id that has reached
// it, so a wave that comes back across a joint (or arrives by two roads) is
// refused instead of eating the part twice, while a second injection with its
// own id runs beside the first. Regrowth walks in the same order as erosion and
// paints each pixel back from the part's untouched art.
//
// The waves know nothing of routines: the part runs each started wave in a
// routine of its own that calls PartSpreads::Step and waits as the returned
// pause says, so the cost is spread over many frames.

#include <cstddef>
#include <memory>
#include <span>
#include <vector>

#include "engine/render/texture.hpp"
#include "game/characters/body_texture.hpp"

namespace game {

enum class SpreadKind { Erosion, Regrowth };

// One joint as seen from a part: where it sits in the part's own texture and
// where in the neighbour's.
struct JointPixel {
    Vector2Int own;
    Vector2Int neighbour;
};

class PartSpreads;

// A body part as the waves see it; the body-part controller implements it.
class SpreadSite {
public:
    virtual ~SpreadSite() = default;
    virtual BodyTexture& SpreadTexture() = 0;
    // The untouched art regrowth paints back from; null when the part has none.
    virtual const ry::Texture* OriginTexture() const = 0;
    virtual std::span<const JointPixel> JointPixels() const = 0;
    // The part across joint `index`, or null once it has been destroyed or cut
    // off: a wave never reaches into a part that is no longer there.
    virtual SpreadSite* SiteAcrossJoint(size_t index) = 0;
    virtual PartSpreads& Spreads() = 0;
    // Through the part's health setter, so the joint loosens as acid eats.
    virtual void AddHealth(float amount) = 0;
    virtual float MaxHealth() const = 0;
    // A wave has started here: run it, and stop what it undoes (acid stops the
    // human's revive; regrowth stops fire, frost and the human's erosion).
    virtual void OnWaveStarted(SpreadKind kind, int id) = 0;
    // A regrowth wave has covered the whole part.
    virtual void OnRegrowthDone() = 0;
};

// What a wave's routine waits for before its next step.
struct SpreadPause {
    enum class Kind { None, Frame, Seconds, Done };
    Kind kind = Kind::Done;
    float seconds = 0;
};

// The waves running in one part and the injection ids that have reached it.
class PartSpreads {
public:
    PartSpreads();
    ~PartSpreads();
    PartSpreads(const PartSpreads&) = delete;
    PartSpreads& operator=(const PartSpreads&) = delete;

    // Starts a wave at `pixel` (clamped into the texture). Refused (false) when
    // the id has reached this part before, for acid on a part with nothing left
    // to eat, and for regrowth on a part without untouched art.
    bool Start(SpreadSite& self, SpreadKind kind, Vector2Int pixel, int id);
    // One step of the wave with that id; Done once it has finished or was stopped.
    SpreadPause Step(SpreadSite& self, SpreadKind kind, int id);
    // Ends every wave of the kind and forgets its ids, so a later injection of
    // the same kind may reach this part again.
    void StopAll(SpreadKind kind);

    // A random id (0..999999) that has not reached this part yet.
    int FreshId(SpreadKind kind) const;
    bool Knows(SpreadKind kind, int id) const;
    size_t RunningCount(SpreadKind kind) const;

private:
    struct Wave;
    Wave* Find(SpreadKind kind, int id);
    void Finish(const Wave* wave);

    std::vector<std::unique_ptr<Wave>> waves_;
    std::vector<int> ids_[2];  // by kind, in the order they arrived
};

}  // namespace game
