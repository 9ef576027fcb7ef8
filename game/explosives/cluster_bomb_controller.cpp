/*
 * A rocket that climbs under thrust and bursts into casing pieces, a blast and a scatter of
 * bomblets. Activation picks a height above the current position and starts a per-frame engine,
 * which lifts and levels the body until that height is passed. A hard hit on the head collider, or
 * the chain from another blast, leads to the same explosion. Its order is fixed: pieces first,
 * while the rocket is still there to place them, then the shared blast that removes it, then the
 * bomblets.
 */
#include "game/explosives/cluster_bomb_controller.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/audio/audio_source.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/random.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/collision.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/resources/component_registry.hpp"
#include "engine/resources/instantiate.hpp"
#include "game/core/extensions/rigid_body_extension.hpp"
#include "game/core/simple_pool.hpp"
#include "game/explosives/explosive_pieces.hpp"

namespace game {

namespace {

// A uniform point in the unit disc.
ry::Vec2 PointInUnitDisc() {
    // The square root evens out the density: a draw of 0.25 gives radius 0.5, so a quarter of the
    // points fall in the inner quarter of the area.
    const float r = std::sqrt(ry::Random::Value());
    const float a = ry::Random::Range(0.0f, 2.0f * ry::kPi);
    return {r * std::cos(a), r * std::sin(a)};
}

}  // namespace

void ClusterBombController::OnEnable() {
    BaseExplosiveObject::OnEnable();
    if (goTail) goTail->SetActive(false);
}

void ClusterBombController::Active() {
    // A second call would draw a new height from wherever the rocket has climbed to and restart
    // its engine.
    if (isActived) return;
    targetHeightExplosion = gameObject().position().y + ry::Random::Range(climbMin, climbMax);
    if (soundFly) soundFly->Play();
    if (goTail) goTail->SetActive(true);
    StartEngine([this] { Climb(); });
    isActived = true;
}

void ClusterBombController::Climb() {
    ry::RigidBody* body = mRigidbody2D.Get();
    if (!body) return;
    // Its weight is held first, so the rocket climbs at the same pace whatever
    // its mass or gravity; a thrust of only 9.5 per kg would never lift it.
    const ry::PhysicsWorld* world = ry::PhysicsWorld::Of(scene());
    // Downward gravity is negative, hence the sign: at -9.8 and scale 1, g is 9.8, and
    // climbAcceleration is what remains as net lift.
    const float g = world ? -world->gravity().y * body->gravityScale() : 0.0f;
    body->AddForce({0, body->mass() * (climbAcceleration + g)});
    // Closes a share of the remaining tilt on each call: at 0.1, an angle of 30 becomes 27, then
    // 24.3.
    body->SetRotation(ry::LerpAngle(body->rotation(), 0.0f, levelShare));
    if (gameObject().position().y > targetHeightExplosion) Explosion();
}

void ClusterBombController::OnCollisionEnter(const ry::Collision& collision) {
    // isActived is not consulted, so a hard enough knock on the head also sets off a rocket that
    // was never launched.
    if (!headCollider || collision.collider != headCollider.Get()) return;
    if (collision.TotalImpulse().Length() > triggerImpulse) Explosion();
}

void ClusterBombController::Explosion() {
    // The base has the same guard, but it comes too late here: a second call would already have
    // thrown another set of pieces.
    if (HasExploded()) return;
    StopFuse();
    if (soundFly) soundFly->Stop();
    const ry::Vec2 centre = pointExplosion ? pointExplosion->position() : gameObject().position();
    const float scale = std::fabs(gameObject().localScale().x);
    // Scene, centre and scale are taken now because the base explosion despawns or destroys this
    // object before the bomblets need them.
    ry::Scene& home = scene();
    BreakCasing(centre);
    BaseExplosiveObject::Explosion();
    // After the blast, so that the bomblets are not caught in it.
    ReleaseBomblets(home, centre, scale);
}

void ClusterBombController::BreakCasing(ry::Vec2 centre) {
    static constexpr std::array<PrefabName, 3> kParts = {PrefabName::ClusterBombPart1, PrefabName::ClusterBombPart2,
                                                         PrefabName::ClusterBombPart3};
    static constexpr std::array<const char*, 3> kPoints = {"point1", "point2", "point3"};
    for (size_t i = 0; i < kParts.size(); ++i) {
        const ry::GameObject* point = trContainPartBreak ? trContainPartBreak->FindRecursive(kPoints[i]) : nullptr;
        const ry::Template* prefab = PieceTemplateOf(kParts[i]);
        ry::GameObject* part =
            SimplePool::Spawn(prefab, point ? point->position() : centre, gameObject().rotation());
        if (!part) continue;
        part->SetLocalScale(gameObject().localScale());
        JoinSandbox(*part);
        auto* body = part->GetComponent<ry::RigidBody>();
        if (!body || body->mass() <= 0) continue;
        ry::Vec2 push = RigiBody2DExtension::ExplosionForceAt(body->position(), partPush, partPushRadius, centre);
        const float most = partSpeedLimit * body->mass();
        // Caps the launch speed whatever the mass: at 2 kg and a limit of 10, most is 20, so a
        // push of 50 shrinks to 20.
        if (push.Length() > most) push = push * (most / push.Length());
        body->AddImpulse(push);
    }
}

void ClusterBombController::ReleaseBomblets(ry::Scene& home, ry::Vec2 centre, float scale) {
    const ry::Template* prefab = ItemTemplateOf(ObjectID::MiniClusterBomb);
    if (!prefab) return;
    for (int i = 0; i < bombletCount; ++i) {
        const ry::Vec2 at = centre + PointInUnitDisc() * (bombletSpread * scale);
        ry::GameObject* bomblet = ry::Instantiate(*prefab, home, at, 0);
        if (!bomblet) return;
        JoinSandbox(*bomblet);
    }
}

void ClusterBombController::ReadFields(ry::FieldReader& f, ClusterBombController& c) {
    BaseObjectController::ReadFields(f, c);
    f.Ref("goTail", c.goTail);
    f.Ref("headCollider", c.headCollider);
    f.Ref("soundFly", c.soundFly);
    f.Ref("containPartBreak", c.trContainPartBreak);
    f.Ref("pointExplosion", c.pointExplosion);
    c.climbAcceleration = f.Float("climbAcceleration", c.climbAcceleration);
    c.levelShare = std::clamp(f.Float("levelShare", c.levelShare), 0.0f, 1.0f);
    c.climbMin = f.Float("climbMin", c.climbMin);
    c.climbMax = f.Float("climbMax", c.climbMax);
    if (c.climbMax < c.climbMin) f.Error("climbMax", "is below climbMin");
    c.triggerImpulse = f.Float("triggerImpulse", c.triggerImpulse);
    c.bombletCount = f.Int("bombletCount", c.bombletCount);
    // An out-of-range count falls back to 20 rather than the nearest end, so 300 gives 20
    // bomblets, not 200.
    if (c.bombletCount < 0 || c.bombletCount > 200) {
        f.Error("bombletCount", "must lie in 0..200");
        c.bombletCount = 20;
    }
    c.bombletSpread = f.Float("bombletSpread", c.bombletSpread);
    c.partPush = f.Float("partPush", c.partPush);
    c.partPushRadius = f.Float("partPushRadius", c.partPushRadius);
    // The lower bound keeps the cap in BreakCasing from going negative, which would reverse the
    // push; 0 leaves the pieces without any.
    c.partSpeedLimit = std::clamp(f.Float("partSpeedLimit", c.partSpeedLimit), 0.0f, kMaxThrowSpeed);
}

}  // namespace game
