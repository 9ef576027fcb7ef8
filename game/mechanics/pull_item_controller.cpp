/*
 * Drags the bodies around the power towards its position for as long as it is enabled. OnEnable
 * starts an endless tween that serves only as a clock: its update callback runs Attract, and
 * OnDisable kills it. Attract collects the colliders in range, lets TakesLimb ration the jointed
 * limbs of each human, and applies a force to the rest.
 */
#include "game/mechanics/pull_item_controller.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/joints.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/tween/tween_system.hpp"
#include "game/core/config/layermask_config.hpp"
#include "game/objects/i_effect_human.hpp"
#include "game/objects/i_live_object.hpp"

namespace game {

namespace {
// Room for a crowd under the finger, and for the humans in it.
constexpr size_t kUsualCatch = 256;
constexpr size_t kUsualHumans = 16;
// Length of one lap of the endless loop that drives the pull (its value is unused).
constexpr float kLoopSeconds = 0.5f;

// The human a jointed limb belongs to, or null for anything else: flesh with
// its hinge still attached.
const ry::GameObject* HumanOfLimb(const ry::GameObject& part) {
    if (!part.GetComponent<IEffectHuman>()) return nullptr;
    const ry::HingeJoint* hinge = part.GetComponent<ry::HingeJoint>();
    // A limb whose joint is gone or going counts as loose, so it is not rationed.
    if (!hinge || hinge->IsBeingDestroyed() || hinge->broken()) return nullptr;
    const auto* human = dynamic_cast<const ry::Component*>(part.GetComponentInParent<ILiveObject>());
    // A limb with no living owner above it stands for itself and gets its own count.
    return human ? &human->gameObject() : &part;
}
}  // namespace

void PullItemController::Awake() {
    BasePowerItemController::Awake();
    caught_.reserve(kUsualCatch);
    limbsPerHuman_.reserve(kUsualHumans);
}

void PullItemController::ReadTuning(const DataWeapon& row) { forceAttract = ReadNumber(row.para2, "para2 (force)"); }

void PullItemController::OnEnable() { StartAttrack(); }

void PullItemController::OnDisable() { StopAttrack(); }

void PullItemController::StartAttrack() {
    // Without this a restart would leave two loops running, each adding its pull.
    StopAttrack();
    tweenAttract = ry::Tweens::Of(scene())
                       .DelayedCall(kLoopSeconds, [] {}, this)
                       .SetEase(ry::Ease::Linear)
                       .SetLoops(-1)
                       .OnUpdate([this] { Attract(); });
}

void PullItemController::StopAttrack() {
    tweenAttract.Kill();
    tweenAttract = {};
}

// Counts as it answers, so call it once per collider in a pass: the first three limbs of a human
// return true, the fourth false.
bool PullItemController::TakesLimb(ry::Collider& collider) {
    const ry::GameObject* human = HumanOfLimb(collider.gameObject());
    if (!human) return true;
    auto it = std::find_if(limbsPerHuman_.begin(), limbsPerHuman_.end(),
                           [human](const auto& entry) { return entry.first == human; });
    if (it == limbsPerHuman_.end()) {
        limbsPerHuman_.emplace_back(human, 1);
        return true;
    }
    return ++it->second <= kMaxLimbsPerHuman;
}

void PullItemController::Attract() {
    // Both are reset before the early return, so a pass that cannot pull reports 0 bodies.
    limbsPerHuman_.clear();
    pulled_ = 0;
    ry::PhysicsWorld* world = ry::PhysicsWorld::Of(scene());
    if (!world || !(radiusEffect > 0)) return;
    const ry::Vec2 centre = gameObject().position();
    world->OverlapCircle(centre, radiusEffect, caught_, {.layerMask = LayermaskConfig::maskCanSelect()});
    for (ry::Collider* collider : caught_) {
        ry::RigidBody* body = collider->attachedRigidbody();
        // Skipped before TakesLimb, so that a collider without a body uses up none of a human's
        // three places.
        if (!body) continue;
        const ry::Vec2 delta = centre - collider->gameObject().position();
        if (!TakesLimb(*collider)) continue;
        const float distance = delta.Length();
        ++pulled_;
        // Right under the finger there is no way to pull: the body stays.
        if (distance <= 1e-5f) continue;
        // A large collider can overlap the circle while its object's position lies outside; the
        // clamp then keeps the edge strength.
        const float t = std::clamp(distance / radiusEffect, 0.0f, 1.0f);
        // With a force of 90 this gives 90 at the centre, 75 halfway and 60 at the edge.
        const float strength = forceAttract + (forceAttract / 1.5f - forceAttract) * t;
        // Dividing by the distance leaves only the direction: a delta of (3, 4) at strength 60
        // becomes (36, 48).
        body->AddForce(delta * (strength / distance));
    }
}

}  // namespace game
