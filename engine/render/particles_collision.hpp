#pragma once
// World collision for particles. The emitter does not know the physics module:
// it asks an injected query "does the segment from -> to hit anything on these
// layers?" and buffers what it hears, then reports the hits after its own
// simulation step (never from inside a physics callback).

#include <cstdint>
#include <functional>
#include <optional>
#include <span>

#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"

namespace ry {

class GameObject;

struct ParticleRayHit {
    Vec2 point;
    Vec2 normal;
    GameObject* object = nullptr;
};

// First hit along the segment from -> to among objects whose layer is in the mask.
using ParticleCollisionQuery =
    std::function<std::optional<ParticleRayHit>(Vec2 from, Vec2 to, uint32_t layerMask)>;

// One particle touching one object, as reported to the emitter's side.
struct ParticleCollisionEvent {
    Vec2 point;         // world space
    Vec2 normal;        // world space, pointing away from the surface
    Vec2 velocity;      // the particle's world velocity just before the hit
    Ref<GameObject> other;
};

// Components on an emitter's object implement this to hear which objects its
// particles touched this frame, with every touch on that object.
class IParticleHitListener {
public:
    virtual ~IParticleHitListener() = default;
    virtual void OnParticleHit(GameObject& other, std::span<const ParticleCollisionEvent> events) = 0;
};

// The query every emitter uses unless it was given its own; empty until the
// physics module (or a test) installs one.
void SetDefaultParticleCollisionQuery(ParticleCollisionQuery query);
const ParticleCollisionQuery& DefaultParticleCollisionQuery();

}  // namespace ry
