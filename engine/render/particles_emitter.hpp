#pragma once
// Particle emitter component. Particles live in one flat array sized to
// maxParticles: no allocation per particle, none per frame once running.
//
//   auto* e = go->AddComponent<ParticleEmitter>();
//   e->settings.loop = false;
//   e->settings.bursts = {{0.0f, 20}};
//   e->Play();
//
// The emitter advances in its Update with game time (a paused game freezes it).
// Enabling it (activating its object, e.g. a pooled effect re-spawned) clears
// everything and, with playOnAwake, starts a fresh cycle.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/core/event.hpp"
#include "engine/core/math.hpp"
#include "engine/render/particles_collision.hpp"
#include "engine/render/particles_settings.hpp"
#include "engine/render/render_component.hpp"
#include "engine/render/sprite.hpp"

namespace ry {

struct Particle {
    Vec2 position;  // emitter-local or world, per the simulation space
    Vec2 velocity;  // same space as position
    Vec2 startSize;  // width, height
    float rotation = 0;
    float angularVelocity = 0;
    float age = 0;
    float lifetime = 1;
    Color startColor;
};

class ParticleEmitter : public RenderComponent {
public:
    ParticleEmitter() : RenderComponent(kUpdate) {}

    ParticleSettings settings;

    // Starts a new cycle unless already emitting. Live particles are kept.
    void Play();
    // Stops emitting; live particles live out their lifetime.
    void Stop();
    // Removes every live particle (emission state is unchanged).
    void Clear();
    // From Play until Stop, or for a one-shot until its cycle is over and its
    // last particle has died.
    bool IsPlaying() const { return playing_; }
    // Inside a cycle and spawning.
    bool IsEmitting() const { return emitting_; }
    // Seconds into the current cycle.
    float time() const { return cycleTime_; }
    int particleCount() const { return static_cast<int>(live_); }
    std::span<const Particle> particles() const { return {particles_.data(), live_}; }

    // Spawns `count` particles now, whether playing or not (capped by maxParticles).
    void Emit(int count);
    // Advances by `dt` seconds of game time: moves, ages and collides particles,
    // then spawns; finally reports collisions. Update calls it with the frame's
    // game time; tools and tests may call it directly.
    void Simulate(float dt);

    // Replaces the world query for this emitter (default: DefaultParticleCollisionQuery()).
    void SetCollisionQuery(ParticleCollisionQuery q) { query_ = std::move(q); }
    void SetCollisionLayerMask(uint32_t mask) { settings.collisionMask = mask; }

    // Current colour and size of a live particle, after the over-lifetime options.
    Color ColorOf(const Particle& p) const;
    Vec2 SizeOf(const Particle& p) const;
    // World position of a live particle.
    Vec2 WorldPositionOf(const Particle& p) const;
    float WorldRotationOf(const Particle& p) const;

    // Raised after this frame's hits on each object, alongside the emitter
    // object's IParticleHitListener components.
    Event<GameObject&, std::span<const ParticleCollisionEvent>> onParticleHit;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    // Each live particle as a quad (particles_draw.cpp).
    void Submit(DrawList& world, const Camera& camera) override;

private:
    void EnsureCapacity();
    void AdvanceParticles(float dt);
    bool CollideParticle(Particle& p, Vec2 oldPos);
    void RunEmission(float dt);
    void SpawnOne();
    void DeliverCollisions();
    void GroupHitsByObject();
    void KillAt(size_t index);

    std::vector<Particle> particles_;
    size_t live_ = 0;

    bool playing_ = false;
    bool emitting_ = false;
    float cycleTime_ = 0;
    double rateAccumulator_ = 0;

    ParticleCollisionQuery query_;
    std::vector<ParticleCollisionEvent> pendingHits_;
    std::vector<ParticleCollisionEvent> deliveringHits_;
    std::vector<uint32_t> hitGroupOfEvent_;
    std::vector<GameObject*> hitGroupObjects_;
    std::vector<uint32_t> hitGroupStart_;  // into deliveringHits_, one past the end last
    std::vector<uint32_t> hitGroupFill_;
    bool delivering_ = false;

    // The sprite named by settings.sprite, looked up again when the name changes.
    Sprite sprite_;
    std::string spriteName_;
};

}  // namespace ry
