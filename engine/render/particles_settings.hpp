#pragma once
// The knobs of a particle emitter, as templates author them and game code
// changes them (muzzle flashes, sparks, smoke, fire, confetti, bolts).
//
// Orientation: an emitter shoots along its object's local +X axis (a mirrored
// object, scale x < 0, shoots along -X). A new particle's rotation is the
// emitter's world rotation plus its start rotation, so turning the emitter turns
// the particles it spawns; the particle quad's width runs along its own X axis
// and its height (start size × start-size-Y multiplier) along its Y axis.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/random.hpp"

namespace ry {

// A constant (min == max) or a value drawn uniformly from [min, max] per particle.
struct RandomRange {
    float min = 0;
    float max = 0;

    constexpr RandomRange() = default;
    constexpr RandomRange(float constant) : min(constant), max(constant) {}  // NOLINT: a plain number reads as a constant
    constexpr RandomRange(float lo, float hi) : min(lo), max(hi) {}

    bool IsConstant() const { return min == max; }
    float Sample() const { return min == max ? min : Random::Range(min, max); }
};

enum class EmissionShape : uint8_t {
    Point,   // from the emitter's origin, in every direction
    Circle,  // from anywhere inside the radius, moving away from the centre
    Cone,    // from a line `radius` wide across the axis, within `angle` of +X
};

enum class SimulationSpace : uint8_t {
    Local,  // particles move with the emitter (engine flames, a bolt)
    World,  // particles stay where they were born (sparks, smoke)
};

enum class ParticleCollisionMode : uint8_t {
    Kill,    // a particle that touches the world disappears (fire licks)
    Bounce,  // it bounces off, keeping `bounciness` of its normal speed
};

struct ParticleBurst {
    float time = 0;  // seconds into each cycle of the emitter's duration
    int count = 0;
};

struct ParticleSettings {
    // --- the emitter's cycle -----------------------------------------------------
    float duration = 1.0f;  // seconds per cycle
    bool loop = true;
    bool playOnAwake = true;  // start playing each time the emitter is enabled
    int maxParticles = 100;
    SimulationSpace simulationSpace = SimulationSpace::Local;

    // --- emission -------------------------------------------------------------------
    float rateOverTime = 10;  // particles per second while emitting
    std::vector<ParticleBurst> bursts;
    EmissionShape shape = EmissionShape::Cone;
    float radius = 0;     // circle radius, or cone base width / 2
    float angle = 25;     // cone half-angle, degrees

    // --- each new particle -------------------------------------------------------
    RandomRange startLifetime{5.0f};
    RandomRange startSpeed{5.0f};
    RandomRange startSize{1.0f};
    float startSizeYMultiplier = 1.0f;  // height = size × this (stretched bolts)
    RandomRange startRotation{0.0f};    // degrees CCW
    RandomRange angularVelocity{0.0f};  // degrees per second
    Color startColor = Color::White();
    // × world gravity (9.81 units/s² downward); 0 = floats.
    float gravityModifier = 0;
    // Velocity lost per second, as a fraction (0 = none, 1 = stops within about a second).
    float drag = 0;

    // --- over each particle's life --------------------------------------------------
    // When on, colour = start colour × lerp(fadeFrom, fadeTo, age / lifetime).
    bool colorOverLifetime = false;
    Color fadeFrom = Color::White();
    Color fadeTo = Color::Clear();
    // Size multiplier at the end of life (1 = constant size), linear in between.
    float endSizeMultiplier = 1.0f;

    // --- world collision -----------------------------------------------------------
    bool collision = false;
    uint32_t collisionMask = 0xFFFFFFFFu;
    ParticleCollisionMode collisionMode = ParticleCollisionMode::Kill;
    float bounciness = 0.5f;  // kept fraction of the speed into the surface
    float bounceFriction = 0;  // fraction of the speed along the surface lost

    // --- drawing (sorting layer and order live on the emitter, like sprites) ----------
    std::string sprite;  // sprite path; empty = a plain soft square
};

inline constexpr float kWorldGravity = 9.81f;

}  // namespace ry
