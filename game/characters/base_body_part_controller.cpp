/*
 * Runs one physical part of a human: its hinge and health, the private texture that carries its
 * wounds, its armour, its acid and regrowth waves, and the player's operations on it. Awake saves
 * the hinge's rest limits, then OnEnable fills in health, mass and joint strength from the
 * character's data. Damage goes to live armour or else to SetHealth, which weakens the hinge and
 * moves its limits; a broken or overstretched hinge leads to LoseLimb. Death, teams, weapons and
 * animation are passed on to humanController, which may be unset. Parts reach each other through
 * partsConnected.
 */
#include "game/characters/base_body_part_controller.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/assert.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/collision.hpp"
#include "engine/physics/constant_force.hpp"
#include "engine/physics/joints.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/resources/component_registry.hpp"
#include "game/characters/character_constants.hpp"
#include "game/characters/body_texture.hpp"
#include "game/characters/character_data.hpp"
#include "game/characters/clothes_part_controller.hpp"
#include "game/characters/hinge_stretch.hpp"
#include "game/characters/human_controller.hpp"
#include "game/core/config/game_config.hpp"
#include "game/core/config/sorting_layer_config.hpp"
#include "game/core/enums/enum_traits.hpp"
#include "game/core/game_events.hpp"
#include "game/core/utilities.hpp"
#include "game/shell/game_mgr.hpp"
#include "game/characters/wound_painter.hpp"
#include "game/objects/item_stand_ins.hpp"

namespace game {

namespace {

// Joint strength per kilogram of the whole human; feet hold eleven times more,
// since the whole weight stands on them.
constexpr float kBreakForcePerMass = 220.0f;
constexpr float kBreakTorquePerMass = 300.0f;
// For a human of total mass 60 an ordinary hinge breaks at a force of 220 * 60 = 13200 and a
// foot's at 145200, both at full health; SetHealth scales them down from there.
constexpr float kFootStrength = 11.0f;
// A hinge stretched past this share of its rest length after a pause has torn.
constexpr float kMaxStretchAfterPause = 1.2f;

// Half the width of the limit range a part reaches at zero health.
float ZeroHealthHalfRange(BodyType t) {
    // The result is added on both sides of the middle of the rest range, so 90 stands for a range
    // 180 degrees wide and 180 for a full turn each way.
    switch (t) {
        case BodyType::UpperBody:
        case BodyType::MiddleBody:
        case BodyType::LowerBody: return 90;
        case BodyType::UpperLeg: return 120;
        default: return 180;
    }
}

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Acid leaves the human a moment to feel it before it dies.
constexpr float kAcidDeathDelay = 0.5f;
// The death syringe stains a black patch around the needle.
constexpr ry::Color32 kDeadStain{0, 0, 0, 255};
constexpr int kDeadStainRadius = 6;
constexpr float kDeadStainHardness = 0.6f;

// The highlight shows every pixel the part still shows, in white, so the tint
// makes it the highlight's colour.
void FillSilhouette(const ry::Texture& part, ry::Texture& silhouette) {
    const auto from = part.pixels();
    auto into = silhouette.pixels();
    // Pixels are matched by index, so textures of different sizes can't be paired; the silhouette
    // then keeps what it had.
    if (from.size() != into.size()) return;
    for (size_t i = 0; i < from.size(); ++i)
        into[i] = from[i].a > 0 ? ry::Color32{255, 255, 255, 255} : ry::Color32{0, 0, 0, 0};
    silhouette.Apply();
}

}  // namespace

// A name that matches no BodyType is reported as a field error and leaves bodyType as it was. An
// empty name leaves it too, without a second error from here.
void BaseBodyPartController::ReadFields(ry::FieldReader& f, BaseBodyPartController& c) {
    const std::string type = f.RequireString("bodyType");
    if (type.empty()) return;
    if (auto v = EnumFromName<BodyType>(type))
        c.bodyType = *v;
    else
        f.Error("bodyType", "unknown body type \"" + type + "\"");
}

// --- creation and lifetime ----------------------------------------------------------

BaseBodyPartController::BaseBodyPartController() = default;
// Defaulted here, where body_texture.hpp is included: destroying the unique_ptr members needs the
// complete BodyTexture type.
BaseBodyPartController::~BaseBodyPartController() = default;

// Caches the components and the template's joint values that the later calls work from. Components
// that are absent leave their reference empty, and the methods below check for that.
void BaseBodyPartController::Awake() {
    using A = ActionObjectType;
    for (A a : {A::Active, A::AutoAttack, A::Freeze, A::SetTeam, A::Record, A::CameraFollow, A::Walk, A::Sit,
                A::Crawl, A::Resize, A::ChangeGravity})
        dictStatusActions[a] = false;

    // OnEnable looks up the data row by characterType, so it has to be known before then. A part
    // with no human above it keeps the default type.
    if (auto* human = gameObject().GetComponentInParent<HumanController>()) characterType = human->GetCharacterType();
    hingeJoint2d = gameObject().GetComponent<ry::HingeJoint>();
    frictionJointDefault = gameObject().GetComponent<ry::FrictionJoint>();
    mRigidbody2D = gameObject().GetComponent<ry::RigidBody>();
    defCollider2D = gameObject().GetComponent<ry::Collider>();
    // Damping grows down the leg: the upper leg gets 0.5 for both values, the lower leg and foot
    // 1.0, and the rest of the body swings more freely.
    float drag = 0.3f, angularDrag = 0.5f;
    if (bodyType == BodyType::UpperLeg) drag = angularDrag = 0.5f;
    if (bodyType == BodyType::LowerLeg || bodyType == BodyType::Foot) drag = angularDrag = 1.0f;
    if (mRigidbody2D) {
        mRigidbody2D->SetLinearDrag(drag);
        mRigidbody2D->SetAngularDrag(angularDrag);
    }
    // SetHealth writes new limits to the hinge, so the template's own must be saved before the
    // first call, which comes from OnEnable.
    if (ry::HingeJoint* hinge = hingeJoint2d.Get()) {
        useLimitHingeJoint = hinge->useLimits();
        defLowerAngle = hinge->lowerAngle();
        defUpperAngle = hinge->upperAngle();
        if (ry::RigidBody* other = hinge->connectedBody())
            defDistaneHingeJointConnected = (gameObject().position() - other->gameObject().position()).Length();
    }
    // The zero-health range shares its middle with the rest range. A lower leg resting at -10 to
    // 50 has its middle at 20 and gets -160 to 200; an upper leg with the same rest range gets
    // -100 to 140.
    const float mid = (defLowerAngle + defUpperAngle) / 2;
    const float d = ZeroHealthHalfRange(bodyType);
    maxLowerAngle = mid - d;
    maxUpperAngle = mid + d;
    // Wounds are painted into a private copy of the art, so two humans of a
    // kind never share their scars.
    if (auto* renderer = gameObject().GetComponent<ry::SpriteRenderer>()) {
        mSprite = renderer;
        spriteOrigin = renderer->sprite();
        textureSprite = std::make_unique<BodyTexture>(renderer->sprite());
        renderer->SetSprite(textureSprite->sprite());
    }
    // Has to follow the private copy above, since the highlight is made from textureSprite and is
    // left out without one.
    CreateHighlight();
}

// Recording waits until here because it reads the neighbours' textures and hinges, which each
// neighbour sets up in its own Awake.
void BaseBodyPartController::Start() {
    if (!jointPixelsRecorded_) RecordJointPixels();
}

// Runs each time the part is switched on, so everything a former life may have changed in health,
// mass and joint strength is set anew here.
void BaseBodyPartController::OnEnable() {
    // A human taken from the pool again comes back unscarred.
    if (enabledBefore_ && textureSprite) textureSprite->RestoreFrom(spriteOrigin);
    // The first time there is nothing to restore, as Awake has just made the copy; from the second
    // time on the wounds are wiped.
    enabledBefore_ = true;
    const DataCharacter row = CharacterRow(characterType, bodyType);
    // Full health also brings the hinge's limits back to their rest values. The break strengths
    // are worked out afresh further down, from the whole human's mass and not this part's.
    SetStartHealth(row.health);
    // A row without a mass leaves the body at the mass it already has.
    if (mRigidbody2D && row.mass > 0) mRigidbody2D->SetMass(row.mass);
    if (ry::HingeJoint* hinge = hingeJoint2d.Get()) {
        const float m = CharacterTotalMass(characterType) * (bodyType == BodyType::Foot ? kFootStrength : 1.0f);
        defHingeJointBreakForce = kBreakForcePerMass * m;
        defHingeJointBreakTorque = kBreakTorquePerMass * m;
        hinge->SetBreakForce(defHingeJointBreakForce);
        hinge->SetBreakTorque(defHingeJointBreakTorque);
    }
    // The flag records that resumeToken_ is a real subscription, so OnDisable gives back only what
    // was taken here.
    if (GameMgr::instance && GameMgr::instance->gameEvents) {
        resumeToken_ = GameMgr::instance->gameEvents->onResumeGame.Add([this] { ResyncAfterPause(); });
        subscribedResume_ = true;
    }
}

void BaseBodyPartController::OnDisable() {
    // Put away, the part has lost its routines: its waves end with them, so
    // none is left listed as running and their injections may come again.
    spreads_.StopAll(SpreadKind::Erosion);
    spreads_.StopAll(SpreadKind::Regrowth);
    corouErodes.clear();
    corouRevives.clear();
    if (subscribedResume_ && GameMgr::instance && GameMgr::instance->gameEvents)
        GameMgr::instance->gameEvents->onResumeGame.Remove(resumeToken_);
    subscribedResume_ = false;
}

// A part can be destroyed while still held, without DropObject being called, so the menu that
// HoldObject asked for is closed here.
void BaseBodyPartController::OnDestroy() {
    if (isHolding && ItemStandIns::Get().hideMenuMiniAction) ItemStandIns::Get().hideMenuMiniAction();
}

// Links both ways, because gravity changes and joint recording start from either side. A pair that
// is already linked stays listed once, so repeated calls do no harm.
void BaseBodyPartController::ConnectPart(BaseBodyPartController& other) {
    auto has = [](const auto& list, BaseBodyPartController* p) {
        return std::find(list.begin(), list.end(), p) != list.end();
    };
    if (!has(partsConnected, &other)) partsConnected.emplace_back(&other);
    if (!has(other.partsConnected, this)) other.partsConnected.emplace_back(this);
}

// --- health and joint -------------------------------------------------------------

void BaseBodyPartController::SetStartHealth(float health) {
    // maxHealth must be set before SetHealth, which clamps to it and divides by it.
    maxHealth = health;
    currentHealth = health;
    SetHealth(health);
}

// Sets the health and brings the hinge in line with it. With maxHealth 100 and a value of 25 the
// ratio is 0.25, so a hinge made to break at 13200 now breaks at 3300. At zero or below the ratio
// is 0 and no strength is left.
void BaseBodyPartController::SetHealth(float value) {
    // Health may go down to -1 but no further. The inner max keeps the upper bound from falling
    // under the lower one, which std::clamp does not allow.
    currentHealth = std::clamp(value, -1.0f, std::max(maxHealth, -1.0f));
    ry::HingeJoint* hinge = hingeJoint2d.Get();
    if (!hinge) return;
    // Without data (no health) the part keeps the template's joint.
    const float ratio = maxHealth > 0 ? Clamp01(currentHealth / maxHealth) : 1.0f;
    // The limits depend on health as well as facing, so they are redone here; a negative world x
    // scale means the part faces left.
    FlipHingeJointLimit(!(gameObject().lossyScale().x < 0));
    // Strength is taken from the saved full value and not from the hinge's present one, so
    // repeated hits don't multiply. Where no full value is known the hinge keeps its own.
    hinge->SetBreakForce(defHingeJointBreakForce > 0 ? defHingeJointBreakForce * ratio : hinge->breakForce());
    hinge->SetBreakTorque(defHingeJointBreakTorque > 0 ? defHingeJointBreakTorque * ratio : hinge->breakTorque());
}

// Works out the limits from the saved angles each time, so it can be called repeatedly without
// drift, and it must be called again whenever the part changes its facing.
void BaseBodyPartController::FlipHingeJointLimit(bool isRight) {
    ry::HingeJoint* hinge = hingeJoint2d.Get();
    if (!hinge) return;
    const float ratio = maxHealth > 0 ? Clamp01(currentHealth / maxHealth) : 1.0f;
    // At ratio 1 these are the rest limits, at 0 the zero-health ones. A rest range of -10 to 50
    // that ends at -160 to 200 gives -85 to 125 at half health, and -125 to 85 when the part faces
    // left.
    const float lower = std::lerp(maxLowerAngle, defLowerAngle, ratio);
    const float upper = std::lerp(maxUpperAngle, defUpperAngle, ratio);
    // The engine mirrors anchors but not limits: a left-facing part bends the
    // other way round.
    if (isRight)
        hinge->SetLimits(lower, upper);
    else
        hinge->SetLimits(-upper, -lower);
}

// Live armour takes the whole hit: 30 damage against armour with 10 health left doesn't touch the
// part, and only the next hit reaches it. Where the hit landed and what dealt it make no
// difference here.
void BaseBodyPartController::TakeDamage(float _damage, ry::Vec2, SourceTakeDamage) {
    // A NaN would pass through the clamp in SetHealth and stay in currentHealth, spoiling every
    // later sum.
    if (!std::isfinite(_damage)) return;
    if (ClothesPartController* worn = HasLiveArmour() ? armor.Get() : nullptr)
        worn->SetHealth(worn->Health() - _damage);  // the hit that uses it up is still its own
    else
        SetHealth(currentHealth - _damage);
}

// --- the part's own pixels ----------------------------------------------------------------

BodyTexture* BaseBodyPartController::PartTexture() { return textureSprite.get(); }

// A part without a texture counts as cleared, so the acid and revive syringes leave it alone.
bool BaseBodyPartController::IsTextureCleared() const { return !textureSprite || textureSprite->IsTextureCleared(); }

ry::Pose BaseBodyPartController::PartPose() const { return gameObject().worldPose(); }

ry::SpriteRenderer* BaseBodyPartController::PartSprite() const { return mSprite.Get(); }

// Only the first call makes a copy, so the art kept is what the renderer showed at that moment;
// OriginTexture gives null until then.
void BaseBodyPartController::KeepOriginalArt() {
    if (mSprite && !textureOrigin) textureOrigin = std::make_unique<BodyTexture>(mSprite->sprite());
}

void BaseBodyPartController::ApplyEffectToTexture(ry::Vec2 _posTrigger, ry::Color32 _colorEffect, int radiusEffect,
                                                  float hardness) {
    if (!textureSprite) return;
    // Worn armour, alive or worn out, is scuffed too (at half the hardness).
    ClothesPartController* worn = armor.Get();
    const WoundTarget armourTarget{worn ? worn->PartTexture() : nullptr, worn ? worn->PartPose() : ry::Pose{}};
    game::ApplyEffectToTexture(WoundTarget{textureSprite.get(), PartPose()}, worn ? &armourTarget : nullptr,
                               _posTrigger, _colorEffect, radiusEffect, hardness);
    // A wound can make pixels transparent, which changes the outline a shown highlight has to
    // cover.
    RefreshHighlight();
}

Vector2Int BaseBodyPartController::PixelOfWorld(ry::Vec2 world) const {
    return textureSprite ? textureSprite->GetWorldPosInMatrix(PartPose(), world) : Vector2Int{};
}

// Without a texture the part's own position stands in, so the caller still gets a point on the
// body.
ry::Vec2 BaseBodyPartController::GetRandomPosInTexture() const {
    return textureSprite ? textureSprite->GetRandomPosInTexture(PartPose()) : gameObject().position();
}

// --- armour ----------------------------------------------------------------------------

void BaseBodyPartController::ApplyArmor(ClothesPartController* clothesPart, ClothesType clothesType) {
    if (!clothesPart) return;
    // Empties a slot and destroys the piece that was in it, except when that piece is clothesPart
    // itself: putting on the same piece twice must not destroy it.
    auto destroyWorn = [clothesPart](ry::Ref<ClothesPartController>& worn) {
        if (worn && worn.Get() != clothesPart) ry::Destroy(&worn->gameObject());
        worn = nullptr;
    };
    // Trousers on the lower body have a slot of their own and are worn along with whatever is in
    // armor. They don't shield the part, since HasLiveArmour looks at armor alone.
    if (clothesType == ClothesType::Trousers && bodyType == BodyType::LowerBody) {
        destroyWorn(lowerbodyTrousers);
        lowerbodyTrousers = clothesPart;
        return;
    }
    // A full suit takes the place of the trousers as well as of the armour.
    if (clothesType == ClothesType::Full) destroyWorn(lowerbodyTrousers);
    if (armor && armor.Get() != clothesPart) ry::LogInfo("destroy armor");
    destroyWorn(armor);
    armor = clothesPart;
    // A foot's own collider is off for as long as something is worn on it; TakeOffArmor switches
    // it on again.
    if (bodyType == BodyType::Foot && defCollider2D) defCollider2D->SetEnabled(false);
}

void BaseBodyPartController::TakeOffArmor(ClothesPartController& clothesPart) {
    if (lowerbodyTrousers.Get() == &clothesPart) lowerbodyTrousers = nullptr;
    if (armor.Get() != &clothesPart) return;  // already replaced: the new piece stays
    armor = nullptr;
    if (bodyType == BodyType::Foot && defCollider2D) defCollider2D->SetEnabled(true);
}

// A piece worn down to zero stays in the slot, where it is still scuffed by wounds, but it no
// longer stops damage or decides the material.
bool BaseBodyPartController::HasLiveArmour() const { return armor && armor->Health() > 0; }

// True means that armour took the loss, even if this used it up; false means that there was none
// alive and nothing was changed.
bool BaseBodyPartController::CutArmour(float loss) {
    if (!HasLiveArmour()) return false;
    armor->SetHealth(armor->Health() - loss);
    return true;
}

// --- syringes --------------------------------------------------------------------------

void BaseBodyPartController::InjectAcidAt(ry::Vec2 posInject) {
    // With no flesh left there is nothing to erode, and the human isn't killed by the needle
    // either.
    if (IsTextureCleared()) return;
    const int id = spreads_.FreshId(SpreadKind::Erosion);
    // Acid and regrowth work against each other on the same pixels, so regrowth is stopped across
    // the human before the new wave starts.
    if (humanController) humanController->StopRevive();
    StartErodeInfection(PixelOfWorld(posInject), id);
    // A human that is already dead gets the erosion alone, without a second death half a second
    // later.
    if (humanController && !humanController->IsDied()) StartRoutine(DieAfter(kAcidDeathDelay));
}

void BaseBodyPartController::InjectDeadAt(ry::Vec2 posInject) {
    // This goes through the ordinary wound path, so worn armour is stained too.
    ApplyEffectToTexture(posInject, kDeadStain, kDeadStainRadius, kDeadStainHardness);
    if (humanController) humanController->Dead();
}

// The place of the needle doesn't matter here, as the liquid acts on the whole human.
void BaseBodyPartController::InjectZombieAt(ry::Vec2) {
    if (humanController) humanController->InjectZombieLiquid();
}

void BaseBodyPartController::InjectReviveAt(ry::Vec2 posInject) {
    // A human that lost a part stays dead; so does flesh that is all gone.
    if (IsTextureCleared() || !humanController || humanController->IsBreakedPart()) return;
    // Past the check above humanController is known to be set, so the rest uses it directly.
    humanController->MarkRevived();
    const int id = spreads_.FreshId(SpreadKind::Regrowth);
    StopBurn();
    UnFreeze();
    StartReviveInfection(PixelOfWorld(posInject), id);
    humanController->StartRevive();
    humanController->StopErode();
}

// The human is checked after the wait and not before it, since it may be gone by then. If the part
// is put away meanwhile, its routines end and this death doesn't come.
ry::Routine BaseBodyPartController::DieAfter(float seconds) {
    co_await ry::WaitSeconds(seconds);
    if (humanController) humanController->Dead();
}

// --- acid and regrowth ---------------------------------------------------------------------

void BaseBodyPartController::RecordJointPixels() {
    // Set before anything can return early, so a part without a texture isn't tried again at every
    // wave.
    jointPixelsRecorded_ = true;
    mappingPointsConnected.clear();
    pointsConnectedOtherPart.clear();
    if (!textureSprite) return;
    ry::HingeJoint* mine = hingeJoint2d.Get();
    for (const ry::Ref<BaseBodyPartController>& ref : partsConnected) {
        BaseBodyPartController* n = ref.Get();
        if (!n || !n->textureSprite) continue;
        ry::HingeJoint* theirs = n->hingeJoint2d.Get();
        // The hinge sits on the part that hangs, so a joint may belong to either side. If the
        // neighbour's hinge is tied to this body, that one is used; otherwise it is this part's
        // own.
        const bool hangsOnThis = theirs && mRigidbody2D && theirs->connectedBody() == mRigidbody2D.Get();
        ry::HingeJoint* hinge = hangsOnThis ? theirs : mine;
        if (!hinge) continue;
        // Each side's anchor through its own pose: right whatever the pose.
        const ry::Vec2 ownAnchor = hangsOnThis ? hinge->worldConnectedAnchor() : hinge->worldAnchor();
        const ry::Vec2 theirAnchor = hangsOnThis ? hinge->worldAnchor() : hinge->worldConnectedAnchor();
        // The two lists grow together, so one index means the same joint in both. Neighbours
        // without a texture or hinge are skipped, and the index therefore need not match
        // partsConnected.
        pointsConnectedOtherPart.push_back({PixelOfWorld(ownAnchor), n->PixelOfWorld(theirAnchor)});
        mappingPointsConnected.push_back({ref, hinge});
    }
}

// Finds the part on the far side of a recorded joint, or null when a wave can't cross it. The
// joints are recorded once but limbs may come off later, so everything is checked again at each
// call.
SpreadSite* BaseBodyPartController::SiteAcrossJoint(size_t index) {
    if (index >= mappingPointsConnected.size()) return nullptr;
    const JointNeighbour& joint = mappingPointsConnected[index];
    BaseBodyPartController* n = joint.part.Get();
    ry::HingeJoint* hinge = joint.hinge.Get();
    // A neighbour that is switched off or being destroyed can't run the routine that a wave on it
    // would need.
    if (!n || n->IsBeingDestroyed() || !n->gameObject().activeInHierarchy() || !n->textureSprite) return nullptr;
    // A limb is off once the hinge that held it has gone from its part.
    if (!hinge || hinge->broken() || (hingeJoint2d.Get() != hinge && n->hingeJoint2d.Get() != hinge)) return nullptr;
    return n;
}

const ry::Texture* BaseBodyPartController::OriginTexture() const {
    return textureOrigin ? &textureOrigin->texture() : nullptr;
}

void BaseBodyPartController::StartErodeInfection(Vector2Int pixel, int sourceInject) {
    if (textureSprite) spreads_.Start(*this, SpreadKind::Erosion, pixel, sourceInject);
}

void BaseBodyPartController::StartReviveInfection(Vector2Int pixel, int sourceInject) {
    if (textureSprite) spreads_.Start(*this, SpreadKind::Regrowth, pixel, sourceInject);
}

void BaseBodyPartController::OnWaveStarted(SpreadKind kind, int id) {
    // A wave may start before the first frame (an injection right after the
    // human was placed); it needs the joints to cross.
    if (!jointPixelsRecorded_) RecordJointPixels();
    // Erosion and regrowth exclude each other: starting one kind stops the other across the whole
    // human. The routine's handle is kept so that the matching StopAll method can end it.
    if (kind == SpreadKind::Erosion) {
        if (humanController) humanController->StopRevive();
        corouErodes.push_back(StartRoutine(RunSpread(kind, id)));
        return;
    }
    // Regrowth brings the part back to life: its force on, fire and frost gone.
    if (auto* force = gameObject().GetComponent<ry::ConstantForce>()) force->SetEnabled(true);
    StopBurn();
    UnFreeze();
    if (humanController) humanController->StopErode();
    corouRevives.push_back(StartRoutine(RunSpread(kind, id)));
}

// Drives one wave to its end. Each Step does a piece of the work and says how long to wait: None
// steps again at once in the same frame, Frame and Seconds give way first, and Done ends the
// routine. The breaks leave only the switch, not the loop.
ry::Routine BaseBodyPartController::RunSpread(SpreadKind kind, int id) {
    for (;;) {
        const SpreadPause pause = spreads_.Step(*this, kind, id);
        RefreshHighlight();
        switch (pause.kind) {
            case SpreadPause::Kind::Done: co_return;
            case SpreadPause::Kind::None: break;
            case SpreadPause::Kind::Frame: co_await ry::NextFrame(); break;
            case SpreadPause::Kind::Seconds: co_await ry::WaitSeconds(pause.seconds); break;
        }
    }
}

// Both halves are needed: stopping the routines alone would leave the waves listed as running in
// spreads_, and clearing spreads_ alone would leave routines stepping waves that are gone.
void BaseBodyPartController::StopAllCorouErode() {
    for (ry::RoutineHandle h : corouErodes) StopRoutine(h);
    corouErodes.clear();
    spreads_.StopAll(SpreadKind::Erosion);
}

void BaseBodyPartController::StopAllCorouRevive() {
    for (ry::RoutineHandle h : corouRevives) StopRoutine(h);
    corouRevives.clear();
    spreads_.StopAll(SpreadKind::Regrowth);
}

// --- highlight -------------------------------------------------------------------------------

void BaseBodyPartController::CreateHighlight() {
    if (!textureSprite) return;
    const ry::Sprite& source = textureSprite->sprite();
    ry::Sprite overlay = UltilsFuntion::CreateSpriteOverlay(source, ry::Color::White());
    if (!overlay.valid()) return;
    // Kept before the overlay is moved into the renderer below, as RefreshHighlight paints into
    // this texture later.
    highlightTexture_ = overlay.texture;
    ry::GameObject* go = scene().CreateObject("highlight", &gameObject());
    // The ratio of the two densities makes the silhouette cover the part
    // exactly, whatever either uses.
    const float s = source.pixelsPerUnit > 0 ? overlay.pixelsPerUnit / source.pixelsPerUnit : 1.0f;
    // With an overlay of 100 pixels per unit over art of 50, the overlay would come out half as
    // large, so s is 2.
    go->SetLocalPosition({0, 0});
    go->SetLocalRotation(0);
    go->SetLocalScale({s, s});
    auto* renderer = go->AddComponent<ry::SpriteRenderer>();
    renderer->SetSprite(std::move(overlay));
    renderer->SetColor(GameConfig::ColorHighlightYellow.ToColor());
    renderer->SetSortingLayer(SortingLayerConfig::LayerOf(SortingLayerConfig::Layer_Effect));
    renderer->SetSortingOrder(0);
    // Hidden until ShowHighLight, which is also what first fills it with the part's present
    // outline.
    go->SetActive(false);
    goHighlight = go;
}

void BaseBodyPartController::RefreshHighlight() {
    // Only a shown highlight follows the wounds; a hidden one catches up when shown.
    if (goHighlight && goHighlight->activeSelf() && highlightTexture_ && textureSprite)
        FillSilhouette(textureSprite->texture(), *highlightTexture_);
}

void BaseBodyPartController::ShowHighLight(ry::Color colorOverlay) {
    ry::GameObject* go = goHighlight.Get();
    if (!go) return;
    // Has to come before RefreshHighlight, which skips a hidden highlight and would leave an
    // outdated outline.
    go->SetActive(true);
    if (auto* renderer = go->GetComponent<ry::SpriteRenderer>()) renderer->SetColor(colorOverlay);
    RefreshHighlight();
}

void BaseBodyPartController::HideHighLight() {
    if (ry::GameObject* go = goHighlight.Get()) go->SetActive(false);
}

// --- weapons and auto attack, forwarded to the human ------------------------------------

namespace {
// How far a human reaches round its lower body for something to pick up.
constexpr float kPickReach = 1.15f;
}  // namespace

void BaseBodyPartController::Active() {
    if (!humanController) return;
    // An accessory in reach comes first; a weapon is looked for only when none was picked up, so
    // one call takes at most one kind.
    if (!humanController->PickAccessoryNearest(kPickReach)) humanController->PickWeaponNearest(kPickReach);
}

void BaseBodyPartController::Deactive() {
    if (humanController) humanController->DropWeapon();
}

void BaseBodyPartController::AutoAttack(bool isActive) {
    if (humanController) humanController->AutoAttack(isActive);
}

void BaseBodyPartController::ChangeRangeAttack(float radius) {
    if (humanController) humanController->ChangeRangeAttack(radius);
}

void BaseBodyPartController::CheckAutoAttack() {
    if (humanController) humanController->CheckAutoAttack(dictStatusActions[ActionObjectType::AutoAttack]);
}

// A part without a human still reports a usable radius, 3.
float BaseBodyPartController::GetCurrentRadiusAttack() {
    return humanController ? humanController->GetCurrentRadiusAttack() : 3.0f;
}

TeamLivingType BaseBodyPartController::HumanTeam() const {
    return humanController ? humanController->GetTeamType() : TeamLivingType::None;
}

void BaseBodyPartController::SetHumanTeam(TeamLivingType team) {
    if (humanController) humanController->ChangeTeam(team);
}

// A part that belongs to no human counts as dead.
bool BaseBodyPartController::IsParentDied() const { return !humanController || humanController->IsDied(); }

// This is the object that carries the human. Several methods below compare it with their own
// object to learn whether this part is the root, which moves and scales the whole body.
ry::GameObject* BaseBodyPartController::GetParentObject() const {
    return humanController ? &humanController->gameObject() : nullptr;
}

// --- limb loss ------------------------------------------------------------------------

void BaseBodyPartController::OnJointBreak(ry::Joint& joint) {
    // The object can carry other joints, such as the friction joint or the pin; only losing the
    // hinge means losing the limb.
    if (&joint != hingeJoint2d.Get()) return;
    LoseLimb();
}

// Cuts the part off from the one it hangs on. It is reached when the hinge breaks and when a pause
// has left it overstretched, so the hinge may be broken already or still be holding.
void BaseBodyPartController::LoseLimb() {
    ry::HingeJoint* hinge = hingeJoint2d.Get();
    if (auto* cf = gameObject().GetComponent<ry::ConstantForce>()) ry::Destroy(cf);
    if (hinge && hinge->connectedBody()) {
        auto* other = hinge->connectedBody()->gameObject().GetComponent<BaseBodyPartController>();
        ry::ConstantForce* otherForce = hinge->connectedBody()->gameObject().GetComponent<ry::ConstantForce>();
        if (other && otherForce) {
            // Both sides forget each other, so a gravity change no longer passes over the cut.
            std::erase(partsConnected, ry::Ref<BaseBodyPartController>(other));
            std::erase(other->partsConnected, ry::Ref<BaseBodyPartController>(this));
            ry::Destroy(otherForce);
        }
    }
    // After a pause the hinge is overstretched but whole, and would pull the limb back if it were
    // left in place.
    if (hinge && !hinge->broken()) ry::Destroy(hinge);
    // With the reference empty, later health changes find no hinge to adjust, and SiteAcrossJoint
    // treats the way across as closed.
    hingeJoint2d = nullptr;
    if (frictionJointDefault) ry::Destroy(frictionJointDefault.Get());
    frictionJointDefault = nullptr;
    if (!humanController) return;
    humanController->MarkBreakedPart();
    // A human survives the loss of a hand; losing another part kills it.
    if (bodyType != BodyType::Hand) humanController->Dead();
}

void BaseBodyPartController::ResyncAfterPause() {
    // The body is put where its object stands before the hinge is measured. A hinge with a rest
    // length of 0.5 counts as torn once it is stretched past 0.6.
    if (mRigidbody2D) mRigidbody2D->SetPosition(gameObject().position());
    ry::HingeJoint* hinge = hingeJoint2d.Get();
    if (hinge && HingeStretch(*hinge) > kMaxStretchAfterPause) LoseLimb();
}

// --- contacts ----------------------------------------------------------------------------

void BaseBodyPartController::OnCollisionEnter(const ry::Collision&) {
    // Each contact adds one here and takes one off in OnCollisionExit, so the human's count holds
    // only while the two stay paired.
    if (bodyType == BodyType::Foot && humanController) humanController->AddFootCollision(1);
}

void BaseBodyPartController::OnCollisionExit(const ry::Collision&) {
    if (bodyType == BodyType::Foot && humanController) humanController->AddFootCollision(-1);
}

// --- gravity -------------------------------------------------------------------------------

void BaseBodyPartController::TurnOffGravityScale(BaseBodyPartController* source) {
    // The flag ends the walk: it is set before the neighbours are called, so a part reached a
    // second time returns at once, even if the links form a ring.
    if (isOffGravity) return;
    isOffGravity = true;
    // Saved while the scale is still the old one, because TurnOnGravityScale gives this value
    // back.
    cacheGravity = GetCurrentGravity();
    cacheMass = GetMassObject();
    if (mRigidbody2D) mRigidbody2D->SetGravityScale(0);
    sourceChangeGravity = source;
    // The part that made the call is skipped, so the change spreads outward from where it began.
    for (const auto& n : partsConnected)
        if (n && n.Get() != source) n->TurnOffGravityScale(this);
    sourceChangeGravity = nullptr;
}

void BaseBodyPartController::TurnOnGravityScale(BaseBodyPartController* source) {
    // Gravity given back kills: the body was left without its balance.
    if (humanController) humanController->Dead();
    // The death above comes even if gravity was never off. From here on this mirrors
    // TurnOffGravityScale: the flag is cleared first, so each part is restored once.
    if (!isOffGravity) return;
    isOffGravity = false;
    if (mRigidbody2D) mRigidbody2D->SetGravityScale(cacheGravity);
    sourceChangeGravity = source;
    for (const auto& n : partsConnected)
        if (n && n.Get() != source) n->TurnOnGravityScale(this);
    sourceChangeGravity = nullptr;
}

float BaseBodyPartController::GetCurrentGravity() { return mRigidbody2D ? mRigidbody2D->gravityScale() : 1.0f; }
float BaseBodyPartController::GetMassObject() { return mRigidbody2D ? mRigidbody2D->mass() : 0.0f; }
// Comes out as zero while the part's gravity is off, since the scale is then 0.
float BaseBodyPartController::GetWeightObject() { return GetMassObject() * GetCurrentGravity() * ry::kStandardGravity; }

// --- player operations ------------------------------------------------------------------

void BaseBodyPartController::HoldObject() {
    // OnDestroy reads this flag to know whether a menu has to be closed.
    isHolding = true;
    if (ItemStandIns::Get().showMenuMiniAction) ItemStandIns::Get().showMenuMiniAction(CategoryItemType::Living, *this);
}

// Only the root part passes the drag on; dragging another limb doesn't count as dragging the
// human.
void BaseBodyPartController::BeginDrag() {
    if (humanController && GetParentObject() == &gameObject()) humanController->BeginDrag();
}

void BaseBodyPartController::EndDrag() {
    if (humanController && GetParentObject() == &gameObject()) humanController->EndDrag();
}

void BaseBodyPartController::DropObject() {
    isHolding = false;
    if (ItemStandIns::Get().hideMenuMiniAction) ItemStandIns::Get().hideMenuMiniAction();
}

MaterialType BaseBodyPartController::GetMaterialObject() {
    // A hit on live armour should count as a hit on its material; once the armour is worn out, the
    // body's own material shows again.
    if (HasLiveArmour()) {
        const MaterialType worn = armor->GetMaterialObject();
        ry::LogInfo("armor material " + EnumToString(worn));
        return worn;
    }
    return ConstantsOf(characterType).material;
}

ObjectID BaseBodyPartController::GetObjectId() { return ConstantsOf(characterType).item; }

void BaseBodyPartController::Flip() {
    if (ry::GameObject* root = GetParentObject(); root && humanController)
        humanController->FlipAllPart(root->localScale().x < 0);
}

void BaseBodyPartController::RunAnimWalk(bool isActive) {
    if (humanController) isActive ? humanController->RunAnimWalk() : humanController->CleanAnim();
    // Recorded even when there is no human to animate, so GetStateAction still reports what was
    // asked for.
    dictStatusActions[ActionObjectType::Walk] = isActive;
}

void BaseBodyPartController::RunAnimSit(bool isActive) {
    if (humanController) isActive ? humanController->RunAnimSit() : humanController->CleanAnim();
    dictStatusActions[ActionObjectType::Sit] = isActive;
}

void BaseBodyPartController::RunAnimCrawl(bool isActive) {
    if (humanController) isActive ? humanController->RunAnimCrawl() : humanController->CleanAnim();
    dictStatusActions[ActionObjectType::Crawl] = isActive;
}

void BaseBodyPartController::ClearAnim() {
    if (humanController) humanController->CleanAnim();
}

void BaseBodyPartController::Pin(bool isPin) {
    dictStatusActions[ActionObjectType::Freeze] = isPin;
    if (isPin) {
        // Pinning twice must not add a second joint, because only one reference is kept and the
        // other could not be removed.
        if (fixedJointPin) return;
        auto* pin = gameObject().AddComponent<ry::FixedJoint>();
        pin->SetEnableCollision(true);
        fixedJointPin = pin;
    } else {
        if (fixedJointPin) ry::Destroy(fixedJointPin.Get());
        fixedJointPin = nullptr;
    }
}

void BaseBodyPartController::ChangeGravity(float gravityScale) {
    // While gravity is switched off the change is dropped, as it would bring gravity back early
    // and then be overwritten by the saved value.
    if (!isOffGravity && mRigidbody2D && std::isfinite(gravityScale)) mRigidbody2D->SetGravityScale(gravityScale);
}

// Prefers the mass from the character's data, then the body's present mass, then 1, so callers get
// something to scale even without data.
float BaseBodyPartController::DataMass() const {
    const float mass = CharacterRow(characterType, bodyType).mass;
    return mass > 0 ? mass : (mRigidbody2D ? mRigidbody2D->mass() : 1.0f);
}

void BaseBodyPartController::Resize(float _scale) {
    // Zero and negative scales are refused; the facing is kept in the sign of the x scale, and a
    // negative value here would turn the part round.
    if (!std::isfinite(_scale) || !(_scale > 0)) return;
    const bool isRoot = GetParentObject() == &gameObject();
    if (isRoot) {
        // The human keeps facing the way it faced.
        const float sign = gameObject().localScale().x < 0 ? -1.0f : 1.0f;
        if (humanController)
            humanController->SetRootScale({sign * _scale, _scale});
        else
            gameObject().SetLocalScale({sign * _scale, _scale});
    } else {
        // _scale is the size wanted in the end, so a limb divides out what its parent already
        // adds: asked for 3 under a parent at 2 it gets 1.5. The absolute value keeps a
        // left-facing parent from flipping the limb.
        const float parentScale = gameObject().parent() ? std::fabs(gameObject().parent()->localScale().x) : 1.0f;
        const float s = parentScale > 0 ? _scale / parentScale : _scale;
        gameObject().SetLocalScale({s, s});
    }
    // Scaled from the data mass and not from the present one, so resizing twice doesn't add up
    // where the data has a mass. A data mass of 4 at scale 2 gives 8, and at scale 0.1 it is held
    // at 1.
    if (!isOffGravity && mRigidbody2D) mRigidbody2D->SetMass(std::max(1.0f, DataMass() * _scale));
}

void BaseBodyPartController::Clear() {
    ClearAnim();
    for (auto& entry : dictStatusActions) entry.second = false;
    // The human rests at scale 1 (its art is drawn for it) and keeps its facing.
    const float sign = gameObject().localScale().x < 0 ? -1.0f : 1.0f;
    // The root's scale goes through the human, as in Resize; other parts, and parts without a
    // human, set their own.
    if (humanController && GetParentObject() == &gameObject())
        humanController->SetRootScale({sign, 1});
    else
        gameObject().SetLocalScale({sign, 1});
    if (mRigidbody2D) {
        mRigidbody2D->SetGravityScale(1);
        mRigidbody2D->SetMass(DataMass());
    }
    // The Freeze status was switched off above, so the pin that goes with it has to go as well.
    if (fixedJointPin) ry::Destroy(fixedJointPin.Get());
    fixedJointPin = nullptr;
}

void BaseBodyPartController::ForceSetScale(bool pivotXGreaterZero, bool pivotYGreaterZero) {
    // The size of the x scale is used for both axes: a part at {2, 3} called with false and true
    // ends at {-2, 2}.
    const float a = std::fabs(gameObject().localScale().x);
    gameObject().SetLocalScale({pivotXGreaterZero ? a : -a, pivotYGreaterZero ? a : -a});
}

bool BaseBodyPartController::GetStateAction(ActionObjectType actionType) {
    // Looked up with find, so that asking about an unlisted action gives false without adding an
    // entry.
    auto it = dictStatusActions.find(actionType);
    return it != dictStatusActions.end() && it->second;
}

// For operations that a part has to offer but doesn't carry out. The message names both the object
// and the operation, so the wrong call can be traced.
void BaseBodyPartController::NotImplemented(const char* operation) const {
    RY_FAIL(std::string("body part \"") + gameObject().name() + "\": " + operation +
            " is not implemented for body parts");
}

// A part has no team of its own; SetHumanTeam is the way to change the human's.
void BaseBodyPartController::SetTeam(TeamLivingType) { NotImplemented("SetTeam"); }
void BaseBodyPartController::AutoAim(bool, float, float) { NotImplemented("AutoAim"); }
ry::Vec2 BaseBodyPartController::GetOffsetHumanHold() {
    NotImplemented("GetOffsetHumanHold");
    return {};
}
float BaseBodyPartController::GetAngleOffsetHumanHold() {
    NotImplemented("GetAngleOffsetHumanHold");
    return 0;
}

}  // namespace game
