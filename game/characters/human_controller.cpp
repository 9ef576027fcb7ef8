/*
 * Keeps a jointed human upright with constant forces and runs its life from spawn to death. Awake
 * works out a default force per part from mass and gravity; SetHealth and SetIsOnGround turn the
 * head's and feet's defaults into targets. Two repeating timers, started by
 * StartUpdateConstanceForce, do the rest: one turns foot contacts into the grounded state, the
 * other eases the live forces toward the targets. Dead kills the timers and disables the forces,
 * and StartRevive brings back those of the head and feet. The rest works from the tables and part
 * references that Awake fills, so Awake must come first.
 */
#include "game/characters/human_controller.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/physics/joints.hpp"
#include "engine/physics/layers.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/resources/component_registry.hpp"
#include "engine/tween/tween_system.hpp"
#include "game/characters/base_body_part_controller.hpp"
#include "game/characters/character_constants.hpp"
#include "game/characters/character_data.hpp"
#include "game/characters/team_look.hpp"
#include "game/core/config/layermask_config.hpp"
#include "game/core/enums/enum_traits.hpp"
#include "game/core/game_events.hpp"
#include "game/core/simple_pool.hpp"
#include "game/core/sprite_mgr.hpp"
#include "game/objects/i_general_object.hpp"
#include "game/shell/game_mgr.hpp"

namespace game {

namespace {

// Share of the way to its target a balance force moves per tick.
constexpr float kBalanceFollow = 0.3f;

// Registry order: feet first, the head in the middle, hands last.
struct RegistryEntry {
    HumanPartKey key;
    const char* childName;  // null: the root itself
};
// The root object is itself the head, hence its null name. Head and torso have no back twin and
// are filed as front, so looking them up with false finds nothing that was stored here.
constexpr RegistryEntry kRegistry[] = {
    {{BodyType::Foot, true}, "FootFront"},           {{BodyType::Foot, false}, "FootBack"},
    {{BodyType::LowerLeg, true}, "LowerLegFront"},   {{BodyType::LowerLeg, false}, "LowerLegBack"},
    {{BodyType::UpperLeg, true}, "UpperLegFront"},   {{BodyType::UpperLeg, false}, "UpperLegBack"},
    {{BodyType::UpperBody, true}, "UpperBody"},      {{BodyType::MiddleBody, true}, "MiddleBody"},
    {{BodyType::LowerBody, true}, "LowerBody"},      {{BodyType::Head, true}, nullptr},
    {{BodyType::Arm, true}, "ArmFront"},             {{BodyType::Arm, false}, "ArmBack"},
    {{BodyType::Hand, true}, "HandFront"},           {{BodyType::Hand, false}, "HandBack"},
};
constexpr BodyType kTorso[] = {BodyType::UpperBody, BodyType::MiddleBody, BodyType::LowerBody};

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Depth first, without testing `under` itself. The search goes on below a match, so a band nested
// in another band is found too.
void CollectNamed(ry::GameObject& under, std::string_view name, std::vector<ry::Ref<ry::GameObject>>& out) {
    for (int i = 0; i < under.childCount(); ++i) {
        ry::GameObject* c = under.child(i);
        if (c->name() == name) out.emplace_back(c);
        CollectNamed(*c, name, out);
    }
}

// The zombie liquid blots most parts black, with 3 to 4 pixel blots.
constexpr int kZombieBlotPercent = 80;
constexpr ry::Color32 kZombieBlot{0, 0, 0, 255};
constexpr int kZombieBlotRadiusMin = 3, kZombieBlotRadiusEnd = 5;
constexpr float kZombieBlotHardness = 0.6f;
// Friction in a dead body's hinges: the torque of the part's weight on this
// lever (units at scale 1), a small share of what holding it out straight takes.
constexpr float kLimpFriction = 0.02f;

}  // namespace

// --- creation ---------------------------------------------------------------------

void HumanController::ReadFields(ry::FieldReader& f, HumanController& c) {
    // An empty name leaves the type as it was; a name that is not in the enum is reported and also
    // leaves it unchanged.
    const std::string type = f.RequireString("characterType");
    if (!type.empty()) {
        if (auto v = EnumFromName<CharacterType>(type))
            c.characterType = *v;
        else
            f.Error("characterType", "unknown character type \"" + type + "\"");
    }
    c.delayChangeState = f.Float("delayChangeState", c.delayChangeState);
    // Written as a negation so that NaN is refused along with zero and negative numbers. The value
    // is the period of the ground check.
    if (!(c.delayChangeState > 0)) f.Error("delayChangeState", "must be a positive number of seconds");
}

void HumanController::Awake() {
    // The template's human has no animation component to fetch: its poses are
    // all made by forces.
    initLayer = gameObject().layer();
    const CharacterConstants& k = ConstantsOf(characterType);
    scaleForceWalk = k.scaleForceWalk;
    totalMass = CharacterTotalMass(characterType);
    // The scale's sign only tells the facing, so its size is taken. Example with the default
    // factors 0.8 and -0.5, a mass of 10, scale 1 and gravity 9.81: the weight is 98.1, the head
    // is pulled up with 78.48 and each foot is pushed down with 49.05.
    const float s = std::fabs(gameObject().localScale().x);
    float g = ry::kStandardGravity;
    if (auto* world = ry::PhysicsWorld::Of(scene())) g = std::fabs(world->gravity().y);
    const float weight = totalMass * s * g;
    dictDefaultForceParts[BodyType::Head] = weight * k.headFactor;
    dictDefaultForceParts[BodyType::Foot] = weight * k.footFactor;
    // The targets start at full strength because the feet are given theirs further down, before
    // OnEnable has set a health.
    dictTargetForceParts[BodyType::Head] = dictDefaultForceParts[BodyType::Head];
    dictTargetForceParts[BodyType::Foot] = dictDefaultForceParts[BodyType::Foot];
    // 8 per unit of mass is less than standard gravity's 9.81, so the torso carries most of its
    // weight but not the whole: a row mass of 5 gives 40 against a pull of about 49.
    for (BodyType t : kTorso) dictDefaultForceParts[t] = 8 * CharacterRow(characterType, t).mass;

    for (const RegistryEntry& e : kRegistry) {
        ry::GameObject* part = e.childName ? gameObject().FindRecursive(e.childName) : &gameObject();
        if (!part) continue;
        // A part missing from the template, or one without a ConstantForce, leaves an empty slot.
        // PartForce then returns null, which is why its callers test the result.
        dictConstantForceParts[Slot(e.key)] = part->GetComponent<ry::ConstantForce>();
    }
    trFootFront = gameObject().FindRecursive("FootFront");
    trFootBack = gameObject().FindRecursive("FootBack");

    // Relative force turns with the part, so this lift acts along the spine, while head and feet
    // get world-space forces.
    for (BodyType t : kTorso)
        if (ry::ConstantForce* cf = PartForce({t, true})) cf->relativeForce = {0, dictDefaultForceParts[t]};

    bodyParts.clear();
    for (BaseBodyPartController* part : gameObject().GetComponentsInChildren<BaseBodyPartController>(true))
        bodyParts.emplace_back(part);
    for (bool front : {true, false}) SetPartForces({BodyType::Foot, front}, {0, TargetForce(BodyType::Foot)}, {}, 0);

    // Registering and linking share one pass, so ConnectPart can be handed a neighbour that has
    // not had its own Register call yet.
    for (BaseBodyPartController* part : LiveParts()) {
        part->Register(this);
        if (auto* hinge = part->gameObject().GetComponent<ry::HingeJoint>())
            if (ry::RigidBody* other = hinge->connectedBody())
                if (auto* neighbour = other->gameObject().GetComponent<BaseBodyPartController>())
                    part->ConnectPart(*neighbour);
    }

    massLeg = CharacterLegMass(characterType);
    trLowerBody = gameObject().FindRecursive("LowerBody");
    trHandBackHoldWeapon = gameObject().FindRecursive("HandBack");
    trHandFrontHoldWeapon = gameObject().FindRecursive("HandFront");
    if (trHandBackHoldWeapon) trPointBackHoldWeapon = trHandBackHoldWeapon->FindRecursive("pointHoldWeapon");
    if (trHandFrontHoldWeapon) trPointFrontHoldWeapon = trHandFrontHoldWeapon->FindRecursive("pointHoldWeapon");
    // Only the back hand's hold point is demanded; a missing front one is left null without a
    // message.
    if (!trPointBackHoldWeapon)
        ry::LogError("human \"" + gameObject().name() +
                     "\": no \"pointHoldWeapon\" under \"HandBack\" in its template; it picks up no weapons");
    spriteTeamFlag = gameObject().FindRecursive("teamFlag");
    if (spriteTeamFlag) spriteTeamFlag->SetActive(false);
    teamBands_.clear();
    CollectNamed(gameObject(), "teamBand", teamBands_);
    for (const auto& band : teamBands_) band->SetActive(false);
    currentTeam = TeamLivingType::None;
    goRangeAttack = gameObject().FindRecursive("goRangeAttack");
    currentRadiusAttack = 3;
}

// Starts a life with full health and the ring hidden, but with no balance timers running:
// ResetHealth kills them, and EndDrag or StartRevive starts them.
void HumanController::OnEnable() {
    ResetHealth();
    if (goRangeAttack) goRangeAttack->SetActive(false);
    SubscribeHideRange();
}

void HumanController::OnDisable() {
    // A human put back in the pool lets go of its weapon and stops fighting.
    DropWeapon();
    // StopAutoAttack alone would not do: the attack status on the parts and the range ring must go
    // too, or the human would come back still marked as fighting.
    EndAutoAttack();
    ResetHealth();
    // A human resting in the pool must not be reached by the hub.
    UnsubscribeHideRange();
}

void HumanController::OnDestroy() {
    StopTimers();
    // While weapon joints remain, the weapon itself is told to stop before they are destroyed.
    // Without them this is skipped, and the two Kill calls below end the same timers.
    if (!jointConnectWeapons.empty()) StopAutoAttack();
    DestroyWeaponJoints(false);
    corouAutoAttack.Kill();
    tweenAttack.Kill();
    UnsubscribeHideRange();
    DestroyAccessories();
}

// Does nothing when already subscribed, so the handler is not added twice. Without a hub the flag
// stays false and the next OnEnable tries again. The handler captures `this`, so it must be
// removed before the human goes away.
void HumanController::SubscribeHideRange() {
    if (subscribedHideRange_ || !GameMgr::instance || !GameMgr::instance->gameEvents) return;
    hideRangeToken_ = GameMgr::instance->gameEvents->onHideRangeAttack.Add([this] { HideRangeAttack(); });
    subscribedHideRange_ = true;
}

void HumanController::UnsubscribeHideRange() {
    if (subscribedHideRange_ && GameMgr::instance && GameMgr::instance->gameEvents)
        GameMgr::instance->gameEvents->onHideRangeAttack.Remove(hideRangeToken_);
    // Cleared even if the hub is already gone, so that a later enable can subscribe to a new one.
    subscribedHideRange_ = false;
}

// The order matters: maxHealth must be set before SetHealth, which divides by it, and isDied is
// cleared first so that the new life can die again. Without character data the total is 0; the
// ratio is then 0 and the targets are zero, but Dead is not called.
void HumanController::ResetHealth() {
    StopTimers();
    SetLimp(false);
    tweenAnimation.Kill();
    isDied = false;
    maxHealth = CharacterTotalHealth(characterType);
    SetHealth(maxHealth);
}

// --- teams and the attack range ------------------------------------------------------

void HumanController::HideRangeAttack() {
    // Hides the ring and nothing more; a running auto attack goes on.
    if (goRangeAttack) goRangeAttack->SetActive(false);
}

// Shows the team in two independent ways. The bands need only a tint and work without the hub; the
// flag needs a sprite from the hub and stays hidden without one. A team without a tint hides the
// bands.
void HumanController::ShowTeamFlag(TeamLivingType team) {
    const std::optional<ry::Color> tint = TeamBandColor(team);
    for (const auto& band : teamBands_) {
        if (!band) continue;
        if (auto* bandSprite = band->GetComponent<ry::SpriteRenderer>(); bandSprite && tint) bandSprite->SetColor(*tint);
        band->SetActive(tint.has_value());
    }
    if (!spriteTeamFlag) return;
    const ry::Sprite* sprite = nullptr;
    if (team != TeamLivingType::None && GameMgr::instance && GameMgr::instance->spriteMgr)
        sprite = GameMgr::instance->spriteMgr->GetSprite(team);
    auto* renderer = spriteTeamFlag->GetComponent<ry::SpriteRenderer>();
    if (renderer && sprite) renderer->SetSprite(*sprite);
    spriteTeamFlag->SetActive(sprite != nullptr);
}

void HumanController::ChangeTeam(TeamLivingType teamType) {
    currentTeam = teamType;
    ShowTeamFlag(teamType);
    const int team = static_cast<int>(teamType);
    const std::array<int, 3> layers = LayermaskConfig::layerTeamHuman();
    // The enum value is the index into three layers: 0 to 2 pick one, and a value outside that
    // range puts the human back on the layer it had in Awake.
    const bool onTeam = team >= 0 && team < static_cast<int>(layers.size());
    const int layer = onTeam ? layers[static_cast<size_t>(team)] : initLayer;
    gameObject().SetLayerRecursive(layer);
    // The weapon goes with its holder, so that team mates' shots pass it by.
    if (ry::GameObject* weapon = isHoldWeapon ? holdingWeapon.Get() : nullptr) weapon->SetLayerRecursive(layer);
}

// --- health -----------------------------------------------------------------------

float HumanController::HealthRatio() const { return maxHealth > 0 ? currentHealth / maxHealth : 0.0f; }

// Death comes strictly below the ratio: with a maximum of 200 and a death ratio of 0.25, a health
// of 50 survives and 49 dies. Raising the value later does not undo it; ResetHealth clears isDied.
void HumanController::SetHealth(float value) {
    currentHealth = value;
    const std::optional<float> deathRatio = ConstantsOf(characterType).deathRatio;
    if (deathRatio && maxHealth > 0 && HealthRatio() < *deathRatio) Dead();
    // Clamped so that health above the maximum pulls no harder than the default and negative
    // health does not reverse the forces. At half health the head and feet aim for half their
    // default.
    const float ratio = Clamp01(HealthRatio());
    dictTargetForceParts[BodyType::Head] = DefaultForce(BodyType::Head) * ratio;
    dictTargetForceParts[BodyType::Foot] = DefaultForce(BodyType::Foot) * ratio;
}

// Looks up without inserting, so a type that was never given a default counts as zero force.
float HumanController::DefaultForce(BodyType type) const {
    auto it = dictDefaultForceParts.find(type);
    return it == dictDefaultForceParts.end() ? 0.0f : it->second;
}

float HumanController::TargetForce(BodyType type) const {
    auto it = dictTargetForceParts.find(type);
    return it == dictTargetForceParts.end() ? 0.0f : it->second;
}

// --- standing ---------------------------------------------------------------------

void HumanController::SetIsOnGround(bool ground) {
    // The ground check calls this on each of its ticks, so an unchanged state returns before any
    // force is touched.
    if (ground == _isOnGround) return;
    _isOnGround = ground;
    // In the air the head and feet aim for zero, otherwise the pull on the head would go on
    // lifting a falling human. These are targets only; UpdateForceHead brings the real forces
    // there gradually.
    const float ratio = ground ? Clamp01(HealthRatio()) : 0.0f;
    dictTargetForceParts[BodyType::Foot] = DefaultForce(BodyType::Foot) * ratio;
    dictTargetForceParts[BodyType::Head] = DefaultForce(BodyType::Head) * ratio;
    // A crawling torso lies along the ground: lifting it along the spine would
    // push it head first.
    const bool lift = ground && !isCrawling;
    // The torso's lift is switched at once and at full size, unlike the head and feet, which
    // depend on health and are eased.
    for (BodyType t : kTorso)
        if (ry::ConstantForce* cf = PartForce({t, true})) cf->relativeForce = {0, lift ? DefaultForce(t) : 0.0f};
}

void HumanController::StopTimers() {
    tweenCheckOnGround.Kill();
    tweenUpdateForceHead.Kill();
}

void HumanController::StartUpdateConstanceForce() {
    // Killing the old timers first keeps a second call from doubling them: two balance timers
    // would close 51% of the gap per step instead of 30%.
    StopTimers();
    auto& tweens = ry::Tweens::Of(scene());
    tweenCheckOnGround = tweens.DelayedCall(delayChangeState, [this] { CheckOnGround(); }, this)
                             .SetEase(ry::Ease::Linear)
                             .SetLoops(-1);
    // Every physics step: the tick is as long as the step.
    tweenUpdateForceHead = tweens.DelayedCall(kBalanceTick, [this] { UpdateForceHead(); }, this)
                               .SetEase(ry::Ease::Linear)
                               .SetClock(ry::TweenClock::FixedStep)
                               .SetLoops(-1);
}

void HumanController::CheckOnGround() {
    // With a foot gone this is the last check until the timers are started again; the state is
    // still updated once more below.
    if (!trFootFront || !trFootBack) tweenCheckOnGround.Kill();
    SetIsOnGround(totalFootCollision > 0);
}

void HumanController::UpdateForceHead() {
    ry::ConstantForce* head = PartForce({BodyType::Head, true});
    if (!head) {
        tweenUpdateForceHead.Kill();
        return;
    }
    // Closes 30% of the remaining gap per tick: from 0 toward 100 it gives 30, 51, then 65.7, so
    // the force rises smoothly and does not overshoot. While crawling, the head is not lifted and
    // CrawlDrive moves the human instead.
    if (!isCrawling) head->force = ry::Lerp(head->force, ry::Vec2{0, TargetForce(BodyType::Head)}, kBalanceFollow);
    if (isCrawling) CrawlDrive();
    // Walking lifts each foot in turn; crawling drags them.
    if (isWalking || isCrawling) return;
    for (bool front : {true, false})
        if (ry::ConstantForce* foot = PartForce({BodyType::Foot, front}))
            foot->force = ry::Lerp(foot->force, ry::Vec2{0, TargetForce(BodyType::Foot)}, kBalanceFollow);
}

// --- grabbing -----------------------------------------------------------------------

void HumanController::BeginDrag() {
    gameObject().SetLayerRecursive(ry::Layers::NameToLayer("NoTriggerAll"));
    // Kinematic bodies ignore forces and gravity, so the human hangs still in the grip; its joints
    // are turned off as well, so that they do not work against the move. EndDrag has to undo both.
    ry::RigidBody::SetBodyTypeInChildren(gameObject(), ry::BodyType::Kinematic);
    for (ry::Joint* j : gameObject().GetComponentsInChildren<ry::Joint>(true)) j->SetEnabled(false);
}

void HumanController::EndDrag() {
    gameObject().SetLayerRecursive(initLayer);
    // Joints come back before the bodies turn dynamic, so that no part is free to move without its
    // hinge.
    for (ry::Joint* j : gameObject().GetComponentsInChildren<ry::Joint>(true)) j->SetEnabled(true);
    ry::RigidBody::SetBodyTypeInChildren(gameObject(), ry::BodyType::Dynamic);
    SetIsOnGround(false);
    // The head begins with its full pull while its target is zero, so the lift fades as the human
    // drops: 100, 70, 49 and so on, until a foot contact sets the target again. The target is
    // zeroed by hand because SetIsOnGround returns early if the human was already off the ground.
    if (ry::ConstantForce* head = PartForce({BodyType::Head, true})) head->force = {0, DefaultForce(BodyType::Head)};
    dictTargetForceParts[BodyType::Head] = 0;
    StartUpdateConstanceForce();
}

// --- facing, death, gravity -------------------------------------------------------

void HumanController::FlipAllPart(bool isRight) {
    const ry::Vec2 s = gameObject().localScale();
    // Working from the size makes repeated calls harmless: a scale of -1.5 turned right becomes
    // 1.5 and stays there.
    const float x = std::fabs(s.x);
    gameObject().SetLocalScale({isRight ? x : -x, s.y});
    // After the scale, so each part reads the new facing.
    for (BaseBodyPartController* part : LiveParts())
        part->FlipHingeJointLimit(isRight);
    FlipHeldWeapon();
}

// A separate list, so the caller may loop over it while parts are being lost; the pointers in it
// own nothing.
std::vector<BaseBodyPartController*> HumanController::BodyParts() const {
    std::vector<BaseBodyPartController*> live;
    for (BaseBodyPartController* part : LiveParts()) live.push_back(part);
    return live;
}

// Resizes about the lowest part instead of the root, so a standing human does not sink into the
// ground. Example: root at y 2, lowest part at 0, scale 1 to 2. The part would land at -2, so the
// root is raised by 2 to 4 and the part is back at 0. One ratio, taken from x, serves both axes,
// so the scale should be uniform in size.
void HumanController::SetRootScale(ry::Vec2 scale) {
    ry::GameObject& root = gameObject();
    const ry::Vec2 rootAt = root.position();
    ry::Vec2 lowest = rootAt;
    for (BaseBodyPartController* part : LiveParts())
        if (part->gameObject().position().y < lowest.y) lowest = part->gameObject().position();
    const float before = std::fabs(root.localScale().x);
    root.SetLocalScale(scale);
    // A root of zero width gives no ratio to work with; the new scale is kept and the position
    // left alone.
    if (!(before > 0)) return;
    // Where the lowest part went with the new scale, moved back where it was.
    const ry::Vec2 moved = rootAt + (lowest - rootAt) * (std::fabs(scale.x) / before);
    root.SetPosition(rootAt + (lowest - moved));
}

void HumanController::Dead() {
    // SetHealth calls this on each change below the threshold, so a human already dead must not go
    // through it again.
    if (isDied) return;
    if (ry::GameObject* weapon = isHoldWeapon ? holdingWeapon.Get() : nullptr)
        if (auto* item = weapon->GetComponent<IGeneralObject>(); item && item->GetObjectId() == ObjectID::YonduArrow)
            item->HumanDrop();
    StopRevive();
    EndAutoAttack();
    isDied = true;
    StopTimers();
    // The forces are disabled, not zeroed: their old values stay in the components, which is why
    // StartRevive clears those it enables.
    for (ry::ConstantForce* cf : gameObject().GetComponentsInChildren<ry::ConstantForce>(true)) cf->SetEnabled(false);
    SetLimp(true);
}

void HumanController::SetLimp(bool limp) {
    for (BaseBodyPartController* part : LiveParts()) {
        ry::HingeJoint* hinge = part->Hinge();
        auto* body = part->gameObject().GetComponent<ry::RigidBody>();
        if (!hinge || !body) continue;
        // A motor with target speed 0 acts as a brake of at most this torque. A part of mass 2 at
        // scale 1 gets 0.02 * 2 * 9.81, about 0.39: enough to calm the swinging, too little to
        // hold a limb out. The world scale is used so that a resized human is braked in
        // proportion.
        const float friction = kLimpFriction * body->mass() * ry::kStandardGravity * std::fabs(part->gameObject().lossyScale().x);
        hinge->SetMotor(limp, 0, friction);
    }
}

void HumanController::TurnOffGravityAllPart() {
    for (BaseBodyPartController* part : LiveParts()) part->TurnOffGravityScale();
}

void HumanController::TurnOnGravityAllPart() {
    for (BaseBodyPartController* part : LiveParts()) part->TurnOnGravityScale();
}

// The object goes back to the pool instead of being destroyed, so OnDisable is what has to prepare
// it for its next life.
void HumanController::DespawnThis() { SimplePool::Despawn(&gameObject()); }

// --- the syringes' waves ----------------------------------------------------------

void HumanController::StartRevive() {
    ry::LogInfo("human revive");
    for (HumanPartKey key : {HumanPartKey{BodyType::Head, true}, HumanPartKey{BodyType::Foot, true},
                             HumanPartKey{BodyType::Foot, false}})
        if (ry::ConstantForce* cf = PartForce(key)) {
            cf->SetEnabled(true);
            // Starts from zero so that the balance timer raises the body gradually; the force left
            // from before death would jerk it up. How far it rises follows the targets that
            // SetHealth sets.
            SetPartForces(key, {}, {}, 0);
        }
    StartUpdateConstanceForce();
    for (BaseBodyPartController* part : LiveParts()) part->UnFreeze();
}

void HumanController::StopRevive() {
    for (BaseBodyPartController* part : LiveParts()) part->StopAllCorouRevive();
}

void HumanController::StopErode() {
    for (BaseBodyPartController* part : LiveParts()) part->StopAllCorouErode();
}

void HumanController::InjectZombieLiquid() {
    for (BaseBodyPartController* part : LiveParts()) {
        // Rolled for each part separately. The upper end is excluded, so the draw is 0 to 99: 79
        // still blots and 80 skips the part.
        if (ry::Random::Range(0, 100) >= kZombieBlotPercent) continue;
        const ry::Vec2 at = part->GetRandomPosInTexture();
        part->ApplyEffectToTexture(at, kZombieBlot, ry::Random::Range(kZombieBlotRadiusMin, kZombieBlotRadiusEnd),
                                   kZombieBlotHardness);
        part->SpawnBloodEffectAtPos(at);
    }
}

// A point on the straight line from the head to the lower body; with the lower body gone it is
// simply the head's position.
ry::Vec2 HumanController::GetRandomPosBody() {
    const ry::Vec2 head = gameObject().position();
    const ry::Vec2 lower = trLowerBody ? trLowerBody->position() : head;
    return ry::Lerp(head, lower, ry::Random::Value());
}

// --- registry ------------------------------------------------------------------------

ry::ConstantForce* HumanController::PartForce(HumanPartKey partType) const {
    return dictConstantForceParts[Slot(partType)].Get();
}

// Found through its force, so a part without a ConstantForce counts as missing even if its object
// is there.
ry::GameObject* HumanController::GetPart(HumanPartKey partType) const {
    ry::ConstantForce* cf = PartForce(partType);
    return cf ? &cf->gameObject() : nullptr;
}

// Replaces all three values, so a caller changing one must pass the others too; empty vectors and
// 0 leave the part without any push.
void HumanController::SetPartForces(HumanPartKey key, ry::Vec2 force, ry::Vec2 relativeForce, float torque) {
    if (ry::ConstantForce* cf = PartForce(key)) {
        cf->force = force;
        cf->relativeForce = relativeForce;
        cf->torque = torque;
    }
}

// The sign tells the facing, negative when mirrored to the left; callers that want the size take
// the absolute value.
float HumanController::RootScaleX() const { return gameObject().localScale().x; }

}  // namespace game
