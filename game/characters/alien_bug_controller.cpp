/*
 * Drives a creature through contacts, a repeating timer and a balancing routine. Awake reads
 * tuning and finds the template's parts, and the first collision turns hunting on. From then on a
 * timer calls HuntTick, which asks DecideHuntStep whether to turn or leap; a leap arms
 * isAttacking, and the next collision uses that flag to bite a body part or drops it when a leg
 * lands. Leg contacts are counted in totalLegTrigger, and with none the hunt tick does nothing.
 * Wounds, bullets and blasts all end in Dead, which sets isDied; after that the switches for
 * hunting and walking still record their status but move nothing.
 */
#include "game/characters/alien_bug_controller.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/collision.hpp"
#include "engine/physics/constant_force.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/render/animator.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/resources/component_registry.hpp"
#include "engine/tween/tween_system.hpp"
#include "game/characters/alien_hunt.hpp"
#include "game/characters/base_body_part_controller.hpp"
#include "game/characters/wound_painter.hpp"
#include "game/core/config/layermask_config.hpp"
#include "game/core/prefabs_mgr.hpp"
#include "game/data/csv_values.hpp"
#include "game/objects/item_stand_ins.hpp"
#include "game/shell/game_mgr.hpp"

namespace game {

namespace {

// What the bug's leap does to the body part it lands on: a wound of 2 or 3
// pixels at this hardness, and the bug's damage as a blade's.
constexpr int kBiteRadiusMin = 2, kBiteRadiusMax = 3;
constexpr float kBiteHardness = 0.6f;
// The wound's alpha grows with its hardness between these.
constexpr float kBloodAlphaSoft = 50, kBloodAlphaHard = 230;
// Each upright nudge takes a share of the tilt drawn from this range, so a
// tipped bug rights itself in a few tenths of a second without snapping.
constexpr float kUprightShareMin = 0.05f, kUprightShareMax = 0.12f;
// A row without usable numbers still gives a bug that hunts.
constexpr float kFallbackRadiusAttack = 2.5f;
constexpr float kFallbackImpact = 0.0f;

std::string Describe(const ry::GameObject& go) { return "alien bug \"" + go.name() + "\""; }

bool FinitePoint(ry::Vec2 p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// An empty cell is reported without being parsed, and zero is accepted. The test is written as
// !(value >= 0) rather than value < 0 so that NaN, which fails every comparison, is rejected too.
// Any problem is logged with the column and the fallback that replaces it.
float ReadPara(const std::string& cell, const char* column, float fallback, const ry::GameObject& go) {
    float value = fallback;
    CsvProblem problem = cell.empty() ? CsvProblem("the cell is empty") : CsvReadValue(cell, value);
    if (!problem && !(value >= 0)) problem = "\"" + cell + "\" is negative";
    if (!problem) return value;
    ry::LogError("dataItems, row AlienBug, column " + std::string(column) + ": " + *problem + "; " + Describe(go) +
                 " uses " + std::to_string(fallback));
    return fallback;
}

}  // namespace

AlienBugController::AlienBugController() = default;
AlienBugController::~AlienBugController() = default;

// A template without defForceMove keeps the header's {60, 0}. A force with an infinite or NaN part
// is reported and the earlier value stays, so the physics body is never handed such a force from
// here.
void AlienBugController::ReadFields(ry::FieldReader& f, AlienBugController& c) {
    BaseObjectController::ReadFields(f, c);
    if (!f.Has("defForceMove")) return;
    const ry::Vec2 force = f.Vector("defForceMove", c.defForceMove);
    if (FinitePoint(force))
        c.defForceMove = force;
    else
        f.Error("defForceMove", "must be a finite [x, y] force");
}

// --- creation -------------------------------------------------------------------------

void AlienBugController::Awake() {
    BaseObjectController::Awake();
    // The bug's own menu: nothing is on at first, and it has no flip or clean
    // state to show.
    using A = ActionObjectType;
    // Cleared after the base's Awake, so that only the entries listed below remain from this
    // point.
    dictStatusActions.clear();
    for (A a : {A::Active, A::AutoAttack, A::Freeze, A::SetTeam, A::Record, A::CameraFollow, A::Walk, A::Sit, A::Crawl,
                A::Resize, A::ChangeGravity})
        dictStatusActions[a] = false;
    ReadTuning();
    FindParts();
    // Needs FindParts first: before it the force and animator references are empty and StopMove
    // would do nothing.
    StopMove();
    currentRadiusAutoAttack = kStartHuntRadius;
    // Gives the walking force the sign of the scale the bug was placed with; a bug placed mirrored
    // would otherwise walk backwards until its first flip.
    FollowFacing();
}

// The fallbacks go in first, so a missing row still leaves a leap distance of 2.5 and an impact of
// 0.
void AlienBugController::ReadTuning() {
    radiusAttack = kFallbackRadiusAttack;
    forceImpactTarget = kFallbackImpact;
    const auto row = ReadDataRow();
    if (!row) return;  // already reported
    radiusAttack = ReadPara(row->para1, "para1 (leap distance)", kFallbackRadiusAttack, gameObject());
    forceImpactTarget = ReadPara(row->para2, "para2 (impact force)", kFallbackImpact, gameObject());
}

// A missing part is logged and then tolerated: the other methods test each reference before using
// it. Legs are appended to trLegs, so a second call would list every leg twice.
void AlienBugController::FindParts() {
    ry::GameObject& self = gameObject();
    headCollider = self.FindRecursive("headCollider");
    constantForceMove = self.GetComponent<ry::ConstantForce>();
    mAnimator = self.GetComponent<ry::Animator>();
    goRangeAttack = self.FindRecursive("goRangeAttack");
    for (const char* side : {"front", "back"}) {
        ry::GameObject* group = self.FindChild(side);
        if (!group) {
            ry::LogError(Describe(self) + ": the template has no \"" + std::string(side) + "\" legs");
            continue;
        }
        for (int i = 0; i < group->childCount(); ++i) trLegs.emplace_back(group->child(i));
    }
    if (!constantForceMove) ry::LogError(Describe(self) + ": the template has no ConstantForce; it cannot walk");
    if (!mAnimator) ry::LogError(Describe(self) + ": the template has no Animator; it does not move its legs");
    if (!headCollider) ry::LogError(Describe(self) + ": the template has no \"headCollider\"");
    // Wounds are painted into a private copy of the art, so two bugs never
    // share their scars.
    ry::GameObject* main = self.FindChild("mainSprite");
    if (auto* renderer = main ? main->GetComponent<ry::SpriteRenderer>() : nullptr) {
        mSprite = renderer;
        // Taken before SetSprite below replaces the renderer's art with the private copy.
        spriteOrigin = renderer->sprite();
        textureSprite = std::make_unique<BodyTexture>(renderer->sprite());
        renderer->SetSprite(textureSprite->sprite());
    } else {
        ry::LogError(Describe(self) + ": the template has no \"mainSprite\" sprite; its wounds do not show");
    }
    ShowRangeRing(false);
}

void AlienBugController::OnEnable() {
    // Leg contacts are counted afresh: the ones before were ended with the
    // colliders when the bug was switched off.
    totalLegTrigger = 0;
    if (!isDied) corouAutoBalance = StartRoutine(AutoBalance());
    SubscribeHideRange();
}

// The release waits for a zero-delay call instead of running inside the switch-off. It uses the
// real clock, so a time scale of 0 does not hold it back, and the IsActive test keeps a second
// disable from queuing another.
void AlienBugController::OnDisable() {
    UnsubscribeHideRange();
    // The hierarchy is being switched off: the splats leave right after, and
    // with the bug if it is being destroyed.
    if (bloodEffects.count() > 0 && !releaseSplats_.IsActive())
        releaseSplats_ = ry::Tweens::Of(scene())
                             .DelayedCall(0, [this] { bloodEffects.Release(); }, this)
                             .SetClock(ry::TweenClock::Real);
}

// Both delayed calls capture this, so they are killed before the object goes away.
void AlienBugController::OnDestroy() {
    tweenAutoAttack.Kill();
    releaseSplats_.Kill();
    UnsubscribeHideRange();
    BaseObjectController::OnDestroy();
}

// Does nothing when already subscribed, so the callback is added once. If the game manager or its
// events do not exist yet, the flag stays false and the next OnEnable tries again.
void AlienBugController::SubscribeHideRange() {
    if (subscribedHideRange_ || !GameMgr::instance || !GameMgr::instance->gameEvents) return;
    hideRangeToken_ = GameMgr::instance->gameEvents->onHideRangeAttack.Add([this] { ShowRangeRing(false); });
    subscribedHideRange_ = true;
}

void AlienBugController::UnsubscribeHideRange() {
    if (subscribedHideRange_ && GameMgr::instance && GameMgr::instance->gameEvents)
        GameMgr::instance->gameEvents->onHideRangeAttack.Remove(hideRangeToken_);
    // Cleared even when the manager is already gone, since there is then no event left to remove
    // the callback from.
    subscribedHideRange_ = false;
}

// --- staying upright ------------------------------------------------------------------

ry::Routine AlienBugController::AutoBalance() {
    while (!isDied) {
        if (ry::RigidBody* body = mRigidbody2D.Get()) {
            // Spin is removed before the turn, so leftover rotation does not carry the body away
            // from the new angle. With a share of 0.1 a tilt of 90 degrees becomes 81, then 72.9,
            // and about 31 after ten nudges, or 0.6 seconds.
            body->SetAngularVelocity(0);
            const float share = ry::Random::Range(kUprightShareMin, kUprightShareMax);
            body->SetRotation(ry::LerpAngle(body->rotation(), 0.0f, share));
        }
        co_await ry::WaitSeconds(kUprightInterval);
    }
}

// --- walking, facing, pinning -------------------------------------------------------

void AlienBugController::PlayState(const char* state) {
    // A state the animator lacks is skipped, leaving the current animation running.
    if (ry::Animator* a = mAnimator.Get(); a && a->HasState(state)) a->Play(state);
}

// Copies defForceMove into the ConstantForce, where it keeps pushing until StopMove. A later
// change to defForceMove has no effect until this runs again.
void AlienBugController::StartMove() {
    if (ry::ConstantForce* f = constantForceMove.Get()) {
        f->force = defForceMove;
        f->relativeForce = {0, 0};
        f->torque = 0;
    }
    PlayState("Move");
}

void AlienBugController::StopMove() {
    if (ry::ConstantForce* f = constantForceMove.Get()) {
        f->force = {0, 0};
        f->relativeForce = {0, 0};
        f->torque = 0;
    }
    PlayState("Idle");
}

// The status is recorded before the death check, so a dead bug's menu still follows the switch
// while its body stays still.
void AlienBugController::RunAnimWalk(bool isActive) {
    dictStatusActions[ActionObjectType::Walk] = isActive;
    if (isDied) return;
    if (isActive)
        StartMove();
    else
        StopMove();
}

// The walking force pushes the way the bug faces.
void AlienBugController::FollowFacing() {
    // Taking the magnitude first makes repeated calls harmless: 60 or -60 becomes -60 for a
    // mirrored bug and 60 otherwise. The y part is left as it is.
    const float magnitude = std::fabs(defForceMove.x);
    defForceMove.x = gameObject().localScale().x < 0 ? -magnitude : magnitude;
}

// The base flips first because FollowFacing reads the sign of the new scale. A walking bug then
// needs StartMove again, as the ConstantForce still holds the old direction.
void AlienBugController::Flip() {
    BaseObjectController::Flip();
    FollowFacing();
    if (dictStatusActions[ActionObjectType::Walk] && !isDied) StartMove();
}

void AlienBugController::Pin(bool isPin) {
    BaseObjectController::Pin(isPin);
    if (ry::Animator* a = mAnimator.Get()) a->SetSpeed(isPin ? 0.0f : 1.0f);
}

// RunAnimWalk(false) matters for a dead bug, where AutoAttack returns before it clears the Walk
// status. FollowFacing comes after the base's Clear so that it sees the restored scale, and the
// speed of 1 undoes the stop made by Pin.
void AlienBugController::Clear() {
    AutoAttack(false);
    RunAnimWalk(false);
    BaseObjectController::Clear();
    FollowFacing();
    if (ry::Animator* a = mAnimator.Get()) a->SetSpeed(1);
}

// --- hunting ----------------------------------------------------------------------------

void AlienBugController::ShowRangeRing(bool shown) {
    if (ry::GameObject* ring = goRangeAttack.Get()) ring->SetActive(shown);
}

// A negative or non-finite radius is ignored and the old one stays. The radius is stored even
// without a ring, since the search for prey uses it; the ring's scale is the radius itself.
void AlienBugController::ChangeRangeAttack(float radius) {
    if (!std::isfinite(radius) || radius < 0) return;
    currentRadiusAutoAttack = radius;
    ry::GameObject* ring = goRangeAttack.Get();
    if (!ring) return;
    ring->SetLocalScale({radius, radius});
    if (auto* a = ring->GetComponent<ry::Animator>(); a && ring->activeInHierarchy() && a->HasState("Show"))
        a->Play("Show");
}

// A dead bug hunts no more, whatever its status says: no ring for it.
void AlienBugController::CheckAutoAttack() {
    ShowRangeRing(dictStatusActions[ActionObjectType::AutoAttack] && !isDied);
}

// Searches within the hunting radius (3 at the start), which is separate from radiusAttack, the
// leap distance. With no search function installed there is no prey.
ry::GameObject* AlienBugController::FindNearestHuman() const {
    auto& find = ItemStandIns::Get().findNearestHuman;
    return find ? find(gameObject(), currentRadiusAutoAttack) : nullptr;
}

void AlienBugController::AutoAttack(bool isActive) {
    dictStatusActions[ActionObjectType::AutoAttack] = isActive;
    if (isDied) return;
    if (!isActive) {
        StopMove();
        dictStatusActions[ActionObjectType::Walk] = false;
        tweenAutoAttack.Kill();
        ShowRangeRing(false);
        return;
    }
    // The ring must be active before ChangeRangeAttack, which plays "Show" only on a ring that is
    // active in the hierarchy.
    ShowRangeRing(true);
    ChangeRangeAttack(currentRadiusAutoAttack);
    RunAnimWalk(true);
    target_ = FindNearestHuman();
    // Switching on a hunt that is already running replaces its timer; without this two timers
    // would tick side by side. The first tick comes half a second after the switch.
    tweenAutoAttack.Kill();
    // Real time, so slow motion does not slow the hunt; the tick itself sits
    // out a pause.
    tweenAutoAttack = ry::Tweens::Of(scene())
                          .DelayedCall(kHuntInterval, [this] { HuntTick(); }, this)
                          .SetEase(ry::Ease::Linear)
                          .SetLoops(-1)
                          .SetClock(ry::TweenClock::Real);
}

void AlienBugController::HuntTick() {
    // A paused game stands still for the hunt too: no turn, and no leap
    // waiting to be flung the moment the game goes on.
    if (ry::Time::TimeScale() == 0 || isDied) return;
    // With no leg touching anything the bug neither turns nor leaps, so it cannot leap again in
    // mid-air. This is also why legsOnGround is passed as a plain true below.
    if (totalLegTrigger <= 0) return;
    // When the search finds nobody the earlier target is kept, so prey that leaves the hunting
    // radius is still followed while it exists.
    if (ry::GameObject* found = FindNearestHuman()) target_ = found;
    ry::GameObject* prey = target_.Get();
    // An object already on its way out may still be reachable through the reference, so it is
    // treated as no prey.
    if (prey && prey->IsBeingDestroyed()) prey = nullptr;
    ry::RigidBody* body = mRigidbody2D.Get();
    const HuntStep step = DecideHuntStep({.legsOnGround = true,
                                          .position = body ? body->position() : gameObject().position(),
                                          .facing = gameObject().localScale().x < 0 ? -1.0f : 1.0f,
                                          .target = prey ? std::optional(prey->position()) : std::nullopt,
                                          .radiusAttack = radiusAttack});
    // The turn comes before the leap and, through Flip, also redirects the walking force.
    if (step.flip) Flip();
    if (step.leap && body) {
        // Arms the bite. The flag stays up until the bug hits a body part, lands on a leg or dies.
        isAttacking = true;
        body->SetVelocity(step.leapVelocity);
    }
}

// --- contacts -------------------------------------------------------------------------

bool AlienBugController::IsLeg(const ry::Collider* collider) const {
    // Climbs from the collider towards the bug, so a collider nested deeper inside a leg counts as
    // that leg. The climb stops at the bug itself, and colliders on the body or head give false.
    if (!collider) return false;
    for (const ry::GameObject* at = &collider->gameObject(); at && at != &gameObject(); at = at->parent())
        for (const auto& leg : trLegs)
            if (leg.Get() == at) return true;
    return false;
}

void AlienBugController::OnCollisionEnter(const ry::Collision& collision) {
    // The bite is settled before the leg check below, which clears isAttacking; in the other order
    // a leap landing legs first on a body part would do no harm. Clearing the flag here limits
    // each leap to one bite.
    if (isAttacking && collision.otherGameObject) {
        if (auto* part = collision.otherGameObject->GetComponent<BaseBodyPartController>()) {
            isAttacking = false;
            const ry::Vec2 point =
                collision.contactCount > 0 ? collision.contacts[0].point : collision.otherGameObject->position();
            // The integer range leaves out its upper end, so adding 1 gives a radius of 2 or 3.
            part->BleedingEffect(point, ry::Random::Range(kBiteRadiusMin, kBiteRadiusMax + 1), kBiteHardness);
            part->TakeDamage(damage, point, SourceTakeDamage::Trigger);
        }
    }
    if (IsLeg(collision.collider)) {
        ++totalLegTrigger;
        isAttacking = false;
    }
    // Only the first contact starts the hunt, so a hunt switched off later is not restarted by the
    // next bump.
    if (!isFirstTrigger) {
        isFirstTrigger = true;
        AutoAttack(true);
    }
}

void AlienBugController::OnCollisionExit(const ry::Collision& collision) {
    // Contacts that began before a count was reset may still end: never below none.
    if (IsLeg(collision.collider)) totalLegTrigger = std::max(0, totalLegTrigger - 1);
}

// --- wounds and death ---------------------------------------------------------------

void AlienBugController::TakeDamage(float, ry::Vec2, SourceTakeDamage sourceTakeDamage) {
    // The amount of damage plays no part: any bullet or explosion kills at once, and other sources
    // are ignored here.
    if (sourceTakeDamage == SourceTakeDamage::Bullet || sourceTakeDamage == SourceTakeDamage::Explosion) Dead();
}

// A non-finite point or hardness is dropped before anything happens, so it neither paints nor
// kills. A bug that is already dead still gets the paint and the splat, as only Dead checks for
// that.
void AlienBugController::BleedingEffect(ry::Vec2 _posTrigger, int radiusEffect, float hardness) {
    if (!FinitePoint(_posTrigger) || !std::isfinite(hardness)) return;
    const float h = std::clamp(hardness, 0.0f, 1.0f);
    ry::Color32 colour = kBloodColour;
    // Hardness 0.6 gives 50 + 0.6 * 180, an alpha of about 158; a hardness above 1 was clamped and
    // gives 230.
    colour.a = static_cast<uint8_t>(ry::Lerp(kBloodAlphaSoft, kBloodAlphaHard, h));
    ApplyEffectToTexture(_posTrigger, colour, radiusEffect, h);
    SpawnBloodEffectAtPos(_posTrigger);
    Dead();
}

void AlienBugController::ApplyEffectToTexture(ry::Vec2 _posTrigger, ry::Color32 _colorEffect, int radiusEffect,
                                              float hardness) {
    if (!textureSprite || !mSprite || !FinitePoint(_posTrigger)) return;
    // The game:: prefix is needed because the member of the same name hides the free function. The
    // current world pose goes along so that the world point can be placed on the art wherever the
    // bug has moved.
    game::ApplyEffectToTexture(WoundTarget{textureSprite.get(), mSprite->gameObject().worldPose()}, nullptr,
                               _posTrigger, _colorEffect, radiusEffect, hardness);
}

void AlienBugController::SpawnBloodEffectAtPos(ry::Vec2 pos) {
    if (!FinitePoint(pos)) return;
    const ry::Template* splat = GameMgr::instance && GameMgr::instance->prefabMgr
                                    ? GameMgr::instance->prefabMgr->GetPrefab(PrefabName::BloodGreenEffect)
                                    : nullptr;
    if (!splat) return;  // the registry reported the missing template
    // The world point is converted into the bug's own space before it is handed over.
    bloodEffects.SpawnAt(gameObject(), gameObject().InverseTransformPoint(pos), splat);
}

// The guard makes later calls do nothing, so several wounds in one moment are harmless. The Walk
// and AutoAttack statuses are left as they were; isDied is what holds the bug still.
void AlienBugController::Dead() {
    if (isDied) return;
    gameObject().SetLayerRecursive(LayermaskConfig::LayerOf(LayermaskConfig::Layer_TriggerGround));
    isDied = true;
    isAttacking = false;
    StopMove();
    tweenAutoAttack.Kill();
    ShowRangeRing(false);
    // Must follow StopMove, which plays "Idle" and would otherwise replace the death pose.
    if (ry::Animator* a = mAnimator.Get(); a && a->HasState("Dead")) a->Play("Dead", 0);
    // Without their grip the legs let the body lie where it falls.
    for (const auto& leg : trLegs)
        if (leg)
            for (ry::Collider* c : leg->GetComponentsInChildren<ry::Collider>()) c->SetMaterial(ry::PhysicsMaterial{});
    // Ends the upright nudges at once, so the corpse can tip over; the routine's own isDied test
    // would stop it only at its next wake.
    StopRoutine(corouAutoBalance);
    corouAutoBalance = {};
}

ry::Vec2 AlienBugController::GetRandomPosBody() { return gameObject().position(); }

}  // namespace game
