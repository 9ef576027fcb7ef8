#include "game/explosives/base_explosive_object.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/resources/template_library.hpp"
#include "engine/tween/tween_system.hpp"
#include "game/core/audio_mgr.hpp"
#include "game/core/config/layermask_config.hpp"
#include "game/core/config/prefab_config.hpp"
#include "game/core/extensions/rigid_body_extension.hpp"
#include "game/core/prefabs_mgr.hpp"
#include "game/core/simple_pool.hpp"
#include "game/shell/game_mgr.hpp"

namespace game {

namespace {

// The effect template through the hub's registry; scenes without the hub
// (tests, tools) load it by its registered path.
const ry::Template* EffectTemplate(PrefabName name) {
    if (GameMgr::instance && GameMgr::instance->prefabMgr) return GameMgr::instance->prefabMgr->GetPrefab(name);
    const std::string* path = PrefabConfig::PathOf(name);
    return path ? ry::LoadTemplate(*path) : nullptr;
}

// Data numbers are written with a decimal point whatever the machine's locale.
bool ParseNumber(const std::string& text, float& out) {
    const char* end = text.data() + text.size();
    auto [at, error] = std::from_chars(text.data(), end, out);
    return error == std::errc() && at == end && std::isfinite(out);
}

// Room for the colliders of a crowded blast: a dozen humans of fourteen parts and their items.
constexpr size_t kUsualCatch = 256;

// Scratch list of the colliders a blast catches, kept between blasts so that an
// explosion allocates nothing once it has grown.
std::vector<ry::Collider*>& CaughtColliders() {
    static std::vector<ry::Collider*> caught = [] {
        std::vector<ry::Collider*> list;
        list.reserve(kUsualCatch);
        return list;
    }();
    return caught;
}

}  // namespace

void BaseExplosiveObject::Awake() {
    BaseObjectController::Awake();
    ReadTuning();
    explosionPrefab = EffectTemplate(effect_);
    if (!explosionPrefab)
        ry::LogError("explosive \"" + gameObject().name() + "\": no effect template " + DescribeEnum(effect_) +
                     "; it explodes without one");
}

void BaseExplosiveObject::ReadTuning() {
    const auto row = ReadDataRow();
    if (!row) return;  // already reported; the explosion stays harmless
    struct Column {
        const char* name;
        const std::string& text;
        float& value;
    };
    const Column columns[] = {{"para1 (radius)", row->para1, radiusEffect},
                              {"para2 (push)", row->para2, maxForceExplosion},
                              {"para3 (upward push)", row->para3, upwardForce}};
    for (const Column& c : columns) {
        if (ParseNumber(c.text, c.value)) continue;
        c.value = 0.0f;
        ry::LogError("dataItems, row " + std::string(EnumToString(objectID)) + ", " + c.name + ": \"" + c.text +
                     "\" is not a number; the explosion uses 0");
    }
}

void BaseExplosiveObject::OnEnable() {
    isActived = false;
    isExploded_ = false;
}

void BaseExplosiveObject::OnDisable() {
    isActived = false;
    StopFuse();
    chain_.Kill();
    chain_ = {};
}

// --- fuses -----------------------------------------------------------------------

void BaseExplosiveObject::StartFuse(float seconds, std::function<void()> everyFrame) {
    StopFuse();
    tweenDelayExplosion = ry::Tweens::Of(scene()).DelayedCall(seconds, [this] { Explosion(); }, this);
    if (everyFrame) tweenDelayExplosion.OnUpdate(std::move(everyFrame));
}

void BaseExplosiveObject::StartEngine(std::function<void()> everyFrame) {
    StopFuse();
    // A loop that never completes: only the explosion or leaving the map ends it.
    constexpr float kEngineLoopSeconds = 5.0f;
    tweenDelayExplosion = ry::Tweens::Of(scene())
                              .DelayedCall(kEngineLoopSeconds, [] {}, this)
                              .SetEase(ry::Ease::Linear)
                              .SetLoops(-1)
                              .OnUpdate(std::move(everyFrame));
}

void BaseExplosiveObject::StopFuse() {
    tweenDelayExplosion.Kill();
    tweenDelayExplosion = {};
}

void BaseExplosiveObject::TakeDamage(float, ry::Vec2, SourceTakeDamage sourceTakeDamage) {
    if (sourceTakeDamage != SourceTakeDamage::Explosion || isExploded_ || chain_.IsActive()) return;
    if (!gameObject().activeInHierarchy()) return;
    chain_ = ry::Tweens::Of(scene()).DelayedCall(kChainDelay, [this] { Explosion(); }, this);
}

// --- the explosion -------------------------------------------------------------------

void BaseExplosiveObject::Explosion() {
    // Checked before anything else: a fuse, a chain and an impact may all
    // arrive for the same explosive.
    if (isExploded_) return;
    isExploded_ = true;
    StopFuse();
    chain_.Kill();
    chain_ = {};
    Blast();
    if (GameMgr::instance && GameMgr::instance->audioMgr) GameMgr::instance->audioMgr->PlaySound(sound_, false);
}

void BaseExplosiveObject::Blast() {
    const float s = std::fabs(gameObject().localScale().x);
    const ry::Vec2 centre = gameObject().position();
    if (ry::GameObject* effect = SimplePool::Spawn(explosionPrefab, centre, 0)) effect->SetLocalScale({s, s});

    const float radius = radiusEffect * s;
    ry::PhysicsWorld* world = ry::PhysicsWorld::Of(scene());
    if (world && radius > 0) {
        // A blast never starts inside another one (chains are delayed), so the
        // scratch list is free; should that ever change the nested blast uses
        // a list of its own rather than overwrite the one being walked.
        static bool walking = false;
        std::vector<ry::Collider*> own;
        std::vector<ry::Collider*>& caught = walking ? own : CaughtColliders();
        world->OverlapCircle(centre, radius, caught, {.layerMask = LayermaskConfig::maskCanSelect()});
        const bool outer = !walking;
        walking = true;
        for (ry::Collider* collider : caught) Hit(*collider, ShareOfBody(caught, *collider), centre, radius, s);
        if (outer) walking = false;
    }
    LeaveMap();
}

void BaseExplosiveObject::Hit(ry::Collider& collider, int share, ry::Vec2 centre, float radius, float scale) {
    ry::RigidBody* body = collider.attachedRigidbody();
    if (!body) return;
    if (body->gameObject().IsChildOf(gameObject()) || collider.gameObject().IsChildOf(gameObject())) return;

    ry::GameObject& hit = collider.gameObject();
    IDamage* target = hit.GetComponent<IDamage>();
    // A collider on a child of an item (a blade, a head) stands for the item.
    if (!target) target = body->gameObject().GetComponent<IDamage>();
    if (target) {
        const float t = std::clamp(ry::Distance(centre, hit.position()) / radius, 0.0f, 1.0f);
        target->TakeDamage(damage * (1.0f - t), centre, SourceTakeDamage::Explosion);
    }
    ry::Vec2 push = RigiBody2DExtension::ExplosionForceAt(body->position(), maxForceExplosion * scale, radius, centre,
                                                         {0, upwardForce * scale});
    // The push acts for one physics step. A blast strong enough to throw a
    // human would throw a knife out of the world, so a blast brings no body
    // faster than kMaxThrowSpeed, however its pushes (one per collider) and the
    // blasts of a chain or of one step add up.
    const float strength = push.Length();
    if (strength <= 0) return;
    const ry::Vec2 along = push * (1.0f / strength);
    const ry::Vec2 coming = body->velocity() + body->pendingForce() * (ry::Time::FixedDeltaTime() / body->mass());
    const float room = std::max(0.0f, kMaxThrowSpeed - coming.Length());
    const float most = room * body->mass() / (ry::Time::FixedDeltaTime() * static_cast<float>(std::max(share, 1)));
    if (strength > most) push = along * most;
    body->AddForce(push);
}

int BaseExplosiveObject::ShareOfBody(const std::vector<ry::Collider*>& caught, const ry::Collider& collider) {
    const ry::RigidBody* body = collider.attachedRigidbody();
    int n = 0;
    for (const ry::Collider* c : caught) n += c->attachedRigidbody() == body;
    return n;
}

void BaseExplosiveObject::LeaveMap() {
    ry::GameObject& self = gameObject();
    if (self.GetComponent<PoolMember>())
        SimplePool::Despawn(&self);
    else
        self.Destroy();
}

}  // namespace game
