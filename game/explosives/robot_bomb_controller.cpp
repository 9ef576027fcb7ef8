/*
 * Drives a walking bomb that turns towards the nearest living thing and explodes on touching it.
 * Active sets a constant sideways force and starts a repeating Hunt, which updates trTarget, the
 * force and the facing together. Deactive undoes all of that, and active_ tells collisions, Flip
 * and OnEnable which state holds. Damage works separately from walking: it drains currentHealth
 * and sets the robot off at zero, active or not.
 */
#include "game/explosives/robot_bomb_controller.hpp"

#include <charconv>
#include <cmath>
#include <string>

#include "engine/audio/audio_source.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/collision.hpp"
#include "engine/physics/constant_force.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/render/animator.hpp"
#include "engine/resources/component_registry.hpp"
#include "engine/tween/tween_system.hpp"
#include "game/core/enums/enum_traits.hpp"
#include "game/explosives/hunted_target.hpp"
#include "game/objects/item_stand_ins.hpp"

namespace game {

namespace {

// The text has to be used up completely, so "12x" fails although out already holds 12; a caller
// must not rely on out after a false result.
bool ParseNumber(const std::string& text, float& out) {
    const char* end = text.data() + text.size();
    auto [at, error] = std::from_chars(text.data(), end, out);
    return error == std::errc() && at == end && std::isfinite(out);
}

// Zero counts as negative, so the result is never 0 and an active robot always gets a direction.
float SignOf(float x) { return x > 0 ? 1.0f : -1.0f; }

}  // namespace

void RobotBombController::Awake() {
    BaseExplosiveObject::Awake();
    constanceForceMove = gameObject().GetComponent<ry::ConstantForce>();
    mAnimator = gameObject().GetComponent<ry::Animator>();
    ReadRobotTuning();
    // Taken after the data row is read, so that OnEnable restores the health from the data and not
    // the field's default.
    fullHealth_ = currentHealth;
    PlayBody("Idle");
    Walk(0);
}

void RobotBombController::OnEnable() {
    BaseExplosiveObject::OnEnable();
    currentHealth = fullHealth_;
    // Only a robot disabled while walking needs its animation, sound and force put back.
    if (!active_) return;
    Deactive();
}

// para4 is the walking force and para5 the health.
void RobotBombController::ReadRobotTuning() {
    const auto row = ReadDataRow();
    if (!row) return;
    struct Column {
        const char* name;
        const std::string& text;
        float& value;
    };
    // The value members are references, so parsing writes straight into forceMove and
    // currentHealth.
    const Column columns[] = {{"para4 (walking force)", row->para4, forceMove}, {"para5 (health)", row->para5, currentHealth}};
    for (const Column& c : columns) {
        if (ParseNumber(c.text, c.value)) continue;
        // Also wipes what a half-read number may have left behind.
        c.value = 0.0f;
        ry::LogError("dataItems, row " + std::string(EnumToString(objectID)) + ", " + c.name + ": \"" + c.text +
                     "\" is not a number; the robot uses 0");
    }
}

void RobotBombController::OnDisable() {
    StopHunting();
    BaseExplosiveObject::OnDisable();
}

float RobotBombController::WalkingForce() const { return constanceForceMove ? constanceForceMove->force.x : 0.0f; }

void RobotBombController::Walk(float direction) {
    if (constanceForceMove) constanceForceMove->force = {direction * forceMove, 0};
}

void RobotBombController::PlayBody(const char* state) {
    // A missing animator or state is skipped, so a template may leave either out.
    if (mAnimator && mAnimator->HasState(state)) mAnimator->Play(state);
}

void RobotBombController::PlayLed(const char* state) {
    if (ledAnimator && ledAnimator->HasState(state)) ledAnimator->Play(state);
}

void RobotBombController::Active() {
    BaseExplosiveObject::Active();
    active_ = true;
    dictStatusActions[ActionObjectType::Active] = true;
    PlayLed("Active");
    PlayBody("Walk");
    if (soundWalk && !soundWalk->IsPlaying()) soundWalk->Play();
    // Until the first Hunt, huntSeconds from now, it walks the way it faces.
    Walk(SignOf(gameObject().localScale().x));
    // Pressing Active again must not leave the earlier loop running beside the new one.
    StopHunting();
    corouAttack = ry::Tweens::Of(scene()).DelayedCall(huntSeconds, [this] { Hunt(); }, this).SetLoops(-1);
}

void RobotBombController::Deactive() {
    BaseExplosiveObject::Deactive();
    active_ = false;
    dictStatusActions[ActionObjectType::Active] = false;
    PlayLed("Default");
    PlayBody("Idle");
    if (soundWalk) soundWalk->Stop();
    if (ledAnimator && ledAnimator->gameObject().childCount() > 0)
        ledAnimator->gameObject().child(0)->SetActive(false);
    StopHunting();
    Walk(0);
}

void RobotBombController::StopHunting() {
    corouAttack.Kill();
    corouAttack = {};
}

void RobotBombController::Hunt() {
    const auto& find = ItemStandIns::Get().findNearestLiveObject;
    trTarget = find ? find(gameObject(), huntRadius) : nullptr;
    ry::GameObject* target = trTarget.Get();
    // With nothing in reach the force and facing stay, so it walks on in its last direction.
    if (!target) return;
    const float side = target->position().x > gameObject().position().x ? 1.0f : -1.0f;
    Walk(side);
    ry::Vec2 scale = gameObject().localScale();
    // Keeps the size and sets only the direction: x = -2 with the target on the right becomes 2. A
    // target at exactly the same x counts as left.
    scale.x = side * std::fabs(scale.x);
    gameObject().SetLocalScale(scale);
}

void RobotBombController::Clear() {
    BaseExplosiveObject::Clear();
    Deactive();
}

void RobotBombController::Flip() {
    BaseExplosiveObject::Flip();
    // The force has to follow the new facing, or the robot would walk backwards until a Hunt finds
    // a target.
    if (active_) Walk(SignOf(gameObject().localScale().x));
}

bool RobotBombController::IsTarget(const ry::GameObject* touched) const { return IsHuntedTouch(touched, trTarget.Get()); }

void RobotBombController::OnCollisionEnter(const ry::Collision& collision) {
    if (active_ && IsTarget(collision.otherGameObject)) Explosion();
}

void RobotBombController::TakeDamage(float _damage, ry::Vec2, SourceTakeDamage sourceTakeDamage) {
    // Damage arriving after the explosion must neither drain health nor set it off again.
    if (HasExploded()) return;
    currentHealth -= _damage;
    // With 100 health, a hit of 60 leaves 40 and it walks on; a further 50 gives -10 and it goes
    // off. Exactly 0 is enough.
    if (currentHealth > 0) return;
    // Worn out by a blast it goes off a moment later: a blast that set off its
    // neighbour inside itself would be caught again by that neighbour's blast.
    if (sourceTakeDamage == SourceTakeDamage::Explosion)
        ChainExplosion(kChainDelay);
    else
        Explosion();
}

void RobotBombController::SetHealth(float health) {
    currentHealth = health;
    if (currentHealth <= 0) Explosion();
}

void RobotBombController::ReadFields(ry::FieldReader& f, RobotBombController& c) {
    BaseObjectController::ReadFields(f, c);
    f.Ref("ledAnimator", c.ledAnimator);
    f.Ref("soundWalk", c.soundWalk);
    c.huntRadius = f.Float("huntRadius", c.huntRadius);
    c.huntSeconds = f.Float("huntSeconds", c.huntSeconds);
    // The negated test rejects NaN as well as 0 and below, since this is the interval of the
    // hunting loop.
    if (!(c.huntSeconds > 0)) {
        f.Error("huntSeconds", "must be above 0");
        c.huntSeconds = 0.5f;
    }
}

}  // namespace game
