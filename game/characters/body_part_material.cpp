/*
 * Carries hits, cuts, bumps and fire from a single body part to its human and its neighbours, with
 * the numbers read from the material's table row. Whether bumps count is decided on the root part:
 * its SettleRoutine keeps landed_ for the whole human, and a grab on another part is written to
 * the root's fingerHolds_. Fire runs from StartBurn through the material's own Ignite to a delayed
 * pass over the parts still hinged on, which then start burning in the same way.
 */
#include "game/characters/body_part_material.hpp"

#include <cmath>
#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/collision.hpp"
#include "engine/physics/joints.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/tween/tween_system.hpp"
#include "game/characters/body_material_strokes.hpp"
#include "game/characters/body_materials.hpp"
#include "game/characters/human_controller.hpp"
#include "game/core/audio_mgr.hpp"
#include "game/shell/game_mgr.hpp"

namespace game {

namespace {

bool IsFinitePoint(ry::Vec2 p) { return std::isfinite(p.x) && std::isfinite(p.y); }

constexpr float kFireOutSeconds = 0.5f;

// `part` hangs on `other` by its own, unbroken hinge.
bool HangsOn(const BaseBodyPartController& part, const BaseBodyPartController& other) {
    ry::HingeJoint* hinge = part.Hinge();
    if (!hinge || hinge->broken() || hinge->IsBeingDestroyed()) return false;
    ry::RigidBody* body = hinge->connectedBody();
    // A hinge with no connected body joins the part to no other part, so it does not count as
    // hanging on one.
    return body && &body->gameObject() == &other.gameObject();
}

}  // namespace

void BodyPartMaterial::Awake() {
    BaseBodyPartController::Awake();
    characterType = material_;
    goFireEffect = gameObject().FindChild("fireParticle");
    if (goFireEffect) goFireEffect->SetActive(false);
}

void BodyPartMaterial::OnEnable() {
    BaseBodyPartController::OnEnable();
    // Enabling starts over: the human counts as neither landed nor held until SettleRoutine and
    // the grab calls say otherwise.
    landed_ = false;
    fingerHolds_ = false;
    StartRoutine(SettleRoutine());
}

const BodyMaterialFamily& BodyPartMaterial::Family() const { return BodyMaterialOf(material_); }

// --- hits --------------------------------------------------------------------------

void BodyPartMaterial::TakeDamage(float _damage, ry::Vec2 _posTrigger, SourceTakeDamage sourceTakeDamage) {
    // Taking NaN or infinity off the health would spoil every later sum and comparison made with
    // it.
    if (!std::isfinite(_damage)) return;
    BaseBodyPartController::TakeDamage(_damage, _posTrigger, sourceTakeDamage);
    // Armour still standing took the whole hit.
    if (!humanController || HasLiveArmour()) return;
    humanController->SetHealth(humanController->Health() - _damage);
    // Asked whatever health is left: once past the armour, even a light hit on such a part is
    // deadly.
    if (HitKills()) humanController->Dead();
}

void BodyPartMaterial::OnCollisionEnter(const ry::Collision& collision) {
    BaseBodyPartController::OnCollisionEnter(collision);
    if (!HumanHasLanded()) return;
    const BodyMaterialFamily& family = Family();
    const float impulse = collision.TotalImpulse().Length();
    const ContactVerdict verdict = JudgeContact(family, impulse);
    // Both are tested because the two thresholds are independent: a row whose death line lies
    // below its damage line can give a killing blow with no damage.
    if (verdict.damage <= 0 && !verdict.kills) return;
    // Without a contact, or with a broken one, the part's own position stands in, so that the
    // damage and the bruise still have a place to land.
    ry::Vec2 point = collision.contactCount > 0 ? collision.contacts[0].point : gameObject().position();
    if (!IsFinitePoint(point)) point = gameObject().position();
    if (family.logsContactDamage) ry::LogInfo(gameObject().name() + " bumped with impulse " + std::to_string(impulse));
    if (verdict.damage > 0) {
        TakeDamage(verdict.damage, point, SourceTakeDamage::Trigger);
        PlaySound(HitSound());
    }
    if (verdict.bruise) ApplyEffectToTexture(point, verdict.bruise->colour, verdict.bruise->radius, verdict.bruise->hardness);
    // Unlike the health loss in TakeDamage, this does not ask about armour: a blow past the death
    // line kills through it.
    if (verdict.kills) KillHuman();
}

BodyPartMaterial* BodyPartMaterial::RootPart() const {
    return humanController ? humanController->gameObject().GetComponent<BodyPartMaterial>() : nullptr;
}

// With no human, or no root part to keep the state, nobody tracks the landing, so bumps count at
// once.
bool BodyPartMaterial::HumanHasLanded() const {
    const BodyPartMaterial* root = RootPart();
    return !root || root->landed_;
}

void BodyPartMaterial::HoldObject() {
    BaseBodyPartController::HoldObject();
    // Only the root runs the settling loop, so a finger on a hand must be recorded there and not
    // on the hand.
    if (BodyPartMaterial* root = RootPart()) root->fingerHolds_ = true;
}

void BodyPartMaterial::DropObject() {
    BaseBodyPartController::DropObject();
    if (BodyPartMaterial* root = RootPart()) root->fingerHolds_ = false;
}

ry::Routine BodyPartMaterial::SettleRoutine() {
    // The root keeps the state for the whole human (the human registers its
    // parts after they woke).
    co_await ry::NextFrame();
    if (RootPart() != this) co_return;
    // Held by a finger, or grabbed whole by the sandbox (every body kinematic).
    auto carried = [this] {
        return fingerHolds_ || (mRigidbody2D && mRigidbody2D->bodyType() == ry::BodyType::Kinematic);
    };
    for (;;) {
        // Standing (or dead) and free, without a break, for kSettleSeconds.
        double since = -1;
        // Any frame spent fallen or carried resets the clock. Standing from 10.0 s, tipped over at
        // 10.3 and up again at 10.4, the human lands at about 10.9, not 10.5.
        co_await ry::WaitUntil([this, &since, carried] {
            const bool standing = !humanController || humanController->IsDied() || humanController->IsOnGround();
            if (!standing || carried()) {
                since = -1;
                return false;
            }
            if (since < 0) since = ry::Time::GameTime();
            return ry::Time::GameTime() - since >= kSettleSeconds;
        });
        landed_ = true;
        // Once landed, falling over changes nothing; only being carried again takes the state back
        // and restarts the wait.
        co_await ry::WaitUntil(carried);
        landed_ = false;
    }
}

void BodyPartMaterial::SawTrigger(ry::Vec2 posTrigger, ry::Object*) {
    if (!IsFinitePoint(posTrigger)) return;
    const BodyMaterialFamily& family = Family();
    // SetHealth is called directly instead of TakeDamage, so this line does not take the loss off
    // the human's health as well.
    if (!CutArmour(family.sawArmourLoss)) SetHealth(currentHealth - family.sawHealthLoss);
    const WoundStroke cut = SawStroke(family);
    ApplyEffectToTexture(posTrigger, cut.colour, cut.radius, cut.hardness);
}

void BodyPartMaterial::BleedingEffect(ry::Vec2 _posTrigger, int radiusEffect, float hardness) {
    if (!IsFinitePoint(_posTrigger) || !std::isfinite(hardness)) return;
    const WoundStroke wound = BleedStroke(Family(), radiusEffect, hardness);
    ApplyEffectToTexture(_posTrigger, wound.colour, wound.radius, wound.hardness);
}

void BodyPartMaterial::OnJointBreak(ry::Joint& joint) {
    if (&joint == Hinge()) PlaySound(SoundID::LimbTear);
    BaseBodyPartController::OnJointBreak(joint);
}

// --- fire --------------------------------------------------------------------------

void BodyPartMaterial::StartBurn(BaseBodyPartController* source) {
    if (isBurning || Family().burning == BurnStyle::None) return;
    // Set before anything else happens, so that a neighbour passing the fire back is turned away
    // by the check above. In a chain A-B-C lit at A, B catches after about 0.2 s and C after about
    // 0.4 s.
    isBurning = true;
    Ignite();
    PlaySound(SoundID::BurnSizzle);
    SetHealth(currentHealth - kBurnCatchDamage);
    UnFreeze();
    SpreadLater(kBurnSpreadDelay, source,
                [](BaseBodyPartController& n, BaseBodyPartController& from) { n.StartBurn(&from); });
}

void BodyPartMaterial::ShowFire() {
    if (!goFireEffect) return;
    // A shrink begun by PutOutFire may still be running; left alive, it would scale the new fire
    // down and hide it. The scale is then restored because that shrink may have left it anywhere
    // down to zero.
    ry::Tweens::Of(scene()).KillAll(goFireEffect.Get());
    goFireEffect->SetLocalScale({1, 1});
    goFireEffect->SetActive(true);
}

void BodyPartMaterial::PutOutFire() {
    ry::GameObject* fire = goFireEffect.Get();
    if (!fire || !fire->activeSelf()) return;
    ry::Tweens::Of(scene())
        .Scale(fire, {0, 0}, kFireOutSeconds)
        .SetEase(ry::Ease::Linear)
        .OnComplete([fire = ry::Ref<ry::GameObject>(fire)] {
            if (fire) fire->SetActive(false);
        });
}

// --- neighbours --------------------------------------------------------------------

bool BodyPartMaterial::StillJoinedTo(const BaseBodyPartController& other) const {
    if (other.IsBeingDestroyed() || other.gameObject().IsBeingDestroyed()) return false;
    // Only one of two joined parts needs to own the hinge, so both directions are tried.
    return HangsOn(*this, other) || HangsOn(other, *this);
}

void BodyPartMaterial::SpreadLater(float delay, BaseBodyPartController* source, PassOn pass) {
    StartRoutine(SpreadRoutine(delay, ry::Ref<BaseBodyPartController>(source), pass));
}

ry::Routine BodyPartMaterial::SpreadRoutine(float delay, ry::Ref<BaseBodyPartController> source, PassOn pass) {
    co_await ry::WaitSeconds(delay);
    // A source gone meanwhile is no neighbour either.
    const BaseBodyPartController* from = source.Get();
    // A copy: passing the effect on may tear a limb and change the list.
    const std::vector<ry::Ref<BaseBodyPartController>> neighbours = PartsConnected();
    for (const ry::Ref<BaseBodyPartController>& n : neighbours) {
        BaseBodyPartController* part = n.Get();
        // The joint is tested after the delay, not when the fire or frost began, so a limb torn
        // off in between is spared. With no source, `from` is null and excludes nobody.
        if (!part || part == from || !StillJoinedTo(*part)) continue;
        pass(*part, *this);
    }
}

// --- helpers -----------------------------------------------------------------------

void BodyPartMaterial::PlaySound(SoundID sound) const {
    if (GameMgr::instance && GameMgr::instance->audioMgr) GameMgr::instance->audioMgr->PlaySound(sound);
}

void BodyPartMaterial::KillHuman() {
    if (humanController) humanController->Dead();
}

}  // namespace game
