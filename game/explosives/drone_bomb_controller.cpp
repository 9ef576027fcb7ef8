/*
 * Flies a bomb by nudging its rigid body's velocity on a repeating timer. Active measures the
 * ground below to pick a hover height, takes one step at once and then starts the loop. From time
 * to time a step refreshes trTarget; DesiredVelocity turns that into a chase or a hover velocity,
 * and the step moves the body part of the way towards it. The same trTarget decides in
 * OnCollisionEnter whether a soft touch sets the bomb off. Deactive and OnDisable both end the
 * loop through StopFlight.
 */
#include "game/explosives/drone_bomb_controller.hpp"

#include <algorithm>

#include "engine/audio/audio_source.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/random.hpp"
#include "engine/physics/collision.hpp"
#include "engine/physics/constant_force.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/render/animator.hpp"
#include "engine/resources/component_registry.hpp"
#include "engine/tween/tween_system.hpp"
#include "game/core/config/layermask_config.hpp"
#include "game/explosives/hunted_target.hpp"
#include "game/objects/item_stand_ins.hpp"

namespace game {

namespace {

constexpr float kGroundSearch = 3000.0f;
// Fastest it closes on a target, and the lift that holds it up meanwhile.
constexpr float kChaseSpeed = 8.0f;
constexpr float kChaseLift = 6.1f;
// Idle lift below and above its hover height.
constexpr float kClimbLift = 7.3f;
constexpr float kSinkLiftMin = 6.15f;
constexpr float kSinkLiftMax = 6.4f;
// Share of the way to the wanted velocity (and to level) it goes each step.
constexpr float kSteer = 0.1f;

// With a limit of 8, (12, 16) has length 20 and is scaled by 0.4 to (4.8, 6.4). A zero vector is
// returned as it is, before any division by its length.
ry::Vec2 ClampMagnitude(ry::Vec2 v, float most) {
    const float length = v.Length();
    return length > most ? v * (most / length) : v;
}

}  // namespace

void DroneBombController::Awake() {
    BaseExplosiveObject::Awake();
    constantForce2D = gameObject().GetComponent<ry::ConstantForce>();
}

void DroneBombController::OnEnable() {
    BaseExplosiveObject::OnEnable();
    StopFlight();
    SetWings(false);
    // Forgotten here so that a drone enabled again does not explode on touching what it hunted
    // before.
    trTarget = nullptr;
    dictStatusActions[ActionObjectType::Active] = false;
}

void DroneBombController::OnDisable() {
    StopFlight();
    BaseExplosiveObject::OnDisable();
}

void DroneBombController::Active() {
    dictStatusActions[ActionObjectType::Active] = true;
    if (ry::PhysicsWorld* world = ry::PhysicsWorld::Of(scene())) {
        const auto hit = world->Raycast(gameObject().position(), {0, -1}, kGroundSearch,
                                        {.layerMask = LayermaskConfig::maskGround()});
        // A fixed world height, taken once: ground at y = 2 gives 3.8 to 4.3 by default, and
        // flying on over lower ground does not change it. With no hit the previous height stays.
        if (hit) targetHeightFlying = hit->point.y + ry::Random::Range(hoverMin, hoverMax);
    }
    // A running loop has to end before its handle is replaced below, or two loops would steer the
    // drone.
    StopFlight();
    sinceSearch_ = 0.0f;
    // The direct call comes at time zero, so it must not add a step's length to the search clock.
    firstStep_ = true;
    FlightStep();
    corouAutoBalance = ry::Tweens::Of(scene()).DelayedCall(stepSeconds, [this] { FlightStep(); }, this).SetLoops(-1);
    SetWings(true);
}

void DroneBombController::Deactive() {
    dictStatusActions[ActionObjectType::Active] = false;
    StopFlight();
    SetWings(false);
}

void DroneBombController::Clear() {
    BaseExplosiveObject::Clear();
    Deactive();
}

void DroneBombController::StopFlight() {
    corouAutoBalance.Kill();
    corouAutoBalance = {};
}

void DroneBombController::SetWings(bool on) {
    for (ry::Animator* wing : {wingLeft.Get(), wingRight.Get()})
        if (wing) wing->SetEnabled(on);
    if (!soundFly) return;
    // Checked first so that a repeated Active does not restart the sound.
    if (on && !soundFly->IsPlaying())
        soundFly->Play();
    else if (!on)
        soundFly->Stop();
}

void DroneBombController::FlightStep() {
    if (!firstStep_) sinceSearch_ += stepSeconds;
    firstStep_ = false;
    // With steps of 0.06 s and a limit of 1.5 s a search comes after about 25 steps. It replaces
    // even a target that is still there, and yields null when no finder is set.
    if (sinceSearch_ > deltaTimeFindTarget) {
        const auto& find = ItemStandIns::Get().findNearestLiveObject;
        trTarget = find ? find(gameObject(), huntRadius) : nullptr;
        sinceSearch_ = 0.0f;
    }
    ry::RigidBody* body = mRigidbody2D.Get();
    if (!body) return;
    body->SetAngularVelocity(0);
    body->SetRotation(ry::LerpAngle(body->rotation(), 0.0f, kSteer));
    const ry::Vec2 v = body->velocity();
    // From rest with a wanted climb of 7.3, the first step gives 0.73 and the next, gravity aside,
    // 1.387.
    body->SetVelocity(v + (DesiredVelocity() - v) * kSteer);
}

ry::Vec2 DroneBombController::DesiredVelocity() {
    // A heavier-falling drone pushes harder, a floating one gently.
    const float k = std::clamp(mRigidbody2D->gravityScale(), 0.3f, 1.0f);
    if (ry::GameObject* target = trTarget.Get(); target && target->activeInHierarchy()) {
        // At k = 1 a target 3 to the right and 4 below is within the speed limit, so the result is
        // (3, -4 + 6.1) = (3, 2.1).
        const ry::Vec2 toTarget = target->position() - gameObject().position();
        return (ClampMagnitude(toTarget, kChaseSpeed) + ry::Vec2{0, kChaseLift}) * k;
    }
    // Reached with no target or an inactive one. Above the hover height the lift is drawn anew
    // each step, so it varies slightly.
    targetForceY = gameObject().position().y < targetHeightFlying ? kClimbLift
                                                                  : ry::Random::Range(kSinkLiftMin, kSinkLiftMax);
    targetForceX = 0.0f;
    return ry::Vec2{targetForceX, targetForceY} * k;
}

bool DroneBombController::IsTarget(const ry::GameObject* touched) const { return IsHuntedTouch(touched, trTarget.Get()); }

void DroneBombController::OnCollisionEnter(const ry::Collision& collision) {
    if (collision.TotalImpulse().Length() > crashImpulse || IsTarget(collision.otherGameObject)) Explosion();
}

// The amount of damage plays no part, only its source and, for a blast, the distance; exactly
// blastReach still counts.
void DroneBombController::TakeDamage(float, ry::Vec2 _posTrigger, SourceTakeDamage sourceTakeDamage) {
    if (sourceTakeDamage == SourceTakeDamage::Bullet) {
        Explosion();
    } else if (sourceTakeDamage == SourceTakeDamage::Explosion &&
               ry::Distance(_posTrigger, gameObject().position()) <= blastReach) {
        // A second blast while the first one's delay runs changes nothing.
        ChainExplosion(ry::Random::Range(0.0f, longestChainDelay));
    }
}

void DroneBombController::ReadFields(ry::FieldReader& f, DroneBombController& c) {
    BaseObjectController::ReadFields(f, c);
    f.Ref("wingLeft", c.wingLeft);
    f.Ref("wingRight", c.wingRight);
    f.Ref("soundFly", c.soundFly);
    c.stepSeconds = f.Float("stepSeconds", c.stepSeconds);
    // Written as a negated test so that NaN is caught too; the value is the loop's interval and
    // has to be positive.
    if (!(c.stepSeconds > 0)) {
        f.Error("stepSeconds", "must be above 0");
        c.stepSeconds = 0.06f;
    }
    c.deltaTimeFindTarget = f.Float("deltaTimeFindTarget", c.deltaTimeFindTarget);
    c.huntRadius = f.Float("huntRadius", c.huntRadius);
    c.blastReach = f.Float("blastReach", c.blastReach);
    // Kept at 0 or more because it is the upper end of a random range that starts at 0.
    c.longestChainDelay = std::max(0.0f, f.Float("longestChainDelay", c.longestChainDelay));
    c.crashImpulse = f.Float("crashImpulse", c.crashImpulse);
    c.hoverMin = f.Float("hoverMin", c.hoverMin);
    c.hoverMax = f.Float("hoverMax", c.hoverMax);
    if (c.hoverMax < c.hoverMin) f.Error("hoverMax", "is below hoverMin");
}

}  // namespace game
