#include "game/objects/explosion_blast.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigid_body.hpp"
#include "game/core/config/layermask_config.hpp"
#include "game/core/extensions/rigid_body_extension.hpp"
#include "game/objects/i_damage.hpp"

namespace game {

namespace {

bool IsPartOf(const ry::GameObject& o, const ry::GameObject* source) {
    return source && (&o == source || o.IsChildOf(*source));
}

// How many of the caught colliders belong to `body`: each gets its share of
// the room left under the speed limit.
int ShareOfBody(const std::vector<ry::Collider*>& caught, const ry::RigidBody* body) {
    int n = 0;
    for (const ry::Collider* c : caught) n += c->attachedRigidbody() == body;
    return n;
}

void Hit(ry::Collider& collider, int share, const Blast& blast) {
    ry::RigidBody* body = collider.attachedRigidbody();
    if (!body) return;
    if (IsPartOf(body->gameObject(), blast.source) || IsPartOf(collider.gameObject(), blast.source)) return;

    ry::GameObject& hit = collider.gameObject();
    IDamage* target = hit.GetComponent<IDamage>();
    // A collider on a child of an item (a blade, a head) stands for the item.
    if (!target) target = body->gameObject().GetComponent<IDamage>();
    if (target) {
        const float t = std::clamp(ry::Distance(blast.centre, hit.position()) / blast.radius, 0.0f, 1.0f);
        target->TakeDamage(blast.damage * (1.0f - t), blast.centre, SourceTakeDamage::Explosion);
    }
    ry::Vec2 push = RigiBody2DExtension::ExplosionForceAt(body->position(), blast.force, blast.radius, blast.centre,
                                                         {0, blast.upward});
    // The push acts for one physics step. A blast strong enough to throw a
    // human would throw a knife out of the world, so a blast brings no body
    // faster than the limit, however its pushes (one per collider) and the
    // blasts of a chain or of one step add up.
    const float strength = push.Length();
    if (strength <= 0 || body->mass() <= 0) return;
    const float dt = ry::Time::FixedDeltaTime();
    const ry::Vec2 coming = body->velocity() + body->pendingForce() * (dt / body->mass());
    const float room = std::max(0.0f, kMaxBlastThrowSpeed - coming.Length());
    const float most = room * body->mass() / (dt * static_cast<float>(std::max(share, 1)));
    if (strength > most) push = push * (most / strength);
    body->AddForce(push);
}

}  // namespace

void ApplyBlast(ry::PhysicsWorld& world, const Blast& blast, std::vector<ry::Collider*>& caught) {
    if (!(blast.radius > 0)) return;
    world.OverlapCircle(blast.centre, blast.radius, caught, {.layerMask = LayermaskConfig::maskCanSelect()});
    for (ry::Collider* collider : caught) Hit(*collider, ShareOfBody(caught, collider->attachedRigidbody()), blast);
}

}  // namespace game
