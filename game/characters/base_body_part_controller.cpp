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
#include "engine/resources/component_registry.hpp"
#include "game/characters/character_constants.hpp"
#include "game/characters/character_data.hpp"
#include "game/characters/hinge_stretch.hpp"
#include "game/characters/human_controller.hpp"
#include "game/core/enums/enum_traits.hpp"
#include "game/core/game_events.hpp"
#include "game/shell/game_mgr.hpp"
#include "game/objects/item_stand_ins.hpp"

namespace game {

namespace {

// Joint strength per kilogram of the whole human; feet hold eleven times more,
// since the whole weight stands on them.
constexpr float kBreakForcePerMass = 220.0f;
constexpr float kBreakTorquePerMass = 300.0f;
constexpr float kFootStrength = 11.0f;
// A hinge stretched past this share of its rest length after a pause has torn.
constexpr float kMaxStretchAfterPause = 1.2f;

// Half the width of the limit range a part reaches at zero health.
float ZeroHealthHalfRange(BodyType t) {
    switch (t) {
        case BodyType::UpperBody:
        case BodyType::MiddleBody:
        case BodyType::LowerBody: return 90;
        case BodyType::UpperLeg: return 120;
        default: return 180;
    }
}

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

}  // namespace

void BaseBodyPartController::ReadFields(ry::FieldReader& f, BaseBodyPartController& c) {
    const std::string type = f.RequireString("bodyType");
    if (type.empty()) return;
    if (auto v = EnumFromName<BodyType>(type))
        c.bodyType = *v;
    else
        f.Error("bodyType", "unknown body type \"" + type + "\"");
}

// --- creation and lifetime ----------------------------------------------------------

void BaseBodyPartController::Awake() {
    using A = ActionObjectType;
    for (A a : {A::Active, A::AutoAttack, A::Freeze, A::SetTeam, A::Record, A::CameraFollow, A::Walk, A::Sit,
                A::Crawl, A::Resize, A::ChangeGravity})
        dictStatusActions[a] = false;

    if (auto* human = gameObject().GetComponentInParent<HumanController>()) characterType = human->GetCharacterType();
    hingeJoint2d = gameObject().GetComponent<ry::HingeJoint>();
    frictionJointDefault = gameObject().GetComponent<ry::FrictionJoint>();
    mRigidbody2D = gameObject().GetComponent<ry::RigidBody>();
    defCollider2D = gameObject().GetComponent<ry::Collider>();
    float drag = 0.3f, angularDrag = 0.5f;
    if (bodyType == BodyType::UpperLeg) drag = angularDrag = 0.5f;
    if (bodyType == BodyType::LowerLeg || bodyType == BodyType::Foot) drag = angularDrag = 1.0f;
    if (mRigidbody2D) {
        mRigidbody2D->SetLinearDrag(drag);
        mRigidbody2D->SetAngularDrag(angularDrag);
    }
    if (ry::HingeJoint* hinge = hingeJoint2d.Get()) {
        useLimitHingeJoint = hinge->useLimits();
        defLowerAngle = hinge->lowerAngle();
        defUpperAngle = hinge->upperAngle();
        if (ry::RigidBody* other = hinge->connectedBody())
            defDistaneHingeJointConnected = (gameObject().position() - other->gameObject().position()).Length();
    }
    const float mid = (defLowerAngle + defUpperAngle) / 2;
    const float d = ZeroHealthHalfRange(bodyType);
    maxLowerAngle = mid - d;
    maxUpperAngle = mid + d;
    // STAND-IN: the private writable texture and the highlight overlay are
    // built here once the texture painting lands.
}

void BaseBodyPartController::OnEnable() {
    const DataCharacter row = CharacterRow(characterType, bodyType);
    SetStartHealth(row.health);
    if (mRigidbody2D && row.mass > 0) mRigidbody2D->SetMass(row.mass);
    if (ry::HingeJoint* hinge = hingeJoint2d.Get()) {
        const float m = CharacterTotalMass(characterType) * (bodyType == BodyType::Foot ? kFootStrength : 1.0f);
        defHingeJointBreakForce = kBreakForcePerMass * m;
        defHingeJointBreakTorque = kBreakTorquePerMass * m;
        hinge->SetBreakForce(defHingeJointBreakForce);
        hinge->SetBreakTorque(defHingeJointBreakTorque);
    }
    if (GameMgr::instance && GameMgr::instance->gameEvents) {
        resumeToken_ = GameMgr::instance->gameEvents->onResumeGame.Add([this] { ResyncAfterPause(); });
        subscribedResume_ = true;
    }
}

void BaseBodyPartController::OnDisable() {
    if (subscribedResume_ && GameMgr::instance && GameMgr::instance->gameEvents)
        GameMgr::instance->gameEvents->onResumeGame.Remove(resumeToken_);
    subscribedResume_ = false;
}

void BaseBodyPartController::OnDestroy() {
    if (isHolding && ItemStandIns::Get().hideMenuMiniAction) ItemStandIns::Get().hideMenuMiniAction();
}

void BaseBodyPartController::ConnectPart(BaseBodyPartController& other) {
    auto has = [](const auto& list, BaseBodyPartController* p) {
        return std::find(list.begin(), list.end(), p) != list.end();
    };
    if (!has(partsConnected, &other)) partsConnected.emplace_back(&other);
    if (!has(other.partsConnected, this)) other.partsConnected.emplace_back(this);
}

// --- health and joint -------------------------------------------------------------

void BaseBodyPartController::SetStartHealth(float health) {
    maxHealth = health;
    currentHealth = health;
    SetHealth(health);
}

void BaseBodyPartController::SetHealth(float value) {
    currentHealth = std::clamp(value, -1.0f, std::max(maxHealth, -1.0f));
    ry::HingeJoint* hinge = hingeJoint2d.Get();
    if (!hinge) return;
    // Without data (no health) the part keeps the template's joint.
    const float ratio = maxHealth > 0 ? Clamp01(currentHealth / maxHealth) : 1.0f;
    FlipHingeJointLimit(!(gameObject().lossyScale().x < 0));
    hinge->SetBreakForce(defHingeJointBreakForce > 0 ? defHingeJointBreakForce * ratio : hinge->breakForce());
    hinge->SetBreakTorque(defHingeJointBreakTorque > 0 ? defHingeJointBreakTorque * ratio : hinge->breakTorque());
}

void BaseBodyPartController::FlipHingeJointLimit(bool isRight) {
    ry::HingeJoint* hinge = hingeJoint2d.Get();
    if (!hinge) return;
    const float ratio = maxHealth > 0 ? Clamp01(currentHealth / maxHealth) : 1.0f;
    const float lower = std::lerp(maxLowerAngle, defLowerAngle, ratio);
    const float upper = std::lerp(maxUpperAngle, defUpperAngle, ratio);
    // The engine mirrors anchors but not limits: a left-facing part bends the
    // other way round.
    if (isRight)
        hinge->SetLimits(lower, upper);
    else
        hinge->SetLimits(-upper, -lower);
}

void BaseBodyPartController::TakeDamage(float _damage, ry::Vec2, SourceTakeDamage) {
    if (!std::isfinite(_damage)) return;
    SetHealth(currentHealth - _damage);
    // STAND-IN: each body material passes the hit on to the human's health
    // (and bleeds, dents or splinters) in its own way.
    if (humanController) humanController->SetHealth(humanController->Health() - _damage);
}

bool BaseBodyPartController::IsParentDied() const { return !humanController || humanController->IsDied(); }

ry::GameObject* BaseBodyPartController::GetParentObject() const {
    return humanController ? &humanController->gameObject() : nullptr;
}

// --- limb loss ------------------------------------------------------------------------

void BaseBodyPartController::OnJointBreak(ry::Joint& joint) {
    if (&joint != hingeJoint2d.Get()) return;
    LoseLimb();
}

void BaseBodyPartController::LoseLimb() {
    ry::HingeJoint* hinge = hingeJoint2d.Get();
    if (auto* cf = gameObject().GetComponent<ry::ConstantForce>()) ry::Destroy(cf);
    if (hinge && hinge->connectedBody()) {
        auto* other = hinge->connectedBody()->gameObject().GetComponent<BaseBodyPartController>();
        ry::ConstantForce* otherForce = hinge->connectedBody()->gameObject().GetComponent<ry::ConstantForce>();
        if (other && otherForce) {
            std::erase(partsConnected, ry::Ref<BaseBodyPartController>(other));
            std::erase(other->partsConnected, ry::Ref<BaseBodyPartController>(this));
            ry::Destroy(otherForce);
        }
    }
    if (hinge && !hinge->broken()) ry::Destroy(hinge);
    hingeJoint2d = nullptr;
    if (frictionJointDefault) ry::Destroy(frictionJointDefault.Get());
    frictionJointDefault = nullptr;
    if (!humanController) return;
    humanController->MarkBreakedPart();
    if (bodyType != BodyType::Hand) humanController->Dead();
}

void BaseBodyPartController::ResyncAfterPause() {
    if (mRigidbody2D) mRigidbody2D->SetPosition(gameObject().position());
    ry::HingeJoint* hinge = hingeJoint2d.Get();
    if (hinge && HingeStretch(*hinge) > kMaxStretchAfterPause) LoseLimb();
}

// --- contacts ----------------------------------------------------------------------------

void BaseBodyPartController::OnCollisionEnter(const ry::Collision&) {
    if (bodyType == BodyType::Foot && humanController) humanController->AddFootCollision(1);
}

void BaseBodyPartController::OnCollisionExit(const ry::Collision&) {
    if (bodyType == BodyType::Foot && humanController) humanController->AddFootCollision(-1);
}

// --- gravity -------------------------------------------------------------------------------

void BaseBodyPartController::TurnOffGravityScale(BaseBodyPartController* source) {
    if (isOffGravity) return;
    isOffGravity = true;
    cacheGravity = GetCurrentGravity();
    cacheMass = GetMassObject();
    if (mRigidbody2D) mRigidbody2D->SetGravityScale(0);
    sourceChangeGravity = source;
    for (const auto& n : partsConnected)
        if (n && n.Get() != source) n->TurnOffGravityScale(this);
    sourceChangeGravity = nullptr;
}

void BaseBodyPartController::TurnOnGravityScale(BaseBodyPartController* source) {
    // Gravity given back kills: the body was left without its balance.
    if (humanController) humanController->Dead();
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
float BaseBodyPartController::GetWeightObject() { return GetMassObject() * GetCurrentGravity() * ry::kStandardGravity; }

// --- player operations ------------------------------------------------------------------

void BaseBodyPartController::HoldObject() {
    isHolding = true;
    if (ItemStandIns::Get().showMenuMiniAction) ItemStandIns::Get().showMenuMiniAction(CategoryItemType::Living, *this);
}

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

MaterialType BaseBodyPartController::GetMaterialObject() { return ConstantsOf(characterType).material; }

ObjectID BaseBodyPartController::GetObjectId() { return ConstantsOf(characterType).item; }

void BaseBodyPartController::Flip() {
    if (ry::GameObject* root = GetParentObject(); root && humanController)
        humanController->FlipAllPart(root->localScale().x < 0);
}

void BaseBodyPartController::RunAnimWalk(bool isActive) {
    if (humanController) isActive ? humanController->RunAnimWalk() : humanController->CleanAnim();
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
    if (!isOffGravity && mRigidbody2D && std::isfinite(gravityScale)) mRigidbody2D->SetGravityScale(gravityScale);
}

float BaseBodyPartController::DataMass() const {
    const float mass = CharacterRow(characterType, bodyType).mass;
    return mass > 0 ? mass : (mRigidbody2D ? mRigidbody2D->mass() : 1.0f);
}

void BaseBodyPartController::Resize(float _scale) {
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
        const float parentScale = gameObject().parent() ? std::fabs(gameObject().parent()->localScale().x) : 1.0f;
        const float s = parentScale > 0 ? _scale / parentScale : _scale;
        gameObject().SetLocalScale({s, s});
    }
    if (!isOffGravity && mRigidbody2D) mRigidbody2D->SetMass(std::max(1.0f, DataMass() * _scale));
}

void BaseBodyPartController::Clear() {
    ClearAnim();
    for (auto& entry : dictStatusActions) entry.second = false;
    // The human rests at scale 1 (its art is drawn for it) and keeps its facing.
    const float sign = gameObject().localScale().x < 0 ? -1.0f : 1.0f;
    if (humanController && GetParentObject() == &gameObject())
        humanController->SetRootScale({sign, 1});
    else
        gameObject().SetLocalScale({sign, 1});
    if (mRigidbody2D) {
        mRigidbody2D->SetGravityScale(1);
        mRigidbody2D->SetMass(DataMass());
    }
    if (fixedJointPin) ry::Destroy(fixedJointPin.Get());
    fixedJointPin = nullptr;
}

void BaseBodyPartController::ForceSetScale(bool pivotXGreaterZero, bool pivotYGreaterZero) {
    const float a = std::fabs(gameObject().localScale().x);
    gameObject().SetLocalScale({pivotXGreaterZero ? a : -a, pivotYGreaterZero ? a : -a});
}

bool BaseBodyPartController::GetStateAction(ActionObjectType actionType) {
    auto it = dictStatusActions.find(actionType);
    return it != dictStatusActions.end() && it->second;
}

void BaseBodyPartController::NotImplemented(const char* operation) const {
    RY_FAIL(std::string("body part \"") + gameObject().name() + "\": " + operation +
            " is not implemented for body parts");
}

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
