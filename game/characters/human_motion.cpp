// The human's poses and gaits: walk, seated pose, crawl, and the reset to idle.
// All of them are forces on the parts; the walk's torques and the crawl's
// pulls are signed by the root's x scale, so a human facing left walks and
// crawls left.

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/tween/tween_system.hpp"
#include "game/characters/base_body_part_controller.hpp"
#include "game/characters/character_constants.hpp"
#include "game/characters/human_controller.hpp"

namespace game {

namespace {

// Share of the leg's weight (times the walk strength) turned into thigh and
// shin torque. Tuned on these ragdolls: stronger thighs kick the legs into
// their limits and throw the body over backwards; weaker ones only shuffle.
constexpr float kThighTorque = 0.2f;
constexpr float kShinTorque = 0.01f;
constexpr float kThighLift = 0.1f;
constexpr float kStepHold = 0.4f;
constexpr float kStepSwing = 0.15f;
constexpr float kCrawlHold = 0.5f;
constexpr float kCrawlSwing = 0.5f;
// The crawl's pose forces, for a human of kCrawlReferenceMass at scale 1;
// others get them in proportion to their weight, so that a light plastic
// human is not thrown about and a metal one still lifts its head.
constexpr float kCrawlReferenceMass = 70.0f;
constexpr float kCrawlPush = -150.0f;
constexpr float kCrawlHeadPull = 50.0f;
constexpr float kCrawlHeadLift = 300.0f;
constexpr float kCrawlMiddleLift = 150.0f;
constexpr float kCrawlReach = 50.0f;
// The pose alone moves a human by fits and starts, as fast as its weight
// lets it slide; the crawl is carried along at an even pace instead by a
// push on the torso that follows the hips' speed (units per second at scale
// 1; a push per kilogram that grows while the hips lag, and its limit).
constexpr float kCrawlSpeed = 0.4f;
constexpr float kCrawlDriveGain = 20.0f;
constexpr float kCrawlDriveGrowth = 10.0f;
constexpr float kCrawlDriveLimit = 9.0f;

using A = ActionObjectType;
using B = BodyType;

}  // namespace

void HumanController::RunAnimWalk() {
    if (isDied) return;
    CleanAnim();
    isWalking = true;
    WalkStep();
    for (BaseBodyPartController* part : LiveParts()) part->SetStatusAction(A::Walk, true);
}

void HumanController::WalkStep() {
    const float f = massLeg * RootScaleX() * ry::kStandardGravity * scaleForceWalk;
    const bool r = isWalkLegRight;
    const float sign = r ? 1.0f : -1.0f;
    const float targetFoot = TargetForce(B::Foot);
    SetPartForces({B::UpperLeg, false}, {}, {0, r ? kThighLift * f : 0}, sign * f * kThighTorque);
    SetPartForces({B::LowerLeg, false}, {}, {}, -sign * f * kShinTorque);
    SetPartForces({B::Foot, false}, {0, r ? 0 : targetFoot}, {}, 0);
    SetPartForces({B::UpperLeg, true}, {}, {0, r ? 0 : kThighLift * f}, -sign * f * kThighTorque);
    SetPartForces({B::LowerLeg, true}, {}, {}, sign * f * kShinTorque);
    SetPartForces({B::Foot, true}, {0, r ? targetFoot : 0}, {}, 0);

    animValue = 1;
    tweenAnimation.Kill();
    tweenAnimation = ry::Tweens::Of(scene())
                         .TweenFloat(
                             this, [this] { return animValue; },
                             [this](float v) {
                                 animValue = v;
                                 SetWalkSwing(v);
                             },
                             -1.0f, kStepSwing)
                         .SetDelay(kStepHold)
                         .SetEase(ry::Ease::Linear)
                         .OnComplete([this] {
                             isWalkLegRight = !isWalkLegRight;
                             WalkStep();
                         });
}

void HumanController::SetWalkSwing(float v) {
    const float f = massLeg * RootScaleX() * ry::kStandardGravity * scaleForceWalk;
    const float sign = isWalkLegRight ? 1.0f : -1.0f;
    SetPartForces({B::UpperLeg, false}, {}, {}, sign * v * f * kThighTorque);
    SetPartForces({B::LowerLeg, false}, {}, {}, sign * v * f * kShinTorque);
    SetPartForces({B::UpperLeg, true}, {}, {}, -sign * v * f * kThighTorque);
    SetPartForces({B::LowerLeg, true}, {}, {}, -sign * v * f * kShinTorque);
}

void HumanController::RunAnimSit() {
    if (isDied) return;
    CleanAnim();
    const CharacterConstants& k = ConstantsOf(characterType);
    if (ry::ConstantForce* lower = PartForce({B::LowerBody, true}))
        lower->relativeForce = {k.sitMassFactor * totalMass, k.sitUpperBodyFactor * DefaultForce(B::UpperBody)};
    if (ry::ConstantForce* middle = PartForce({B::MiddleBody, true}))
        middle->relativeForce = {0, DefaultForce(B::MiddleBody)};
    for (bool front : {true, false}) {
        if (ry::ConstantForce* thigh = PartForce({B::UpperLeg, front})) thigh->torque = totalMass;
        if (ry::ConstantForce* shin = PartForce({B::LowerLeg, front})) shin->torque = 0;
    }
    for (BaseBodyPartController* part : LiveParts()) part->SetStatusAction(A::Sit, true);
}

void HumanController::RunAnimCrawl() {
    if (isDied) return;
    CleanAnim();
    isCrawling = true;
    crawlDrive = 0;
    // On its belly the feet only drag behind, and the torso's lift along the
    // spine would shove it head first: the crawl's own push replaces both.
    for (bool front : {true, false}) SetPartForces({B::Foot, front}, {}, {}, 0);
    for (B t : {B::UpperBody, B::MiddleBody, B::LowerBody})
        if (ry::ConstantForce* cf = PartForce({t, true})) cf->relativeForce = {};
    for (BaseBodyPartController* part : LiveParts()) part->SetStatusAction(A::Crawl, true);
    CrawlCycle();
}

float HumanController::CrawlStrength() const {
    return totalMass * std::fabs(RootScaleX()) / kCrawlReferenceMass;
}

void HumanController::CrawlCycle() {
    const float k = CrawlStrength();
    const float dir = Facing();
    const float push = kCrawlPush * k;
    if (ry::ConstantForce* head = PartForce({B::Head, true})) head->force = {dir * kCrawlHeadPull * k, kCrawlHeadLift * k};
    if (ry::ConstantForce* upper = PartForce({B::UpperBody, true})) upper->force.y = isCrawlDown ? 0 : push;
    // Relative forces act in the part's own axes, which a mirrored human does
    // not mirror: the reach of the arms takes the facing's sign.
    for (bool front : {true, false}) {
        if (ry::ConstantForce* arm = PartForce({B::Arm, front})) {
            arm->relativeForce = {-dir * kCrawlReach * k, 0};
            arm->torque = 0;
        }
        if (ry::ConstantForce* hand = PartForce({B::Hand, front})) hand->relativeForce = {dir * kCrawlReach * k, 0};
    }
    if (ry::ConstantForce* middle = PartForce({B::MiddleBody, true})) middle->force.y = kCrawlMiddleLift * k;

    animValue = isCrawlDown ? 0 : push;
    tweenAnimation.Kill();
    tweenAnimation = ry::Tweens::Of(scene())
                         .TweenFloat(
                             this, [this] { return animValue; },
                             [this](float v) {
                                 animValue = v;
                                 if (ry::ConstantForce* upper = PartForce({B::UpperBody, true})) upper->force.y = v;
                             },
                             isCrawlDown ? push : 0.0f, kCrawlSwing)
                         .SetDelay(kCrawlHold)
                         .SetEase(ry::Ease::Linear)
                         .OnComplete([this] {
                             isCrawlDown = !isCrawlDown;
                             CrawlCycle();
                         });
}

void HumanController::CrawlDrive() {
    ry::RigidBody* hips = trLowerBody ? trLowerBody->GetComponent<ry::RigidBody>() : nullptr;
    if (!hips) return;
    const float dir = Facing();
    const float error = kCrawlSpeed * std::fabs(RootScaleX()) - dir * hips->velocity().x;
    crawlDrive = std::clamp(crawlDrive + kCrawlDriveGrowth * error * kBalanceTick, -kCrawlDriveLimit, kCrawlDriveLimit);
    const float perKilogram = std::clamp(crawlDrive + kCrawlDriveGain * error, -kCrawlDriveLimit, kCrawlDriveLimit);
    // The torso pulls the whole body along: it takes the push for every kilogram.
    float torsoMass = 0, bodyMass = 0;
    for (const auto& cf : dictConstantForceParts)
        if (ry::RigidBody* body = cf ? cf->body() : nullptr) bodyMass += body->mass();
    for (B t : {B::UpperBody, B::MiddleBody, B::LowerBody}) {
        ry::ConstantForce* cf = PartForce({t, true});
        if (ry::RigidBody* body = cf ? cf->body() : nullptr) torsoMass += body->mass();
    }
    if (!(torsoMass > 0)) return;
    const float share = bodyMass / torsoMass;
    for (B t : {B::UpperBody, B::MiddleBody, B::LowerBody}) {
        ry::ConstantForce* cf = PartForce({t, true});
        if (ry::RigidBody* body = cf ? cf->body() : nullptr) cf->force.x = dir * perKilogram * share * body->mass();
    }
}

void HumanController::CleanAnim() {
    isWalking = false;
    isCrawling = false;
    tweenAnimation.Kill();
    for (BaseBodyPartController* part : LiveParts())
        for (A a : {A::Walk, A::Sit, A::Crawl}) part->SetStatusAction(a, false);
    if (isDied) return;

    const float ratio = std::clamp(maxHealth > 0 ? currentHealth / maxHealth : 0.0f, 0.0f, 1.0f);
    dictTargetForceParts[B::Foot] = DefaultForce(B::Foot) * ratio;
    for (bool front : {true, false}) SetPartForces({B::Foot, front}, {0, TargetForce(B::Foot)}, {}, 0);
    if (ry::ConstantForce* head = PartForce({B::Head, true})) head->force = {0, DefaultForce(B::Head) * ratio};
    for (bool front : {true, false}) {
        SetPartForces({B::UpperLeg, front}, {}, {}, 0);
        SetPartForces({B::LowerLeg, front}, {}, {}, 0);
    }
    // The crawl's push along the ground ends with it.
    for (B t : {B::UpperBody, B::MiddleBody, B::LowerBody})
        if (ry::ConstantForce* cf = PartForce({t, true})) {
            cf->relativeForce = {0, DefaultForce(t)};
            cf->force.x = 0;
        }
}

}  // namespace game
