// What the human holds and wears: picking the nearest weapon or accessory up,
// the joints that keep a weapon's grip in the hands, letting go (also when the
// weapon is destroyed in the hands), and accessories put on a body part.

#include <cmath>
#include <limits>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/joints.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/characters/base_body_part_controller.hpp"
#include "game/characters/character_data.hpp"
#include "game/characters/human_controller.hpp"
#include "game/core/config/layermask_config.hpp"
#include "game/objects/base_object_controller.hpp"
#include "game/objects/i_accessory_object.hpp"
#include "game/objects/i_base_action_object.hpp"
#include "game/objects/i_general_object.hpp"
#include "game/objects/i_two_hand_hold_weapon.hpp"
#include "game/objects/item_stand_ins.hpp"

namespace game {

namespace {

// An accessory is drawn just over the part that wears it.
constexpr int kAccessorySortingAbovePart = 2;

float Sign(float v) { return v < 0 ? -1.0f : 1.0f; }

bool IsYonduArrow(IGeneralObject* item) { return item && item->GetObjectId() == ObjectID::YonduArrow; }

}  // namespace

// --- picking up -----------------------------------------------------------------------

ry::GameObject* HumanController::NearestInReach(float radius, bool accessory) {
    auto* world = ry::PhysicsWorld::Of(scene());
    if (!world || !trLowerBody) return nullptr;
    const ry::Vec2 root = gameObject().position();
    ry::GameObject* nearest = nullptr;
    float best = std::numeric_limits<float>::infinity();
    for (const ry::RaycastHit& hit : world->BoxCastAll(trLowerBody->position(), {radius, radius}, 0, {1, 0}, 0,
                                                       {.layerMask = LayermaskConfig::maskCanSelect()})) {
        ry::GameObject* go = hit.gameObject;
        if (!go) continue;
        if (accessory) {
            if (!go->GetComponent<IAccessoryObject>()) continue;
        } else {
            auto* item = go->GetComponent<IGeneralObject>();
            if (!item || !item->IsHumanCanHold()) continue;
        }
        const float d = ry::Distance(hit.point, root);
        if (d < best) {
            best = d;
            nearest = go;
        }
    }
    return nearest;
}

void HumanController::PickWeaponNearest(float radius) {
    // Without the back hand's hold point (a broken template, told when the
    // human was made) there is nowhere to hold a weapon.
    if (isHoldWeapon || isDied || !trPointBackHoldWeapon) return;
    ry::GameObject* weapon = NearestInReach(radius, false);
    auto* body = weapon ? weapon->GetComponent<ry::RigidBody>() : nullptr;
    if (!body) return;
    weaponLayerBefore_ = weapon->layer();
    weapon->GetComponent<IGeneralObject>()->HumanPickup(gameObject().layer(), this);
    HoldWeapon(*body);
}

bool HumanController::PickAccessoryNearest(float radius) {
    if (isDied) return false;
    ry::GameObject* found = NearestInReach(radius, true);
    auto* accessory = found ? found->GetComponent<IAccessoryObject>() : nullptr;
    if (!accessory) return false;
    const BodyType target = accessory->TargetBodyPartApply();
    for (BaseBodyPartController* part : LiveParts()) {
        if (part->GetBodyType() != target || AccessoryOn(part->gameObject())) continue;
        accessory->ApplyAccessoryToHuman(found, &part->gameObject());
        return true;
    }
    return false;
}

// --- holding --------------------------------------------------------------------------

ry::Vec2 HumanController::AnchorOfGrip(const ry::GameObject& weapon, ry::Vec2 offset) {
    // The weapon reports its grip mirrored with it; a joint anchor lives in
    // the weapon's scaled local space, which mirrors it already.
    const ry::Vec2 s = weapon.localScale();
    return {offset.x * Sign(s.x), offset.y * Sign(s.y)};
}

void HumanController::HoldWeapon(ry::RigidBody& rigiWeapon) {
    if (isDied || isHoldWeapon) return;
    ry::GameObject& weapon = rigiWeapon.gameObject();
    auto* item = weapon.GetComponent<IGeneralObject>();
    if (!item) {
        ry::LogError("human \"" + gameObject().name() + "\": \"" + weapon.name() + "\" is no item; it is not held");
        return;
    }
    holdingWeapon = &weapon;
    const bool facingRight = RootScaleX() > 0;
    item->IsVerticleObject() ? item->ForceSetScale(true, facingRight) : item->ForceSetScale(facingRight, true);

    if (!IsYonduArrow(item)) {
        const ry::Vec2 grip = AnchorOfGrip(weapon, item->GetOffsetHumanHold());
        PlaceWeaponInHand(weapon, grip);
        if (ry::Joint* back = ConnectWeapon(weapon, false, grip)) jointConnectWeapons.emplace_back(back);
        if (auto* twoHand = weapon.GetComponent<ITwoHandHoldWeapon>()) {
            const ry::Vec2 second = AnchorOfGrip(weapon, twoHand->GetOffsetPoint2Connected());
            if (ry::Joint* front = ConnectWeapon(weapon, true, second)) jointConnectWeapons.emplace_back(front);
        }
    }
    if (auto* base = weapon.GetComponent<BaseObjectController>()) {
        weaponDestroyToken_ = base->onDestroyThis.Add([this](ry::GameObject&) { OnHeldWeaponDestroyed(); });
        weaponNotifier_ = base;
    }
    SetStatusAllParts(ActionObjectType::Active, true);
    isHoldWeapon = true;
}

void HumanController::PlaceWeaponInHand(ry::GameObject& weapon, ry::Vec2 gripAnchor) {
    if (!trHandBackHoldWeapon || !trPointBackHoldWeapon) return;
    auto* item = weapon.GetComponent<IGeneralObject>();
    // Facing left, the weapon is the mirror image of the right-facing hold:
    // the grip's angle turns the other way, and a weapon mirrored by its y
    // scale (a blade) is turned half round besides, so that it still points
    // up and forward rather than down.
    const bool facingRight = RootScaleX() > 0;
    const float offset = item->GetAngleOffsetHumanHold();
    const float turn = facingRight ? offset : (item->IsVerticleObject() ? 180 - offset : -offset);
    weapon.SetRotation(trHandBackHoldWeapon->rotation() + turn);
    // Moved so that the grip lands on the hand's hold point: the joint then
    // holds a weapon already in place instead of yanking it there.
    weapon.SetPosition(weapon.position() + (trPointBackHoldWeapon->position() - weapon.TransformPoint(gripAnchor)));
    if (auto* body = weapon.GetComponent<ry::RigidBody>())
        if (auto* hand = trHandBackHoldWeapon->GetComponent<ry::RigidBody>()) {
            body->SetVelocity(hand->velocity());
            body->SetAngularVelocity(hand->angularVelocity());
        }
}

ry::Joint* HumanController::ConnectWeapon(ry::GameObject& weapon, bool twoHanded, ry::Vec2 anchor) {
    ry::GameObject* hand = twoHanded ? trHandFrontHoldWeapon.Get() : trHandBackHoldWeapon.Get();
    ry::GameObject* point = twoHanded ? trPointFrontHoldWeapon.Get() : trPointBackHoldWeapon.Get();
    auto* handBody = hand ? hand->GetComponent<ry::RigidBody>() : nullptr;
    if (!handBody || !point) return nullptr;  // that hand is gone
    ry::Joint* joint = twoHanded ? static_cast<ry::Joint*>(weapon.AddComponent<ry::HingeJoint>())
                                 : static_cast<ry::Joint*>(weapon.AddComponent<ry::FixedJoint>());
    joint->SetConnectedBody(handBody);
    joint->SetEnableCollision(true);
    joint->SetAutoConfigureConnectedAnchor(false);
    joint->SetConnectedAnchor(hand->InverseTransformPoint(point->position()));
    joint->SetAnchor(anchor);
    return joint;
}

size_t HumanController::WeaponJointCount() const {
    size_t n = 0;
    for (const auto& j : jointConnectWeapons) n += j ? 1 : 0;
    return n;
}

// --- letting go -----------------------------------------------------------------------

void HumanController::DropWeapon() { ReleaseWeapon(false); }

void HumanController::OnHeldWeaponDestroyed() { ReleaseWeapon(true); }

void HumanController::ReleaseWeapon(bool weaponGone) {
    if (!isHoldWeapon) return;
    ry::GameObject* weapon = weaponGone ? nullptr : holdingWeapon.Get();
    if (weapon && weapon->IsBeingDestroyed()) weapon = nullptr;
    if (auto* item = weapon ? weapon->GetComponent<IGeneralObject>() : nullptr) {
        item->HumanDrop();
        item->StopHoldActive();
        weapon->SetLayerRecursive(weaponLayerBefore_);
    }
    DestroyWeaponJoints(weapon == nullptr);
    holdingWeapon = nullptr;
    isHoldWeapon = false;
    SetStatusAllParts(ActionObjectType::Active, false);
    EndAutoAttack();
}

void HumanController::FlipHeldWeapon() {
    ry::GameObject* weapon = isHoldWeapon ? holdingWeapon.Get() : nullptr;
    auto* item = weapon ? weapon->GetComponent<IGeneralObject>() : nullptr;
    if (!item) return;
    if (item->IsVerticleObject())
        item->FlipVerticle();
    else if (auto* action = weapon->GetComponent<IBaseActionObject>())
        action->Flip();
    if (IsYonduArrow(item)) return;
    PlaceWeaponInHand(*weapon, AnchorOfGrip(*weapon, item->GetOffsetHumanHold()));
    // The joints keep the angle they were made at; the mirrored hold has its own.
    for (auto& joint : jointConnectWeapons)
        if (ry::Joint* j = joint.Get()) j->Reconfigure();
}

void HumanController::DestroyWeaponJoints(bool weaponGone) {
    // Through a handle to the very component notified: the weapon may be on
    // its way out with the human (a scene torn down) and must not call back.
    if (BaseObjectController* base = weaponNotifier_.Get(); base && !weaponGone)
        base->onDestroyThis.Remove(weaponDestroyToken_);
    weaponNotifier_ = nullptr;
    weaponDestroyToken_ = 0;
    for (auto& joint : jointConnectWeapons)
        if (ry::Joint* j = joint.Get()) ry::Destroy(j);
    jointConnectWeapons.clear();
}

// --- masses -------------------------------------------------------------------------

float HumanController::GetTotalMassHand() const {
    return CharacterRow(characterType, BodyType::Arm).mass + CharacterRow(characterType, BodyType::Hand).mass;
}

float HumanController::GetTotalMassHandHoldWeapon() const {
    float mass = GetTotalMassHand();
    if (ry::GameObject* weapon = isHoldWeapon ? holdingWeapon.Get() : nullptr)
        if (auto* item = weapon->GetComponent<IGeneralObject>()) mass += item->GetMassObject();
    return mass;
}

// --- accessories ----------------------------------------------------------------------

ry::GameObject* HumanController::AccessoryOn(ry::GameObject& bodyPart) const {
    for (const auto& [part, accessory] : dictAccessoriesBody)
        if (part.Get() == &bodyPart) return accessory.Get();
    return nullptr;
}

bool HumanController::ApplyAccessories(ry::GameObject& _accessory, ry::GameObject& bodyPart, ry::Vec2 offsetLocalPos) {
    // A worn accessory that has gone frees its part.
    std::erase_if(dictAccessoriesBody, [&](const auto& entry) { return entry.first.Get() == &bodyPart && !entry.second; });
    if (AccessoryOn(bodyPart)) return false;

    auto* sprite = _accessory.GetComponent<ry::SpriteRenderer>();
    if (auto* partSprite = bodyPart.GetComponent<ry::SpriteRenderer>(); sprite && partSprite) {
        sprite->SetSortingLayer(partSprite->sortingLayer());
        sprite->SetSortingOrder(partSprite->sortingOrder() + kAccessorySortingAbovePart);
    }
    if (ItemStandIns::Get().forceDropObject) ItemStandIns::Get().forceDropObject();
    if (ItemStandIns::Get().hideActionMenus) ItemStandIns::Get().hideActionMenus();

    _accessory.SetLayerRecursive(gameObject().layer());
    dictAccessoriesBody.emplace_back(&bodyPart, &_accessory);
    for (ry::Joint* j : _accessory.GetComponents<ry::Joint>()) ry::Destroy(j);
    if (auto* body = _accessory.GetComponent<ry::RigidBody>()) ry::Destroy(body);
    _accessory.SetParent(&bodyPart, false);
    _accessory.SetLocalScale({1, 1});
    _accessory.SetLocalRotation(0);
    _accessory.SetLocalPosition(offsetLocalPos);
    return true;
}

void HumanController::ForEachAccessory(bool active) {
    for (const auto& [part, accessory] : dictAccessoriesBody)
        if (ry::GameObject* go = accessory.Get())
            if (auto* action = go->GetComponent<IBaseActionObject>()) active ? action->Active() : action->Deactive();
}

void HumanController::DestroyAccessories() {
    for (const auto& [part, accessory] : dictAccessoriesBody)
        if (ry::GameObject* go = accessory.Get()) ry::Destroy(go);
    dictAccessoriesBody.clear();
}

void HumanController::SetStatusAllParts(ActionObjectType type, bool value) {
    for (BaseBodyPartController* part : LiveParts()) part->SetStatusAction(type, value);
}

}  // namespace game

namespace game {

// --- as weapons see the human ---------------------------------------------------------

std::optional<BodyType> HumanController::BodyTypeOf(const ry::GameObject& part) const {
    for (BaseBodyPartController* p : LiveParts())
        if (&p->gameObject() == &part) return p->GetBodyType();
    return std::nullopt;
}

ry::GameObject* HumanController::PartOfType(BodyType type) const {
    for (BaseBodyPartController* p : LiveParts())
        if (p->GetBodyType() == type) return &p->gameObject();
    return nullptr;
}

IArmedHuman* IArmedHuman::Of(HumanController* human) { return human; }

}  // namespace game
