/*
 * Snaps a two-jawed trap shut and hurts what the jaws touch while they close. Awake finds the
 * plate and jaw colliders, and OnCollisionEnter sorts each new contact into a plate hit, which
 * calls Active, or a jaw contact, which calls Bite. Active only starts the clip; the clip's events
 * come back through OnAnimationEvent and open and close the window in which Bite may run. After a
 * snap, isShut_ blocks another one until Deactive reopens the trap.
 */
#include "game/mechanics/trap_controller.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/collision.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/render/animator.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/resources/component_registry.hpp"
#include "game/core/utilities.hpp"
#include "game/objects/i_damage.hpp"
#include "game/objects/i_effect_human.hpp"

namespace game {

namespace {
constexpr const char* kJaws[] = {"trap_left", "trap_right"};
}  // namespace

void TrapController::ReadFields(ry::FieldReader& f, TrapController& c) { BaseObjectController::ReadFields(f, c); }

// A missing part is logged and left out, and setup goes on. Without an animator, for example, a
// plate hit still marks the trap shut and plays its sound.
void TrapController::Awake() {
    BaseObjectController::Awake();
    ry::GameObject& self = gameObject();
    const std::string what = "trap \"" + self.name() + "\": ";
    mAnimator = self.GetComponent<ry::Animator>();
    if (!mAnimator) ry::LogError(what + "the template has no animator; the jaws never move");
    for (const char* name : kJaws) {
        ry::GameObject* jaw = self.FindRecursive(name);
        // The child count is tested before child(0) is read, so a jaw without children ends as
        // null and is reported below.
        ry::Collider* spikes = jaw && jaw->childCount() > 0 ? jaw->child(0)->GetComponent<ry::Collider>() : nullptr;
        if (spikes)
            spikesCollider.emplace_back(spikes);
        else
            ry::LogError(what + "\"" + name + "\" has no jaw collider as its first child; it bites nothing");
    }
    if (ry::GameObject* plate = self.FindRecursive("collidertrap")) colliderTrap = plate->GetComponent<ry::Collider>();
    if (!colliderTrap) ry::LogError(what + "the template has no pressure plate \"collidertrap\"; it never snaps");
}

// The base version is not called, so the highlights made here come from the two jaws alone. They
// start hidden until ShowHighLight.
void TrapController::CreateMainHighlightObject() {
    for (const char* name : kJaws) {
        ry::GameObject* jaw = gameObject().FindRecursive(name);
        auto* sprite = jaw ? jaw->GetComponent<ry::SpriteRenderer>() : nullptr;
        if (!sprite) continue;
        ry::GameObject* highlight = CreateHighLightSprite(*sprite);
        highlight->SetActive(false);
        hightLightObjects.emplace_back(highlight);
    }
}

void TrapController::ShowHighLight(ry::Color colorOverlay) {
    for (auto& highlight : hightLightObjects) {
        if (!highlight) continue;
        highlight->SetActive(true);
        if (auto* r = highlight->GetComponent<ry::SpriteRenderer>()) r->SetColor(colorOverlay);
    }
}

void TrapController::HideHighLight() {
    for (auto& highlight : hightLightObjects)
        if (highlight) highlight->SetActive(false);
}

// Biting does not start here: isActiving waits for the clip's start event, so contacts before that
// moment do no damage.
void TrapController::Active() {
    dictStatusActions[ActionObjectType::Active] = true;
    isShut_ = true;
    if (mAnimator) mAnimator->Play("Active", 0);
    if (auto* snap = gameObject().GetComponent<ry::AudioSource>()) snap->Play();
}

// isActiving is cleared here too, because the trap may be reopened before the clip's end event has
// arrived.
void TrapController::Deactive() {
    isActiving = false;
    isShut_ = false;
    dictStatusActions[ActionObjectType::Active] = false;
    if (mAnimator) mAnimator->Play("Open", 0);
    listObjectTakedamage.clear();
}

void TrapController::StartActiveAnimEvent() {
    // An empty list gives each snap a fresh start, so a body bitten last time can be bitten again.
    listObjectTakedamage.clear();
    isActiving = true;
}

void TrapController::EndActiveAnimEvent() { isActiving = false; }

bool TrapController::OnAnimationEvent(std::string_view name) {
    if (name == "StartActiveAnimEvent") {
        StartActiveAnimEvent();
        return true;
    }
    if (name == "EndActiveAnimEvent") {
        EndActiveAnimEvent();
        return true;
    }
    return false;
}

bool TrapController::IsJaw(const ry::Collider* collider) const {
    return std::any_of(spikesCollider.begin(), spikesCollider.end(),
                       [collider](const ry::Ref<ry::Collider>& c) { return c.Get() == collider; });
}

void TrapController::OnCollisionEnter(const ry::Collision& collision) {
    const float scale = std::fabs(gameObject().localScale().x);
    // The threshold grows with size: at scale 2 or -2 the impulse must exceed 3 x 2 = 6, and
    // exactly 6 does not snap. A contact without a rigid body on the other side never sets it off.
    if (!isShut_ && collision.otherRigidbody && collision.collider == colliderTrap.Get() &&
        UltilsFuntion::ComputeTotalImpulse(collision).Length() > kSnapImpulse * scale) {
        Active();
        return;
    }
    if (isActiving && IsJaw(collision.collider)) Bite(collision);
}

void TrapController::Bite(const ry::Collision& collision) {
    if (!collision.otherCollider) return;
    ry::GameObject& touched = collision.otherCollider->gameObject();
    // Repeats are recognised by the object that owns the touched collider. It is recorded and
    // counted even if it turns out to take no damage.
    for (const auto& done : listObjectTakedamage)
        if (done.Get() == &touched) return;
    listObjectTakedamage.emplace_back(&touched);
    ++bites_;
    const ry::Vec2 point = collision.contactCount > 0 ? collision.contacts[0].point : touched.position();
    IDamage* target = touched.GetComponent<IDamage>();
    // A collider on a child of an item stands for the item.
    if (!target && collision.otherRigidbody) target = collision.otherRigidbody->gameObject().GetComponent<IDamage>();
    // Damage follows size whichever way the trap faces: a damage of 10 at scale -1.5 deals 15.
    if (target) target->TakeDamage(damage * std::fabs(gameObject().localScale().x), point, SourceTakeDamage::Bullet);
    if (auto* flesh = touched.GetComponent<IEffectHuman>()) flesh->BleedingEffect(point, kBleedRadius, kBleedHardness);
}

}  // namespace game
