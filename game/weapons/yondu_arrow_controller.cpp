/*
 * Flies an arrow for the human who picked it up. A looping tween runs Step each frame, and Step
 * either waits out a strike in progress or looks for an enemy from time to time, then strikes the
 * one found or hovers near the owner. Damage is dealt in OnTriggerEnter, and only during a strike.
 * HumanPickup and unpinning start the flight; HumanDrop and pinning end it through Settle, which
 * gives the body back its gravity and solid collider.
 */
#include "game/weapons/yondu_arrow_controller.hpp"

#include <algorithm>
#include <cmath>
#include <span>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/resources/component_registry.hpp"
#include "engine/tween/tween_system.hpp"
#include "game/objects/i_armed_human.hpp"
#include "game/objects/i_damage.hpp"
#include "game/objects/i_effect_human.hpp"
#include "game/objects/i_live_object.hpp"
#include "game/objects/item_stand_ins.hpp"
#include "game/weapons/bullet_impact.hpp"

namespace game {

namespace {

constexpr int kBleedRadius = 4;
constexpr float kBleedHardness = 0.9f;
// A strike waits a hair past its flight so that the path has surely ended.
constexpr float kStrikeWait = 0.651f;
// Share of the way a hovering arrow turns and moves each frame.
constexpr float kHoverTurn = 0.1f;
// Applied per frame to the distance left: 10 units away the arrow moves 0.1, then 0.099, so it
// slows as it nears the idle point.
constexpr float kHoverMove = 0.01f;

// Looks on the collider's own object first, then on the object of the body it belongs to, since a
// limb's collider need not carry the component itself.
template <class T>
T* On(ry::Collider& c) {
    T* t = c.gameObject().GetComponent<T>();
    if (!t && c.attachedRigidbody()) t = c.attachedRigidbody()->gameObject().GetComponent<T>();
    return t;
}

}  // namespace

void YonduArrowController::Awake() {
    BaseObjectController::Awake();
    if (ry::GameObject* head = gameObject().FindRecursive("head")) headCollider = head->GetComponent<ry::Collider>();
    if (!headCollider) ry::LogError("Yondu arrow \"" + gameObject().name() + "\": the template has no \"head\" collider");
    // The trail shows only in flight, so it starts hidden.
    goTail = gameObject().FindRecursive("trail");
    if (goTail) goTail->SetActive(false);
    mainCollider = gameObject().GetComponent<ry::Collider>();
}

void YonduArrowController::Start() {
    if (ry::RigidBody* body = OwnBody()) cacheGravityScale = body->gravityScale();
}

void YonduArrowController::HumanPickup(int layerHuman, HumanController* humanScript) {
    BaseObjectController::HumanPickup(layerHuman, humanScript);
    IArmedHuman* human = IArmedHuman::Of(humanScript);
    // Set before StartFlying, which takes the first idle point from the owner.
    owner = human ? &human->HumanObject() : nullptr;
    gameObject().SetLayerRecursive(layerHuman);
    if (ry::RigidBody* body = OwnBody()) {
        // Gravity is saved before it is zeroed, because Settle puts the saved value back when the
        // flight ends.
        cacheGravityScale = body->gravityScale();
        body->SetGravityScale(0);
        body->SetBodyType(ry::BodyType::Dynamic);
    }
    if (goTail) goTail->SetActive(true);
    StartFlying();
    isActived = true;
}

void YonduArrowController::HumanDrop() {
    BaseObjectController::HumanDrop();
    if (ry::RigidBody* body = OwnBody()) body->SetBodyType(ry::BodyType::Dynamic);
    Settle();
    // With this cleared, a later unpin leaves the arrow lying instead of sending it off again.
    isActived = false;
    isAutoAttack = false;
    owner = nullptr;
}

// Pinning keeps the owner and isActived, so unpinning resumes the flight. Settle has restored the
// gravity by then, which is why it can be saved afresh here.
void YonduArrowController::Pin(bool isPin) {
    BaseObjectController::Pin(isPin);
    if (isPin) {
        Settle();
    } else if (isActived) {
        if (ry::RigidBody* body = OwnBody()) {
            cacheGravityScale = body->gravityScale();
            body->SetGravityScale(0);
            body->SetBodyType(ry::BodyType::Dynamic);
        }
        if (goTail) goTail->SetActive(true);
        StartFlying();
    }
}

void YonduArrowController::AutoAttack(bool isActive) {
    BaseObjectController::AutoAttack(isActive);
    // Gates both the search for targets and the damage. Switched off in the middle of a strike,
    // the arrow finishes its path but hurts nothing.
    isAutoAttack = isActive;
}

// Returns the arrow to an ordinary loose object. The collider is made solid again because hovering
// turns it into a trigger, and the tweens are killed so that no path goes on moving it.
void YonduArrowController::Settle() {
    if (goTail) goTail->SetActive(false);
    StopFlying();
    striking_ = false;
    target_ = nullptr;
    if (mainCollider) mainCollider->SetTrigger(false);
    ry::Tweens::Of(scene()).KillAll(&gameObject());
    if (ry::RigidBody* body = OwnBody()) {
        // Only the body's own turn is kept: a mirrored flight must not leave it upside down.
        gameObject().SetRotation(body->rotation());
        body->SetGravityScale(cacheGravityScale);
    }
}

// The delayed call itself does nothing; looping without end, it exists for its OnUpdate, which
// runs Step. Since sinceLook_ starts at 0, the first search comes only after kRetargetPeriod.
void YonduArrowController::StartFlying() {
    ry::TweenSystem& tweens = ry::Tweens::Of(scene());
    tweens.KillAll(&gameObject());
    corouActive.Kill();
    // Bound to the arrow, so the flight ends with it.
    corouActive = tweens.DelayedCall(kRetargetPeriod, [] {}, this).SetLoops(-1).OnUpdate([this] { Step(); });
    flying_ = true;
    striking_ = false;
    target_ = nullptr;
    sinceLook_ = 0;
    idlePoint_ = owner ? owner->position() : gameObject().position();
}

void YonduArrowController::StopFlying() {
    corouActive.Kill();
    flying_ = false;
}

// The order matters: a pinned arrow does nothing, a lost owner ends the flight, and a running
// strike blocks both searching and hovering until its time is up.
void YonduArrowController::Step() {
    if (!flying_ || fixedJointPin) return;
    ry::GameObject* human = owner.Get();
    auto* living = human ? human->GetComponent<ILiveObject>() : nullptr;
    if (!living) {
        // The owner has gone without letting go (cut to pieces, cleared).
        HumanDrop();
        return;
    }
    if (striking_) {
        const ry::Vec2 s = gameObject().localScale();
        if (s.x < 0) gameObject().SetLocalScale({-s.x, s.y});
        if (ry::Time::GameTime() >= strikeEnds_) EndStrike();
        return;
    }
    sinceLook_ += ry::Time::DeltaTime();
    // A target found here is struck in this same step.
    if (sinceLook_ > kRetargetPeriod) Retarget();
    if (ry::GameObject* t = target_.Get())
        Strike(*t);
    else
        Hover();
}

// Without auto attack, or with no search function set, the target stays null and the arrow just
// hovers. Each look also picks a new random point on the owner's body, so the hovering arrow keeps
// drifting about him.
void YonduArrowController::Retarget() {
    sinceLook_ = 0;
    ry::GameObject* human = owner.Get();
    IArmedHuman* armed = human ? human->GetComponent<IArmedHuman>() : nullptr;
    target_ = nullptr;
    if (isAutoAttack && armed)
        if (auto& find = ItemStandIns::Get().findNearestEnemy)
            target_ = find(*human, armed->GetCurrentRadiusAttack(), human, armed->Living().GetTeamType());
    if (armed) idlePoint_ = armed->Living().GetRandomPosBody();
}

// Builds a jagged path, with a point every half unit shifted sideways by up to kJitter, then a
// point on the target and one beyond it. At distance 3 that is (3 - 0.5) * 2 + 2 = 7 points: five
// jittered ones at 0.5 to 2.5, then the last two. A very close target gets only those two.
void YonduArrowController::Strike(ry::GameObject& target) {
    auto* living = target.GetComponent<ILiveObject>();
    if (mainCollider) mainCollider->SetTrigger(false);
    const ry::Vec2 from = gameObject().position();
    const ry::Vec2 toTarget = target.position() - from;
    const float distance = toTarget.Length();
    // A target at the arrow's own position gives no direction, so the x axis stands in and the
    // division by zero is avoided.
    const ry::Vec2 dir = distance > 0 ? toTarget * (1.0f / distance) : ry::Vec2{1, 0};
    const ry::Vec2 side{dir.y, -dir.x};
    const int wanted = static_cast<int>((distance - 0.5f) * 2.0f) + 2;
    // At least 2, because the last two slots are always written; at most kMaxPathPoints, the room
    // in path_. When the cap bites, the leg to the target grows longer.
    const size_t n = static_cast<size_t>(std::clamp(wanted, 2, static_cast<int>(kMaxPathPoints)));
    for (size_t k = 0; k + 2 < n; ++k)
        path_[k] = from + dir * (0.5f * static_cast<float>(k + 1)) + side * ry::Random::Range(-kJitter, kJitter);
    path_[n - 2] = living ? living->GetRandomPosBody() : target.position();
    // One unit past the body point, so the arrow flies through the target instead of stopping in
    // it.
    path_[n - 1] = path_[n - 2] + dir;
    ry::TweenSystem& tweens = ry::Tweens::Of(scene());
    // Earlier tweens on the arrow go first, or two of them would move it at once.
    tweens.KillAll(&gameObject());
    tweens.PathMove(&gameObject(), std::span<const ry::Vec2>(path_.data(), n), kFlightTime, true)
        .SetEase(ry::Ease::Linear);
    striking_ = true;
    strikeEnds_ = ry::Time::GameTime() + kStrikeWait;
}

// Clearing the target sends the arrow back to hovering. sinceLook_ stood still during the strike,
// so a full kRetargetPeriod passes before the next search.
void YonduArrowController::EndStrike() {
    striking_ = false;
    target_ = nullptr;
    ry::Tweens::Of(scene()).KillAll(&gameObject());
    if (ry::RigidBody* body = OwnBody()) gameObject().SetRotation(body->rotation());
}

void YonduArrowController::Hover() {
    // As a trigger the hovering arrow passes through things instead of knocking them about.
    if (mainCollider) mainCollider->SetTrigger(true);
    ry::RigidBody* body = OwnBody();
    if (body) {
        // The position is set by hand below, so leftover speed from physics must not add to it.
        body->SetVelocity({0, 0});
        body->SetAngularVelocity(0);
    }
    ry::GameObject* human = owner.Get();
    // Only the sign counts. A mirrored owner with an unmirrored arrow gives a goal of 180 degrees;
    // when both are mirrored the signs cancel and the goal is 0.
    const float facing = (human ? human->localScale().x : 1.0f) * gameObject().localScale().x;
    const float goal = facing > 0 ? 0.0f : 180.0f;
    gameObject().SetRotation(ry::LerpAngle(gameObject().rotation(), goal, kHoverTurn));
    gameObject().SetPosition(ry::Lerp(gameObject().position(), idlePoint_, kHoverMove));
}

// True for any part of the owner and for humans of his team. Team None is no team: two humans
// without one are not allies. Things that belong to no human are never on the owner's side, and
// with no owner nothing is.
bool YonduArrowController::IsOwnSide(ry::GameObject& hit) const {
    ry::GameObject* human = owner.Get();
    if (!human) return false;
    IArmedHuman* hitHuman = IArmedHuman::OwnerOf(hit);
    if (!hitHuman) return false;
    if (&hitHuman->HumanObject() == human) return true;
    const TeamLivingType team = human->GetComponent<ILiveObject>()->GetTeamType();
    return team != TeamLivingType::None && hitHuman->Living().GetTeamType() == team;
}

void YonduArrowController::OnTriggerEnter(ry::Collider& other) {
    // Only the head in a strike hurts; the hovering arrow's own trigger passes by.
    if (!striking_ || !isAutoAttack || fixedJointPin || !other.attachedRigidbody()) return;
    if (IsOwnSide(other.gameObject())) return;
    // Blood and sparks appear at the arrow's head, or at the arrow's own position if the template
    // has no head collider.
    const ry::Vec2 at = headCollider ? headCollider->gameObject().position() : gameObject().position();
    if (auto* target = On<IDamage>(other)) target->TakeDamage(kHeadDamage, at, SourceTakeDamage::Bullet);
    if (auto* flesh = On<IEffectHuman>(other)) flesh->BleedingEffect(at, kBleedRadius, kBleedHardness);
    if (auto* item = On<IGeneralObject>(other)) BulletImpact::Of(item->GetMaterialObject()).Show(at);
}

void YonduArrowController::ReadFields(ry::FieldReader& f, YonduArrowController& c) {
    BaseObjectController::ReadFields(f, c);
}

}  // namespace game
