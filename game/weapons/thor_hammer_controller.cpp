/*
 * Turns hard blade contacts into area blasts. OnCollisionEnter filters contacts by kind, speed and
 * time since the last blast, then Blast gathers the colliders around the hit point and applies
 * damage, push and fire to each one that has a body. Radius and force come from the data row in
 * Awake and are multiplied by the hammer's absolute scale at the moment of the blast.
 */
#include "game/weapons/thor_hammer_controller.hpp"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/collision.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/resources/component_registry.hpp"
#include "game/core/config/layermask_config.hpp"
#include "game/core/extensions/rigid_body_extension.hpp"
#include "game/core/simple_pool.hpp"
#include "game/objects/i_damage.hpp"
#include "game/objects/i_effect_human.hpp"
#include "game/objects/i_general_object.hpp"
#include "game/weapons/gun_resources.hpp"
#include "game/weapons/weapon_para.hpp"

namespace game {

namespace {

constexpr float kFallbackRadius = 1.5f;
constexpr float kFallbackForce = 600.0f;
constexpr size_t kCaughtRoom = 64;

// A body's colliders may sit on child objects while the component sits on the body's own object,
// so both are searched, the collider's object first.
template <class T>
T* Find(ry::Collider& collider) {
    T* t = collider.gameObject().GetComponent<T>();
    if (!t && collider.attachedRigidbody()) t = collider.attachedRigidbody()->gameObject().GetComponent<T>();
    return t;
}

}  // namespace

void ThorHammerController::Awake() {
    MeleeWeapon::Awake();
    // The buffer is kept between blasts; room for 64 colliders spares allocations during ordinary
    // ones.
    caught_.reserve(kCaughtRoom);
    // Without a row both values stay 0, and Blast then stops after its sound and effect.
    if (const auto row = ReadDataRow()) {
        radiusEffect = ReadWeaponPara(row->para1, "para1 (blast radius)", kFallbackRadius, gameObject(), objectID);
        forceExplosionScale =
            ReadWeaponPara(row->para2, "para2 (blast force)", kFallbackForce, gameObject(), objectID);
    }
}

void ThorHammerController::OnCollisionEnter(const ry::Collision& collision) {
    if (!IsBladeContact(collision) || collision.relativeVelocity.Length() <= kMinBlastSpeed) return;
    const double now = ry::Time::GameTime();
    // A blow that comes too soon does not restart the wait. With a delay of 1 s and a blast at
    // 5.0, a blow at 5.8 is ignored and one at 6.1 blasts. The comparison also stops a second
    // blast at the same game time when the delay is 0.
    if (now - lastTimeExplosion <= delayExplosion) return;
    lastTimeExplosion = now;
    Blast(HitPoint(collision));
}

void ThorHammerController::Blast(ry::Vec2 c) {
    if (soundHitExplosion) soundHitExplosion->Play();
    SimplePool::Spawn(GunResources::Prefab(PrefabName::LightningExplosion), c, 0);
    ry::PhysicsWorld* world = ry::PhysicsWorld::Of(scene());
    const float s = std::fabs(gameObject().localScale().x);
    const float radius = radiusEffect * s;
    // The radius is a divisor below, so zero or NaN must not get past here.
    if (!world || !(radius > 0)) return;
    world->OverlapCircle(c, radius, caught_, {.layerMask = LayermaskConfig::maskCanSelect()});
    for (ry::Collider* collider : caught_) {
        ry::RigidBody* body = collider->attachedRigidbody();
        if (!body) continue;
        const ry::GameObject& owner = body->gameObject();
        // The hammer and whatever hangs under it must not be hurt or thrown by its own blast.
        if (&owner == &gameObject() || owner.IsChildOf(gameObject())) continue;
        if (auto* target = Find<IDamage>(*collider)) {
            // Distance as a share of the radius, 0 at the centre and 1 at the edge. With damage
            // 20, size 2 and radius 3, an object 1.2 away has t = 0.4 and takes 20 * 2 * 0.6 = 24.
            // The clamp matters for a large collider whose edge is in reach but whose position is
            // not: it takes 0, never a negative amount.
            const float t = std::clamp(ry::Distance(c, collider->gameObject().position()) / radius, 0.0f, 1.0f);
            target->TakeDamage(damage * s * (1.0f - t), c, SourceTakeDamage::Explosion);
        }
        // The push is worked out from the body's position, while the damage above goes by the
        // collider's object.
        body->AddForce(RigiBody2DExtension::ExplosionForceAt(body->position(), forceExplosionScale * s, radius, c,
                                                             {0, kUpwardLift * s}));
        if (auto* flesh = Find<IEffectHuman>(*collider)) flesh->StartBurn(nullptr);
        if (auto* item = Find<IGeneralObject>(*collider)) item->StartBurn();
    }
}

void ThorHammerController::ReadFields(ry::FieldReader& f, ThorHammerController& c) {
    MeleeWeapon::ReadFields(f, c);
    c.delayExplosion = f.Float("delayExplosion", c.delayExplosion);
    if (c.delayExplosion < 0) f.Error("delayExplosion", "must be 0 or more");
    f.Ref("soundHitExplosion", c.soundHitExplosion);
}

}  // namespace game
