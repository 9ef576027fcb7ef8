// The human's poses and gaits: walk, seated pose, crawl, and the reset to idle.
// All of them are forces on the parts; the walk's torques are signed by the
// root's x scale, so a human facing left walks left.

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/physics/physics_world.hpp"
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
constexpr float kCrawlPush = -150.0f;

using A = ActionObjectType;
using B = BodyType;

}  // namespace

void HumanController::RunAnimWalk() {
    if (isDied) return;
    CleanAnim();
    isWalking = true;
    WalkStep();
    for (BaseBodyPartController* part : bodyParts) part->SetStatusAction(A::Walk, true);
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
    for (BaseBodyPartController* part : bodyParts) part->SetStatusAction(A::Sit, true);
}

void HumanController::RunAnimCrawl() {
    if (isDied) return;
    CleanAnim();
    isCrawling = true;
    for (BaseBodyPartController* part : bodyParts) part->SetStatusAction(A::Crawl, true);
    CrawlCycle();
}

void HumanController::CrawlCycle() {
    if (ry::ConstantForce* head = PartForce({B::Head, true})) head->force = {100, 200};
    if (ry::ConstantForce* upper = PartForce({B::UpperBody, true}))
        upper->force = {0, isCrawlDown ? 0 : kCrawlPush};
    for (bool front : {true, false}) {
        if (ry::ConstantForce* arm = PartForce({B::Arm, front})) {
            arm->relativeForce = {-50, 0};
            arm->torque = 0;
        }
        if (ry::ConstantForce* hand = PartForce({B::Hand, front})) hand->relativeForce = {50, 0};
    }
    if (ry::ConstantForce* middle = PartForce({B::MiddleBody, true})) middle->force = {0, 150};

    animValue = isCrawlDown ? 0 : kCrawlPush;
    tweenAnimation.Kill();
    tweenAnimation = ry::Tweens::Of(scene())
                         .TweenFloat(
                             this, [this] { return animValue; },
                             [this](float v) {
                                 animValue = v;
                                 if (ry::ConstantForce* upper = PartForce({B::UpperBody, true})) upper->force = {0, v};
                             },
                             isCrawlDown ? kCrawlPush : 0.0f, kCrawlSwing)
                         .SetDelay(kCrawlHold)
                         .SetEase(ry::Ease::Linear)
                         .OnComplete([this] {
                             isCrawlDown = !isCrawlDown;
                             CrawlCycle();
                         });
}

void HumanController::CleanAnim() {
    isWalking = false;
    isCrawling = false;
    tweenAnimation.Kill();
    for (BaseBodyPartController* part : bodyParts)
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
    for (B t : {B::UpperBody, B::MiddleBody, B::LowerBody})
        if (ry::ConstantForce* cf = PartForce({t, true})) cf->relativeForce = {0, DefaultForce(t)};
}

}  // namespace game
