/*
 * Turns contacts of a worn gauntlet into blasts. Awake reads the blast's numbers, OnWorn starts
 * the timer that sets isActived, and OnWornContact ignores contacts until then. Explode collects
 * the colliders around the gauntlet, then damages and pushes those that have a body and lie on
 * another layer.
 */
#include "game/weapons/beowulf_controller.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/collision.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/resources/component_registry.hpp"
#include "engine/tween/tween_system.hpp"
#include "game/core/config/layermask_config.hpp"
#include "game/core/extensions/rigid_body_extension.hpp"
#include "game/core/simple_pool.hpp"
#include "game/objects/i_damage.hpp"
#include "game/weapons/gun_resources.hpp"
#include "game/weapons/weapon_para.hpp"

namespace game {

namespace {

// A row without its numbers still gives a gauntlet that bangs.
constexpr float kFallbackRadius = 1.2f;
constexpr float kFallbackForce = 900.0f;
constexpr float kFallbackUpward = 300.0f;
// Room for the colliders one blast catches, so a fight allocates nothing.
constexpr size_t kCaughtRoom = 64;

}  // namespace

void BeowulfController::Awake() {
    WornWeapon::Awake();
    caught_.reserve(kCaughtRoom);
    const auto row = ReadDataRow();
    // Without a row the three numbers keep their defaults of 0, and Explode returns at its radius
    // test.
    if (!row) return;
    radiusEffect = ReadWeaponPara(row->para1, "para1 (blast radius)", kFallbackRadius, gameObject(), objectID);
    maxForceExplosion = ReadWeaponPara(row->para2, "para2 (blast force)", kFallbackForce, gameObject(), objectID);
    upwardForce = ReadWeaponPara(row->para3, "para3 (upward force)", kFallbackUpward, gameObject(), objectID);
}

void BeowulfController::OnWorn() {
    // Bound to the gauntlet: when it is gone before it arms, the call goes with it.
    arming_ = ry::Tweens::Of(scene()).DelayedCall(kArmDelay, [this] { isActived = true; }, this);
}

void BeowulfController::OnWornContact(const ry::Collision& collision) {
    if (!isActived) return;
    // The contact point only places the visual effect; the blast itself is centred on the
    // gauntlet. A collision that reports no contacts uses the gauntlet's position for both.
    Explode(collision.contactCount > 0 ? collision.contacts[0].point : gameObject().position());
}

void BeowulfController::Explode(ry::Vec2 point) {
    ry::PhysicsWorld* world = ry::PhysicsWorld::Of(scene());
    if (!world) return;
    // Mirroring makes the x scale negative, so its absolute value is used. A scale of -2 turns a
    // radius of 1.2 into 2.4 and a force of 900 into 1800.
    const float s = std::fabs(gameObject().lossyScale().x);
    const float radius = radiusEffect * s;
    const ry::Vec2 c = gameObject().position();
    // Also protects the division by radius in the damage falloff, and the negated form stops a NaN
    // radius.
    if (!(radius > 0)) return;
    world->OverlapCircle(c, radius, caught_, {.layerMask = LayermaskConfig::maskCanSelect()});
    if (ry::GameObject* fx = SimplePool::Spawn(GunResources::Prefab(PrefabName::BeowulfBlastExplosion), point, 0))
        fx->SetLocalScale({s, s});
    GunResources::PlaySound(SoundID::GrenadeExplosion);
    const int ownLayer = gameObject().layer();
    for (ry::Collider* collider : caught_) {
        ry::RigidBody* body = collider->attachedRigidbody();
        // Colliders without a body are skipped entirely, so they take neither damage nor push.
        if (!body || collider->gameObject().layer() == ownLayer) continue;
        ry::GameObject& hit = collider->gameObject();
        IDamage* target = hit.GetComponent<IDamage>();
        // The collider may sit on a child object, so the body's own object is asked next.
        if (!target) target = body->gameObject().GetComponent<IDamage>();
        if (target) {
            // Damage falls off linearly: at 0.6 from the centre of a 1.2 radius, t is 0.5 and half
            // the damage is dealt. A large collider can reach into the circle while its object's
            // position lies outside; without the clamp its damage would turn negative.
            const float t = std::clamp(ry::Distance(c, hit.position()) / radius, 0.0f, 1.0f);
            target->TakeDamage(damage * (1.0f - t), c, SourceTakeDamage::Explosion);
        }
        // The push does not depend on IDamage, so loose bodies fly too.
        body->AddForce(RigiBody2DExtension::ExplosionForceAt(body->position(), maxForceExplosion * s, radius, c,
                                                             {0, upwardForce * s}));
    }
}

// Adds no template fields of its own, since the blast's numbers come from the data row.
void BeowulfController::ReadFields(ry::FieldReader& f, BeowulfController& c) { WornWeapon::ReadFields(f, c); }

}  // namespace game
