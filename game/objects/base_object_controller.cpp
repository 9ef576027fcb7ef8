/*
 * Implements the shared life of an item: Awake takes mass and damage from the data row, remembers
 * the layer and builds the highlight, and the action methods then change the body, the scale and
 * the joints. dictStatusActions records which actions are on, and initMass is the unscaled mass
 * from which Resize, HumanDrop and Clear work. After creation, mass and gravity changes go through
 * OwnBody, so an item without a body skips them. Auto-aim is a repeating tween that searches for a
 * target at intervals and turns the item on its updates until StopAim ends it.
 */
#include "game/objects/base_object_controller.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "engine/core/assert.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/joints.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/resources/component_registry.hpp"
#include "engine/tween/tween_system.hpp"
#include "game/core/config/game_config.hpp"
#include "game/core/config/layermask_config.hpp"
#include "game/core/config/sorting_layer_config.hpp"
#include "game/core/config/table_lookup.hpp"
#include "game/core/utilities.hpp"
#include "game/data/game_data_mgr.hpp"
#include "game/objects/i_live_object.hpp"
#include "game/objects/item_data_source.hpp"
#include "game/objects/item_stand_ins.hpp"
#include "game/shell/game_mgr.hpp"

namespace game {

namespace {

// Seconds between two searches for a target while auto-aiming.
constexpr float kAimSearchInterval = 0.3f;
// Share of the remaining turn taken every frame while aiming.
constexpr float kAimTurnFactor = 0.1f;
constexpr int kHighlightSortingOrder = 15;

std::string Describe(const ry::GameObject& go, ObjectID id) {
    return "item \"" + go.name() + "\" (" + DescribeEnum(id) + ")";
}

}  // namespace

// --- creation and destruction ---------------------------------------------------------

void BaseObjectController::Awake() {
    using A = ActionObjectType;
    // Seeds the keys that GetStateAction looks up; an action left out here counts as not offered
    // until some method writes its entry.
    for (A a : {A::Active, A::Freeze, A::Record, A::CameraFollow, A::Resize, A::ChangeGravity, A::AutoAim})
        dictStatusActions[a] = false;

    mRigidbody2D = gameObject().GetComponent<ry::RigidBody>();
    // The row is found by objectID, so the ID has to be set before Awake runs.
    if (auto row = ReadDataRow()) {
        initMass = row->mass;
        damage = row->damage;
        if (mRigidbody2D) mRigidbody2D->SetMass(initMass);
    } else if (mRigidbody2D) {
        // Without a row the template's own mass stands, so the item still behaves.
        initMass = mRigidbody2D->mass();
    }
    // Has to be read before the first drag or pickup changes the layer, because EndDrag restores
    // this value.
    initLayer_ = gameObject().layer();
    CreateMainHighlightObject();
}

void BaseObjectController::OnDestroy() {
    StopAim();
    // Closes the bar only for an item still under the finger; otherwise the bar may belong to
    // another item.
    if (isHolding && ItemStandIns::Get().hideMenuMiniAction) ItemStandIns::Get().hideMenuMiniAction();
    if (!onDestroyThis.Empty()) onDestroyThis.Invoke(gameObject());
}

std::optional<DataWeapon> BaseObjectController::ReadDataRow() const {
    const GameDataMgr* data = ItemDataSource();
    if (!data) {
        ry::LogError(Describe(gameObject(), objectID) + ": the item data is not loaded; the template's values stay");
        return std::nullopt;
    }
    auto it = data->dictDataWeapons.find(objectID);
    if (it == data->dictDataWeapons.end()) {
        ry::LogError(Describe(gameObject(), objectID) + ": dataItems has no row for this item");
        return std::nullopt;
    }
    return it->second;
}

void BaseObjectController::ReadFields(ry::FieldReader& f, BaseObjectController& c) {
    ReadObjectIDField(f, c.objectID);
}

// --- highlight ----------------------------------------------------------------------

void BaseObjectController::CreateMainHighlightObject() {
    auto* target = gameObject().GetComponent<ry::SpriteRenderer>();
    if (!target) {
        // An item whose root has no renderer can carry its picture on a descendant named
        // "mainSprite".
        if (ry::GameObject* main = gameObject().FindRecursive("mainSprite"))
            target = main->GetComponent<ry::SpriteRenderer>();
    }
    if (!target) return;  // no sprite: the item simply has no highlight
    goHighlight = CreateHighLightSprite(*target);
    HideHighLight();
}

ry::GameObject* BaseObjectController::CreateHighLightSprite(ry::SpriteRenderer& targetSprite) {
    ry::GameObject* go = scene().CreateObject("highlight", &targetSprite.gameObject());
    const ry::Sprite& source = targetSprite.sprite();
    ry::Sprite overlay = UltilsFuntion::CreateSpriteOverlay(source, ry::Color::White());
    // The silhouette has the source's pixels; scaling by the ratio of the two
    // pixels-per-unit makes it cover the source exactly whatever either uses.
    const float s = source.pixelsPerUnit > 0 && overlay.valid() ? overlay.pixelsPerUnit / source.pixelsPerUnit : 1.0f;
    go->SetLocalPosition({0, 0});
    go->SetLocalRotation(0);
    // For example, a source at 100 pixels per unit with an overlay at 50 gives s = 0.5, which
    // halves an overlay that would otherwise be twice too large.
    go->SetLocalScale({s, s});
    auto* renderer = go->AddComponent<ry::SpriteRenderer>();
    renderer->SetSprite(std::move(overlay));
    renderer->SetColor(GameConfig::ColorHighlightYellow.ToColor());
    renderer->SetSortingLayer(SortingLayerConfig::LayerOf(SortingLayerConfig::Layer_Effect));
    renderer->SetSortingOrder(kHighlightSortingOrder);
    return go;
}

void BaseObjectController::ShowHighLight(ry::Color colorOverlay) {
    ry::GameObject* go = goHighlight.Get();
    if (!go || go->activeSelf()) return;  // already visible: the first colour stays
    go->SetActive(true);
    if (auto* r = go->GetComponent<ry::SpriteRenderer>()) r->SetColor(colorOverlay);
}

void BaseObjectController::HideHighLight() {
    ry::GameObject* go = goHighlight.Get();
    if (go && go->activeSelf()) go->SetActive(false);
}

// --- the player's finger -------------------------------------------------------------

void BaseObjectController::HoldObject() {
    isHolding = true;
    // Disabled rather than destroyed, so that DropObject can switch the same joint back on and
    // aiming goes on.
    if (jointAutoAim) jointAutoAim->SetEnabled(false);
    if (auto& show = ItemStandIns::Get().showMenuMiniAction) show(GetCategoryItem(), *this);
}

void BaseObjectController::DropObject() {
    isHolding = false;
    if (jointAutoAim) jointAutoAim->SetEnabled(true);
    if (auto& hide = ItemStandIns::Get().hideMenuMiniAction) hide();
}

// Pair with EndDrag, which gives the item and its children initLayer_ and Dynamic bodies whatever
// each had before. A subclass whose children need another layer sets it again after the base
// EndDrag, as BreakableBlock does for its pieces.
void BaseObjectController::BeginDrag() {
    gameObject().SetLayerRecursive(LayermaskConfig::LayerOf(LayermaskConfig::Layer_NoTrigger));
    ry::RigidBody::SetBodyTypeInChildren(gameObject(), ry::BodyType::Kinematic);
}

void BaseObjectController::EndDrag() {
    gameObject().SetLayerRecursive(initLayer_);
    ry::RigidBody::SetBodyTypeInChildren(gameObject(), ry::BodyType::Dynamic);
}

// --- pin, gravity, mass --------------------------------------------------------------

ry::RigidBody* BaseObjectController::OwnBody() const {
    ry::RigidBody* body = mRigidbody2D.Get();
    // A destroyed component stays until the end of the frame, so a body that is on its way out has
    // to be filtered here as well.
    return body && !body->IsBeingDestroyed() ? body : nullptr;
}

void BaseObjectController::MarkWorn() {
    // Nothing in this class sets this back to false: once worn, the item refuses resizing,
    // flipping and aiming for good.
    isWorn_ = true;
    StopAim();
    if (fixedJointPin) ry::Destroy(fixedJointPin.Get());
    fixedJointPin = nullptr;
    // Only the values are reset; the keys stay, so GetStateAction still finds every action it
    // knew.
    for (auto& entry : dictStatusActions) entry.second = false;
}

void BaseObjectController::Pin(bool isPin) {
    // Without a body of its own there is nothing to hold in place, and the
    // menu must not show a pin that is not there (a joint added here would
    // join the body above: it would nail the wearer to the world).
    const bool canPin = OwnBody() != nullptr;
    // On for a joint that exists or can be made now. With neither a body nor a joint, Pin(true)
    // leaves the state false, and a repeated Pin(true) keeps the existing joint.
    dictStatusActions[ActionObjectType::Freeze] = isPin && (canPin || fixedJointPin);
    if (isPin && !fixedJointPin) {
        if (!canPin) return;
        auto* joint = gameObject().AddComponent<ry::FixedJoint>();
        joint->SetEnableCollision(true);
        fixedJointPin = joint;
    } else if (!isPin && fixedJointPin) {
        ry::Destroy(fixedJointPin.Get());
        // The component goes at the end of the frame; forget it now so that a
        // pin in the same frame makes a fresh joint.
        fixedJointPin = nullptr;
    }
}

void BaseObjectController::ChangeGravity(float gravityScale) {
    // While gravity is switched off the request is dropped, not queued: TurnOnGravityScale brings
    // back the scale saved at the switch-off.
    if (isOffGravity_) return;
    if (ry::RigidBody* body = OwnBody()) body->SetGravityScale(gravityScale);
}

void BaseObjectController::ShowChangeGravity(bool isShow) {
    dictStatusActions[ActionObjectType::ChangeGravity] = isShow;
}

float BaseObjectController::GetCurrentGravity() {
    const ry::RigidBody* body = OwnBody();
    return body ? body->gravityScale() : 0.0f;
}

float BaseObjectController::GetMassObject() {
    const ry::RigidBody* body = OwnBody();
    return body ? body->mass() : 0.0f;
}

// A force, not a mass: 10 kg at gravity scale 0.5 gives 5 times the standard gravity. Without a
// body the result is 0.
float BaseObjectController::GetWeightObject() { return GetMassObject() * GetCurrentGravity() * ry::kStandardGravity; }

void BaseObjectController::SetMass(float kg) {
    if (ry::RigidBody* body = OwnBody()) body->SetMass(kg);
}

void BaseObjectController::TurnOffGravityScale() {
    // A second switch-off must not overwrite the saved values with the
    // switched-off ones (the item would never fall again).
    if (isOffGravity_) return;
    isOffGravity_ = true;
    // Both values must be saved before the body is changed below. The mass is the body's current
    // one, so it already includes the effect of a resize, unlike initMass.
    cacheGravity_ = GetCurrentGravity();
    cacheMass_ = GetMassObject();
    if (ry::RigidBody* body = OwnBody()) body->SetGravityScale(0);
    SetMass(1);
}

void BaseObjectController::TurnOnGravityScale() {
    if (!isOffGravity_) return;
    isOffGravity_ = false;
    if (ry::RigidBody* body = OwnBody()) body->SetGravityScale(cacheGravity_);
    SetMass(cacheMass_);
}

// --- size and mirroring --------------------------------------------------------------

void BaseObjectController::Resize(float _scale) {
    // Worn, the item keeps the size of the part it covers (the wearer resizes both).
    if (!std::isfinite(_scale) || isWorn_) return;
    const float s = std::clamp(_scale, GameConfig::MinScaleObject, GameConfig::MaxScaleObject);
    // Only the sign of x is carried through a resize; a scale of exactly 0 counts as mirrored.
    const bool mirrored = !(gameObject().localScale().x > 0);
    gameObject().SetLocalScale({mirrored ? -s : s, s});
    // Mass follows the scale linearly and always starts from initMass, so repeated resizes do not
    // add up: with initMass 10, s = 2 gives 20 and then s = 1 gives 10 again. An item held by a
    // human or without gravity has been set to mass 1, which must not be overwritten here.
    if (!isHumanHolding && !isOffGravity_) SetMass(initMass * s);
}

void BaseObjectController::ShowResize(bool isShow) { dictStatusActions[ActionObjectType::Resize] = isShow; }

void BaseObjectController::Flip() {
    if (isWorn_) return;  // it faces the way its wearer does
    ry::Vec2 s = gameObject().localScale();
    // The sign of x is the only record of the facing: Resize, GetOffsetHumanHold and AutoAim all
    // read it back from there.
    gameObject().SetLocalScale({-s.x, s.y});
}

void BaseObjectController::ForceSetScale(bool pivotXGreaterZero, bool pivotYGreaterZero) {
    if (isWorn_) return;
    // The size comes from x alone and is used for both axes: a scale of (-2, 1) with both flags
    // true becomes (2, 2).
    const float m = std::fabs(gameObject().localScale().x);
    gameObject().SetLocalScale({pivotXGreaterZero ? m : -m, pivotYGreaterZero ? m : -m});
}

void BaseObjectController::Clear() {
    for (auto& entry : dictStatusActions) entry.second = false;
    if (!isWorn_) gameObject().SetLocalScale({1, 1});
    if (ry::RigidBody* body = OwnBody()) body->SetGravityScale(1);
    // initMass is the mass at scale 1, which was restored above. A worn item keeps its scale, but
    // it has no body of its own for this to reach.
    SetMass(initMass);
    if (fixedJointPin) ry::Destroy(fixedJointPin.Get());
    fixedJointPin = nullptr;
    StopAim();
}

void BaseObjectController::CameraFollow(bool isFollow) {
    dictStatusActions[ActionObjectType::CameraFollow] = isFollow;
}

bool BaseObjectController::GetStateAction(ActionObjectType actionType) {
    const bool* state = FindEntry(dictStatusActions, actionType);
    // Asking for an action that is not in the map trips the assertion and then reads as off.
    if (!RY_ASSERT_MSG(state, Describe(gameObject(), objectID) + " offers no " + DescribeEnum(actionType))) return false;
    return *state;
}

CategoryItemType BaseObjectController::GetCategoryItem() {
    const GameDataMgr* data = ItemDataSource();
    // Without item data the answer is FireArm, so HoldObject still has a category to pass to the
    // menu.
    return data ? data->GetCategoryWeapon(objectID) : CategoryItemType::FireArm;
}

// --- humans -----------------------------------------------------------------------

void BaseObjectController::HumanPickup(int layerHuman, HumanController*) {
    gameObject().SetLayerRecursive(layerHuman);
    isHumanHolding = true;
    // In a hand the item has mass 1 whatever its size; HumanDrop works the real mass out again.
    SetMass(1);
}

void BaseObjectController::HumanDrop() {
    isHumanHolding = false;
    // The scale is read at the drop, so a resize during the hold counts. The absolute value is
    // needed because a mirrored item has a negative x: initMass 4 at x = -1.5 gives 6.
    SetMass(initMass * std::fabs(gameObject().localScale().x));
}

ry::Vec2 BaseObjectController::GetOffsetHumanHold() {
    ry::GameObject* point = gameObject().FindRecursive("pointHandHold");
    if (!point) return {0, 0};
    const ry::Vec2 s = gameObject().localScale();
    const ry::Vec2 p = point->localPosition();
    // Applies the mirroring but not the size: a point at (0.5, 0.2) on an item scaled (-2, 2)
    // gives (-0.5, 0.2).
    return {p.x * (s.x > 0 ? 1.0f : -1.0f), p.y * (s.y > 0 ? 1.0f : -1.0f)};
}

float BaseObjectController::GetAngleOffsetHumanHold() {
    ry::GameObject* point = gameObject().FindRecursive("pointHandHold");
    return point ? point->localRotation() : 0.0f;
}

float BaseObjectController::GetCurrentRadiusAttack() {
    RY_FAIL(Describe(gameObject(), objectID) + " has no attack range");
    return 0.0f;
}

// --- auto aim ---------------------------------------------------------------------

void BaseObjectController::AutoAim(bool isActive, float rangeAttack, float offsetAngleAim) {
    // A worn item would turn on its wearer's part: it aims with the wearer's weapon or not at all.
    if (isWorn_) isActive = false;
    dictStatusActions[ActionObjectType::AutoAim] = isActive;
    aim_.rangeAttack = rangeAttack;
    // A mirrored item points the other way, so half a turn is added: an offset of 10 becomes 190.
    // The facing is the one at the time of this call.
    aim_.offsetAngle = offsetAngleAim + (gameObject().localScale().x > 0 ? 0.0f : 180.0f);
    // Forgetting the old target keeps the item still until the first search, one interval from
    // now, finds a new one.
    aim_.target = nullptr;
    aim_.targetAngle = 0;
    if (!isActive) {
        StopAim();
        return;
    }
    // An existing joint is reused, so aiming again with another range or offset does not stack
    // joints.
    if (!jointAutoAim && OwnBody()) {
        auto* joint = gameObject().AddComponent<ry::DistanceJoint>();
        joint->SetEnableCollision(true);
        joint->SetAutoConfigureConnectedAnchor(true);
        // Starts in the state HoldObject would have left it in; DropObject enables it.
        if (isHolding) joint->SetEnabled(false);
        jointAutoAim = joint;
    }
    // One routine at a time: aiming again replaces the running one.
    tweenAim_.Kill();
    // The routine belongs to this component, so it dies with the item even if
    // nobody stops it (a repeating callback must never outlive what it turns).
    tweenAim_ = ry::Tweens::Of(scene())
                   .DelayedCall(kAimSearchInterval, [this] { AimFindTarget(); }, this)
                   .SetEase(ry::Ease::Linear)
                   .SetLoops(-1)
                   .OnUpdate([this] { AimTurnTowardsTarget(); });
}

// May be called when nothing is aiming, as Clear, MarkWorn and OnDestroy do without checking
// first.
void BaseObjectController::StopAim() {
    if (jointAutoAim) ry::Destroy(jointAutoAim.Get());
    jointAutoAim = nullptr;
    tweenAim_.Kill();
    tweenAim_ = {};
    aim_.target = nullptr;
}

void BaseObjectController::AimFindTarget() {
    auto& find = ItemStandIns::Get().findNearestLiveObject;
    // With no search function registered there is never a target, and the item keeps its rotation.
    ry::GameObject* found = find ? find(gameObject(), aim_.rangeAttack) : nullptr;
    aim_.target = found;
    if (!found) return;
    ry::Vec2 aimPoint = found->position();
    // A living target is aimed at a random point of its body, chosen anew at each search; anything
    // else is aimed at its position.
    if (auto* live = found->GetComponent<ILiveObject>()) aimPoint = live->GetRandomPosBody();
    const ry::RigidBody* body = OwnBody();
    const ry::Vec2 from = body ? body->position() : gameObject().position();
    const ry::Vec2 d = aimPoint - from;
    // Converts radians to degrees: d = (0, 1) gives 90. The angle changes only at a search, so
    // between searches the item turns towards where the target was last seen.
    aim_.targetAngle = std::atan2(d.y, d.x) * 180.0f / std::numbers::pi_v<float>;
}

void BaseObjectController::AimTurnTowardsTarget() {
    if (!aim_.target) return;
    const float goal = aim_.targetAngle + aim_.offsetAngle;
    if (ry::RigidBody* rb = OwnBody()) {
        // Clears the spin left by physics, which would otherwise add to the turn made below.
        rb->SetAngularVelocity(0);
        // Each update covers a tenth of what remains, so the turn slows near the goal: from 0
        // towards 90 it goes to 9, then to 17.1.
        rb->SetRotation(ry::LerpAngle(rb->rotation(), goal, kAimTurnFactor));
    } else {
        gameObject().SetRotation(ry::LerpAngle(gameObject().rotation(), goal, kAimTurnFactor));
    }
}

}  // namespace game
