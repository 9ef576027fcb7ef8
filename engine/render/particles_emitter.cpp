#include "engine/render/particles_emitter.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"

namespace ry {
namespace {

// A one-frame hitch with a tiny looping cycle must not spin forever.
constexpr int kMaxCyclesPerStep = 64;
constexpr float kMinDuration = 1e-3f;
constexpr float kTimeEpsilon = 1e-5f;
// How far off a surface a bounced particle is put back, so it does not hit the
// same surface again from inside on its next move.
constexpr float kBounceLift = 1e-3f;

float UniformScale(Vec2 s) { return std::sqrt(std::fabs(s.x * s.y)); }

bool IsMirrored(Vec2 s) { return (s.x < 0) != (s.y < 0); }

// World vector -> the emitter's local frame (rotation and signed scale undone).
Vec2 ToLocalVector(const Pose& pose, Vec2 v) {
    Vec2 r = Rotate(v, -pose.rotation);
    return {pose.scale.x != 0 ? r.x / pose.scale.x : 0, pose.scale.y != 0 ? r.y / pose.scale.y : 0};
}

Vec2 ToWorldVector(const Pose& pose, Vec2 v) { return Rotate(Scale(v, pose.scale), pose.rotation); }

Vec2 RandomUnit() {
    float a = Random::Range(0.0f, 360.0f);
    return Rotate({1, 0}, a);
}

}  // namespace

// --- control ----------------------------------------------------------------------

void ParticleEmitter::Play() {
    if (emitting_) return;
    emitting_ = true;
    playing_ = true;
    cycleTime_ = 0;
    rateAccumulator_ = 0;
}

void ParticleEmitter::Stop() {
    emitting_ = false;
    playing_ = false;
}

void ParticleEmitter::Clear() { live_ = 0; }

void ParticleEmitter::OnEnable() {
    RenderComponent::OnEnable();
    // Sized when switched on, so that an effect warmed in its pool (spawned and
    // returned once) allocates nothing in its first frame of play.
    EnsureCapacity();
    // A pooled effect comes back as new: nothing left over from its last use.
    Clear();
    pendingHits_.clear();
    emitting_ = false;
    playing_ = false;
    cycleTime_ = 0;
    rateAccumulator_ = 0;
    if (settings.playOnAwake) Play();
}

void ParticleEmitter::OnDisable() {
    RenderComponent::OnDisable();
    Clear();
    pendingHits_.clear();
    emitting_ = false;
    playing_ = false;
}

void ParticleEmitter::Update() { Simulate(Time::DeltaTime()); }

void ParticleEmitter::EnsureCapacity() {
    size_t want = static_cast<size_t>(std::max(settings.maxParticles, 0));
    if (particles_.size() != want) {
        particles_.resize(want);
        live_ = std::min(live_, want);
    }
    // Each particle hits at most one thing per step, so hit buffers of this size
    // never grow while running.
    if (settings.collision && pendingHits_.capacity() < want) {
        pendingHits_.reserve(want);
        deliveringHits_.reserve(want);
        hitGroupOfEvent_.reserve(want);
        hitGroupObjects_.reserve(want);
        hitGroupStart_.reserve(want + 1);
        hitGroupFill_.reserve(want);
    }
}

// --- simulation ---------------------------------------------------------------------

void ParticleEmitter::Simulate(float dt) {
    if (dt < 0) dt = 0;
    EnsureCapacity();
    AdvanceParticles(dt);
    RunEmission(dt);
    if (!emitting_ && live_ == 0) playing_ = false;
    DeliverCollisions();
}

void ParticleEmitter::AdvanceParticles(float dt) {
    if (dt <= 0 || live_ == 0) return;
    const bool local = settings.simulationSpace == SimulationSpace::Local;
    const Vec2 worldGravity{0, -kWorldGravity * settings.gravityModifier};
    const Vec2 gravity = local ? ToLocalVector(gameObject().worldPose(), worldGravity) : worldGravity;
    const float keep = std::max(0.0f, 1.0f - settings.drag * dt);
    const bool collide = settings.collision && (query_ || DefaultParticleCollisionQuery());

    size_t i = 0;
    while (i < live_) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            KillAt(i);
            continue;
        }
        const Vec2 oldPos = p.position;
        p.velocity = (p.velocity + gravity * dt) * keep;
        p.position += p.velocity * dt;
        p.rotation += p.angularVelocity * dt;
        if (collide && CollideParticle(p, oldPos)) {
            KillAt(i);
            continue;
        }
        ++i;
    }
}

// Returns true when the particle dies from the hit.
bool ParticleEmitter::CollideParticle(Particle& p, Vec2 oldPos) {
    const bool local = settings.simulationSpace == SimulationSpace::Local;
    const Pose& pose = gameObject().worldPose();
    const Vec2 from = local ? pose.TransformPoint(oldPos) : oldPos;
    const Vec2 to = local ? pose.TransformPoint(p.position) : p.position;
    if (from == to) return false;

    const ParticleCollisionQuery& q = query_ ? query_ : DefaultParticleCollisionQuery();
    std::optional<ParticleRayHit> hit = q(from, to, settings.collisionMask);
    if (!hit) return false;

    const Vec2 worldVel = local ? ToWorldVector(pose, p.velocity) : p.velocity;
    if (hit->object) pendingHits_.push_back({hit->point, hit->normal, worldVel, Ref<GameObject>(hit->object)});
    if (settings.collisionMode == ParticleCollisionMode::Kill) return true;

    Vec2 n = hit->normal.Normalized();
    // A particle that starts inside a collider gets no surface normal: send it back.
    if (n == Vec2{}) n = -worldVel.Normalized();
    const Vec2 vn = n * Dot(worldVel, n);
    const Vec2 vt = worldVel - vn;
    const Vec2 bounced = vt * (1.0f - settings.bounceFriction) - vn * settings.bounciness;
    const Vec2 rest = hit->point + n * kBounceLift;
    p.velocity = local ? ToLocalVector(pose, bounced) : bounced;
    p.position = local ? pose.InverseTransformPoint(rest) : rest;
    return false;
}

void ParticleEmitter::KillAt(size_t index) {
    particles_[index] = particles_[live_ - 1];
    --live_;
}

// Walks the cycle clock through this step, firing each burst whose time falls in
// [start, end) of a segment and spawning the rate's share; wraps looping cycles.
void ParticleEmitter::RunEmission(float dt) {
    if (!emitting_ || dt <= 0) return;
    const float duration = std::max(settings.duration, kMinDuration);
    float remaining = dt;
    for (int cycle = 0; cycle < kMaxCyclesPerStep && remaining > 0 && emitting_; ++cycle) {
        const float start = cycleTime_;
        const float step = std::min(remaining, duration - start);
        const float end = start + step;
        for (const ParticleBurst& b : settings.bursts)
            if (b.time >= start && b.time < end) Emit(b.count);
        rateAccumulator_ += static_cast<double>(settings.rateOverTime) * step;
        // The epsilon keeps 60 frames of 1/60 s at 10 per second from summing to 9.99.
        const double whole = std::floor(rateAccumulator_ + 1e-6);
        if (whole > 0) {
            rateAccumulator_ = std::max(0.0, rateAccumulator_ - whole);
            Emit(static_cast<int>(std::min(whole, 1e6)));
        }
        remaining -= step;
        // Float crumbs (0.1 s frames summing to 0.49999997) must neither open a
        // new cycle early nor leave one a hair short of its end.
        if (remaining < kTimeEpsilon) remaining = 0;
        cycleTime_ = end;
        if (cycleTime_ >= duration - kTimeEpsilon) {
            if (settings.loop) {
                cycleTime_ = 0;
            } else {
                cycleTime_ = duration;
                emitting_ = false;
            }
        }
    }
}

void ParticleEmitter::Emit(int count) {
    EnsureCapacity();
    for (int i = 0; i < count && live_ < particles_.size(); ++i) SpawnOne();
}

void ParticleEmitter::SpawnOne() {
    const ParticleSettings& s = settings;
    Vec2 pos, dir;
    switch (s.shape) {
        case EmissionShape::Point:
            dir = RandomUnit();
            break;
        case EmissionShape::Circle: {
            dir = RandomUnit();
            pos = dir * (s.radius * std::sqrt(Random::Value()));
            break;
        }
        case EmissionShape::Cone:
            pos = {0, s.radius > 0 ? Random::Range(-s.radius, s.radius) : 0.0f};
            dir = Rotate({1, 0}, s.angle > 0 ? Random::Range(-s.angle, s.angle) : 0.0f);
            break;
    }

    Particle& p = particles_[live_++];
    const float speed = s.startSpeed.Sample();
    const float size = s.startSize.Sample();
    p.startSize = {size, size * s.startSizeYMultiplier};
    p.rotation = s.startRotation.Sample();
    p.angularVelocity = s.angularVelocity.Sample();
    p.age = 0;
    p.lifetime = std::max(s.startLifetime.Sample(), 1e-4f);
    p.startColor = s.startColor;

    if (s.simulationSpace == SimulationSpace::Local) {
        p.position = pos;
        p.velocity = dir * speed;
        return;
    }
    // Born in world space: the emitter's pose (and its scale, so a scaled-up
    // explosion throws bigger, faster sparks) is baked in now.
    const Pose& pose = gameObject().worldPose();
    const float k = UniformScale(pose.scale);
    p.position = pose.TransformPoint(pos);
    p.velocity = ToWorldVector(pose, dir).Normalized() * (speed * k);
    p.startSize = p.startSize * k;
    p.rotation = pose.rotation + (IsMirrored(pose.scale) ? -p.rotation : p.rotation);
    p.angularVelocity = IsMirrored(pose.scale) ? -p.angularVelocity : p.angularVelocity;
}

// --- reading particles ----------------------------------------------------------------

Color ParticleEmitter::ColorOf(const Particle& p) const {
    if (!settings.colorOverLifetime) return p.startColor;
    return p.startColor * Lerp(settings.fadeFrom, settings.fadeTo, Clamp01(p.age / p.lifetime));
}

Vec2 ParticleEmitter::SizeOf(const Particle& p) const {
    const float k = Lerp(1.0f, settings.endSizeMultiplier, Clamp01(p.age / p.lifetime));
    if (settings.simulationSpace == SimulationSpace::World) return p.startSize * k;
    const Vec2 s = gameObject().worldPose().scale;
    return Scale(p.startSize * k, {std::fabs(s.x), std::fabs(s.y)});
}

Vec2 ParticleEmitter::WorldPositionOf(const Particle& p) const {
    if (settings.simulationSpace == SimulationSpace::World) return p.position;
    return gameObject().worldPose().TransformPoint(p.position);
}

float ParticleEmitter::WorldRotationOf(const Particle& p) const {
    if (settings.simulationSpace == SimulationSpace::World) return p.rotation;
    const Pose& pose = gameObject().worldPose();
    return pose.rotation + (IsMirrored(pose.scale) ? -p.rotation : p.rotation);
}

// --- collision reports -------------------------------------------------------------------

// Reorders this frame's hits into one contiguous run per object, in the order
// objects were first hit (a counting sort: stable, no allocation once warm).
void ParticleEmitter::GroupHitsByObject() {
    hitGroupObjects_.clear();
    hitGroupOfEvent_.clear();
    for (const ParticleCollisionEvent& e : pendingHits_) {
        GameObject* o = e.other.Get();
        auto it = std::find(hitGroupObjects_.begin(), hitGroupObjects_.end(), o);
        hitGroupOfEvent_.push_back(static_cast<uint32_t>(it - hitGroupObjects_.begin()));
        if (it == hitGroupObjects_.end()) hitGroupObjects_.push_back(o);
    }
    hitGroupStart_.assign(hitGroupObjects_.size() + 1, 0);
    for (uint32_t g : hitGroupOfEvent_) ++hitGroupStart_[g + 1];
    for (size_t g = 1; g < hitGroupStart_.size(); ++g) hitGroupStart_[g] += hitGroupStart_[g - 1];
    deliveringHits_.resize(pendingHits_.size());
    hitGroupFill_.assign(hitGroupStart_.begin(), hitGroupStart_.end() - 1);
    for (size_t i = 0; i < pendingHits_.size(); ++i)
        deliveringHits_[hitGroupFill_[hitGroupOfEvent_[i]]++] = pendingHits_[i];
    pendingHits_.clear();
}

void ParticleEmitter::DeliverCollisions() {
    if (pendingHits_.empty() || delivering_) return;
    delivering_ = true;
    GroupHitsByObject();
    GameObject& self = gameObject();
    for (size_t g = 0; g < hitGroupObjects_.size(); ++g) {
        const std::span<const ParticleCollisionEvent> events(deliveringHits_.data() + hitGroupStart_[g],
                                                             hitGroupStart_[g + 1] - hitGroupStart_[g]);
        GameObject* other = events.front().other.Get();
        if (!other) continue;
        // The touched object first, then the emitter's side with the details.
        for (int i = 0; i < other->componentCount(); ++i) {
            Component* c = other->componentAt(i);
            if (c->IsActiveAndEnabled()) c->OnParticleCollision(self);
        }
        if (!events.front().other) continue;
        for (int i = 0; i < self.componentCount(); ++i) {
            Component* c = self.componentAt(i);
            auto* listener = dynamic_cast<IParticleHitListener*>(c);
            if (listener && c->IsActiveAndEnabled()) listener->OnParticleHit(*other, events);
        }
        onParticleHit.Invoke(*other, events);
    }
    delivering_ = false;
}

// --- default query ------------------------------------------------------------------------

namespace {
ParticleCollisionQuery& DefaultQuerySlot() {
    static ParticleCollisionQuery q;
    return q;
}
}  // namespace

void SetDefaultParticleCollisionQuery(ParticleCollisionQuery query) { DefaultQuerySlot() = std::move(query); }
const ParticleCollisionQuery& DefaultParticleCollisionQuery() { return DefaultQuerySlot(); }

}  // namespace ry
