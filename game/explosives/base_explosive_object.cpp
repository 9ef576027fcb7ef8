#include "game/explosives/base_explosive_object.hpp"

#include <charconv>
#include <cmath>
#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/resources/template_library.hpp"
#include "engine/tween/tween_system.hpp"
#include "game/core/audio_mgr.hpp"
#include "game/core/config/prefab_config.hpp"
#include "game/core/prefabs_mgr.hpp"
#include "game/core/simple_pool.hpp"
#include "game/objects/explosion_blast.hpp"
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
    if (sourceTakeDamage == SourceTakeDamage::Explosion) ChainExplosion(kChainDelay);
}

void BaseExplosiveObject::ChainExplosion(float seconds) {
    if (isExploded_ || chain_.IsActive()) return;
    if (!gameObject().activeInHierarchy()) return;
    chain_ = ry::Tweens::Of(scene()).DelayedCall(seconds, [this] { Explosion(); }, this);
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

    ry::PhysicsWorld* world = ry::PhysicsWorld::Of(scene());
    if (world) {
        // A blast never starts inside another one (chains are delayed), so the
        // scratch list is free; should that ever change the nested blast uses
        // a list of its own rather than overwrite the one being walked.
        static bool walking = false;
        std::vector<ry::Collider*> own;
        std::vector<ry::Collider*>& caught = walking ? own : CaughtColliders();
        const bool outer = !walking;
        walking = true;
        ApplyBlast(*world,
                   {.centre = centre,
                    .radius = radiusEffect * s,
                    .damage = damage,
                    .force = maxForceExplosion * s,
                    .upward = upwardForce * s,
                    .source = &gameObject()},
                   caught);
        if (outer) walking = false;
    }
    LeaveMap();
}

void BaseExplosiveObject::LeaveMap() {
    ry::GameObject& self = gameObject();
    if (self.GetComponent<PoolMember>())
        SimplePool::Despawn(&self);
    else
        self.Destroy();
}

}  // namespace game
