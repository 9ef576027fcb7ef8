// The human fighting on its own: auto attack walks it, and every half second
// of game time it looks for the nearest living enemy in its range, turns to
// it and uses its weapon on it; the arms swing on their own real-time timer.
// Also the range ring that shows how far it looks.

#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/render/animator.hpp"
#include "engine/tween/tween_system.hpp"
#include "game/characters/base_body_part_controller.hpp"
#include "game/characters/human_controller.hpp"
#include "game/objects/i_base_action_object.hpp"
#include "game/objects/i_general_object.hpp"
#include "game/objects/i_thrown_weapon.hpp"
#include "game/objects/item_stand_ins.hpp"

namespace game {

namespace {

constexpr float kAttackPeriod = 0.5f;
// How fast the back hand follows through when it throws a weapon.
constexpr float kThrowHandSpeed = 5.0f;
// The swings' torques per kilogram of arm (and held weapon) are the table's
// numbers times this: the table was made for stiffer limbs, and at full
// strength these arms slam into their limits hard enough to topple the human.
constexpr float kSwingScale = 0.1f;

// (back hand, back arm, front hand, front arm) per unit of mass, and the wait
// before the next swing; the first row when the back arm led the last swing.
constexpr float kFistBackLedDelay = 1.5f, kFistFrontLedDelay = 0.5f;
constexpr float kGunBackLedDelay = 1.0f, kGunFrontLedDelay = 0.8f;

IGeneralObject* ItemOf(ry::GameObject* go) { return go ? go->GetComponent<IGeneralObject>() : nullptr; }
IBaseActionObject* ActionOf(ry::GameObject* go) { return go ? go->GetComponent<IBaseActionObject>() : nullptr; }
bool Is(IGeneralObject* item, ObjectID id) { return item && item->GetObjectId() == id; }

}  // namespace

// --- switching it on and off -------------------------------------------------------

void HumanController::AutoAttack(bool isActive) {
    ry::GameObject* weapon = isHoldWeapon ? holdingWeapon.Get() : nullptr;
    if (Is(ItemOf(weapon), ObjectID::Aquila)) {
        // The Aquila is not used in the hands: switching attack either way throws it.
        if (auto* thrown = weapon->GetComponent<IThrownWeapon>()) thrown->Throw(RootScaleX());
        if (trHandBackHoldWeapon)
            if (auto* hand = trHandBackHoldWeapon->GetComponent<ry::RigidBody>())
                hand->SetVelocity({kThrowHandSpeed * Facing(), 0});
        DropWeapon();
        return;
    }
    SetStatusAllParts(ActionObjectType::AutoAttack, isActive);
    if (!isActive) StopAutoAttack();
    if (isDied) return;
    ShowRangeRing(isActive);
    if (!isActive) return;

    ForEachAccessory(true);
    RunAnimWalk();
    if (IBaseActionObject* action = ActionOf(weapon))
        Is(ItemOf(weapon), ObjectID::YonduArrow) ? action->AutoAttack(true) : action->Active();
    corouAutoAttack.Kill();
    // The paper cannon keeps firing from the start; everything else is used
    // on a target only.
    if (Is(ItemOf(weapon), ObjectID::PaperCanon)) ItemOf(weapon)->HoldActive();
    AttackTick();
    // The tick may have ended it (a weapon that broke when used).
    if (!isDied && IsAutoAttackOn())
        corouAutoAttack = ry::Tweens::Of(scene())
                              .DelayedCall(kAttackPeriod, [this] { AttackTick(); }, this)
                              .SetEase(ry::Ease::Linear)
                              .SetLoops(-1);
}

bool HumanController::IsAutoAttackOn() const {
    // Every part carries the same status: the first one still there tells.
    auto parts = LiveParts();
    auto first = parts.begin();
    return first != parts.end() && (*first)->GetStateAction(ActionObjectType::AutoAttack);
}

void HumanController::StopAutoAttack() {
    ry::GameObject* weapon = isHoldWeapon ? holdingWeapon.Get() : nullptr;
    if (IGeneralObject* item = ItemOf(weapon)) {
        item->StopHoldActive();
        if (Is(item, ObjectID::YonduArrow))
            if (IBaseActionObject* action = ActionOf(weapon)) action->AutoAttack(false);
    }
    corouAutoAttack.Kill();
    ResetHandAnim();
    ForEachAccessory(false);
}

void HumanController::EndAutoAttack() {
    StopAutoAttack();
    SetStatusAllParts(ActionObjectType::AutoAttack, false);
    ShowRangeRing(false);
}

// --- one look round ----------------------------------------------------------------

void HumanController::AttackTick() {
    if (isDied) return;
    ry::GameObject* target = nullptr;
    if (auto& find = ItemStandIns::Get().findNearestEnemy)
        target = find(gameObject(), currentRadiusAttack, &gameObject(), currentTeam);
    ry::GameObject* weapon = isHoldWeapon ? holdingWeapon.Get() : nullptr;
    IGeneralObject* item = ItemOf(weapon);
    if (target) {
        const float rootX = gameObject().position().x, targetX = target->position().x;
        const bool behind = RootScaleX() < 0 ? targetX > rootX : targetX <= rootX;
        if (behind) FlipAllPart(targetX > rootX);
        if (item) item->HoldActive();
    } else if (item) {
        item->StopHoldActive();
    }
    // The swing goes by what is in the hands; fists swing like a blade.
    const CategoryItemType category = item ? item->GetCategoryItem() : CategoryItemType::Stabbing;
    if (category == CategoryItemType::Stabbing)
        HandAttackAnim();
    else if (category == CategoryItemType::FireArm)
        HandHoldGunAttackAnim();
    else
        ResetHandAnim();
}

// --- arm swings --------------------------------------------------------------------

void HumanController::HandAttackAnim() {
    static constexpr SwingRow kBackLed{8, -8, 15, 40, kFistBackLedDelay};
    static constexpr SwingRow kFrontLed{15, 40, 8, -8, kFistFrontLedDelay};
    Swing(kBackLed, kFrontLed);
}

void HumanController::HandHoldGunAttackAnim() {
    static constexpr SwingRow kBackLed{6, -6, 8, 8, kGunBackLedDelay};
    static constexpr SwingRow kFrontLed{8, 8, 6, -6, kGunFrontLedDelay};
    Swing(kBackLed, kFrontLed);
}

void HumanController::Swing(const SwingRow& whenBackLed, const SwingRow& whenFrontLed) {
    tweenAttack.Kill();
    const bool backLed = isAddForceBackToHand;
    isAddForceBackToHand = !isAddForceBackToHand;
    const SwingRow& row = backLed ? whenBackLed : whenFrontLed;
    // The back hand carries the weapon, so it swings its mass too.
    const float d = Facing() * kSwingScale;
    const float held = GetTotalMassHandHoldWeapon() * d, bare = GetTotalMassHand() * d;
    SetArmTorque({BodyType::Hand, false}, row.backHand * held);
    SetArmTorque({BodyType::Arm, false}, row.backArm * held);
    SetArmTorque({BodyType::Hand, true}, row.frontHand * bare);
    SetArmTorque({BodyType::Arm, true}, row.frontArm * bare);
    // Real time: a fight in slow motion still swings at its own pace.
    tweenAttack = ry::Tweens::Of(scene())
                      .DelayedCall(row.delay, [this] { HandAttackAnim(); }, this)
                      .SetClock(ry::TweenClock::Real)
                      .SetEase(ry::Ease::Linear);
}

void HumanController::SetArmTorque(HumanPartKey key, float torque) {
    if (ry::ConstantForce* cf = PartForce(key)) cf->torque = torque;
}

void HumanController::ResetHandAnim() {
    tweenAttack.Kill();
    for (BodyType t : {BodyType::Hand, BodyType::Arm})
        for (bool front : {true, false}) SetPartForces({t, front}, {}, {}, 0);
}

// --- the range ring ----------------------------------------------------------------

void HumanController::ShowRangeRing(bool show) {
    ry::GameObject* ring = goRangeAttack.Get();
    if (!ring) return;
    ring->SetActive(show);
    if (!show) return;
    ScaleRangeRing();
    if (auto* animator = ring->GetComponent<ry::Animator>()) animator->Play("Show");
}

void HumanController::ScaleRangeRing() {
    // The ring's radius is a world length: a resized human looks as far as before.
    const float rootScale = std::fabs(RootScaleX());
    const float s = currentRadiusAttack / (rootScale > 0 ? rootScale : 1.0f);
    if (ry::GameObject* ring = goRangeAttack.Get()) ring->SetLocalScale({s, s});
}

void HumanController::ChangeRangeAttack(float radius) {
    currentRadiusAttack = radius;
    ry::GameObject* ring = goRangeAttack.Get();
    if (!ring) return;
    ScaleRangeRing();
    if (auto* animator = ring->GetComponent<ry::Animator>(); animator && ring->activeInHierarchy())
        animator->Play("Show");
}

void HumanController::CheckAutoAttack(bool isAutoAttacking) { ShowRangeRing(isAutoAttacking); }

}  // namespace game
