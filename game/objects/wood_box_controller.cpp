/*
 * Drives a crate's damage and fire on top of the breakable block. Contacts and burn ticks both
 * take health through SetHealth, and a hard enough contact calls Break directly. Fire is a looping
 * tween paired with the isFiring flag: each tick hurts the crate, then lights the items around it,
 * whose own StartBurn takes over from there.
 */
#include "game/objects/wood_box_controller.hpp"

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/collision.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/resources/component_registry.hpp"
#include "engine/tween/tween_system.hpp"
#include "game/core/config/layermask_config.hpp"
#include "game/core/utilities.hpp"
#include "game/objects/item_of_collider.hpp"
#include "game/data/data_weapon.hpp"
#include "game/objects/object_resources.hpp"

namespace game {

namespace {

// Planks fly off with an impulse of this share of the box's mass.
constexpr float kPushMin = 0.7f;
constexpr float kPushMax = 1.0f;

}  // namespace

void WoodBoxController::ReadFields(ry::FieldReader& f, WoodBoxController& c) {
    ReadFieldsOfKind(f, c, MaterialType::Wood, "a wood box is Wood");
}

void WoodBoxController::Awake() {
    BreakableBlock::Awake();
    ObjectResources::WarmSound(SoundID::WoodBurn);
    // A missing flame is only logged, so later uses of fireParticle check for null.
    fireParticle = gameObject().FindChild("fireParticle");
    if (!fireParticle)
        ry::LogError("wood box \"" + gameObject().name() + "\": the template has no \"fireParticle\"; it burns unseen");
}

void WoodBoxController::OnEnable() {
    const Column columns[] = {
        {"para1 (maxHealth)", &DataWeapon::para1, &maxHealth, kFallbackHealth},
        {"para2 (markForceTakeDamage)", &DataWeapon::para2, &markForceTakeDamage, kNeverByContact},
        {"para3 (markForceBreak)", &DataWeapon::para3, &markForceBreak, kNeverByContact},
    };
    ReadColumns(columns);
    ResetBlock();
    isFiring = false;
    if (ry::GameObject* fire = fireParticle.Get()) fire->SetActive(false);
}

void WoodBoxController::OnCollisionEnter(const ry::Collision& collision) {
    const float m = UltilsFuntion::ComputeTotalImpulse(collision).Length();
    // Both thresholds are strict and use the same impulse: with a damage mark of 10 and 30 health,
    // an impulse of 10 does nothing and one of 12 leaves 18.
    if (m > markForceTakeDamage) SetHealth(currentHealth - m);
    if (m > markForceBreak) Break();
    // The hit may just have broken the crate, and a broken one must not catch fire.
    if (IsBroken() || !collision.otherCollider) return;
    if (IGeneralObject* other = ItemOf(*collision.otherCollider); other && other->IsFiring()) StartBurn();
}

void WoodBoxController::StartBurn() {
    if (isFiring || IsBroken()) return;
    tweenBurn.Kill();
    // The loop runs until killed and costs 8 health every 0.2 seconds, or 40 a second.
    tweenBurn = ry::Tweens::Of(scene())
                    .DelayedCall(kBurnInterval, [this] { BurnTick(); }, this)
                    .SetEase(ry::Ease::Linear)
                    .SetLoops(-1);
    isFiring = true;
    if (ry::GameObject* fire = fireParticle.Get()) fire->SetActive(true);
    ObjectResources::PlaySound(SoundID::WoodBurn);
}

void WoodBoxController::StopBurn() { PutOut(); }

void WoodBoxController::Freeze() { PutOut(); }

void WoodBoxController::PutOut() {
    if (!isFiring) return;
    tweenBurn.Kill();
    tweenBurn = {};
    isFiring = false;
    if (ry::GameObject* fire = fireParticle.Get()) fire->SetActive(false);
}

void WoodBoxController::BurnTick() {
    SetHealth(currentHealth - kBurnDamage);
    // The damage just dealt can break the crate, which then no longer spreads its fire.
    if (!IsBroken()) SpreadFire();
}

void WoodBoxController::SpreadFire() {
    ry::PhysicsWorld* world = ry::PhysicsWorld::Of(scene());
    auto* own = gameObject().GetComponent<ry::Collider>();
    if (!world || !own) return;
    ry::Bounds b = own->bounds();
    if (b.IsEmpty()) return;
    const ry::Vec2 margin{kTouchMargin, kTouchMargin};
    b.min = b.min - margin;
    b.max = b.max + margin;
    // The query is an unrotated box around the bounds: a crate 1 unit wide is searched over 1.1,
    // and a tilted one reaches somewhat past its corners.
    const std::vector<ry::Collider*> touching = world->OverlapBox((b.min + b.max) * 0.5f, b.max - b.min, 0,
                                                                  {.layerMask = LayermaskConfig::maskCanSelect()});
    for (ry::Collider* c : touching) {
        IGeneralObject* item = ItemOf(*c);
        // The query can return the crate's own collider, and several colliders may lead to one
        // item, so itself and items already alight are skipped.
        if (item && item != this && !item->IsFiring()) item->StartBurn();
    }
}

// Only the ticking ends here; isFiring and the flame stay as they are until OnEnable clears them.
void WoodBoxController::StopTimers() {
    BreakableBlock::StopTimers();
    tweenBurn.Kill();
    tweenBurn = {};
}

void WoodBoxController::OnBreaking() {
    // The planks come out where the box was: its own collider must not throw them.
    if (auto* own = gameObject().GetComponent<ry::Collider>()) own->SetEnabled(false);
}

ry::Vec2 WoodBoxController::PiecePush() {
    const float mass = mRigidbody2D ? mRigidbody2D->mass() : 0.0f;
    // The random vector is at most 1 long, so a mass of 10 gives an impulse between 0 and 10 in a
    // random direction. Without a body the push is zero.
    return RandomInsideUnitCircle() * (ry::Random::Range(kPushMin, kPushMax) * mass);
}

}  // namespace game
