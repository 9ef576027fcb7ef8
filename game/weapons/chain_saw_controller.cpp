/*
 * Turns blade contact into damage that repeats while the touch lasts. Awake gathers the blade
 * colliders and reads the bite period; Active and Deactive switch the blades' tag, which both
 * collision handlers check before they act. OnCollisionEnter opens an entry in dictEffectTrigger
 * with its own endless timer, Grind runs on that timer, and entries leave the list through Close
 * alone, which also frees timer and effect.
 */
#include "game/weapons/chain_saw_controller.hpp"

#include <algorithm>

#include "engine/audio/audio_source.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/collision.hpp"
#include "engine/render/animator.hpp"
#include "engine/tween/tween_system.hpp"
#include "game/core/simple_pool.hpp"
#include "game/data/csv_values.hpp"
#include "game/objects/i_damage.hpp"
#include "game/objects/i_general_object.hpp"
#include "game/weapons/gun_resources.hpp"

namespace game {

namespace {

constexpr const char* kBlades[] = {"saw", "saw_top", "saw_down"};
// A row without a usable para1 still grinds, five times a second.
constexpr float kFallbackTick = 0.2f;
// A zero period would make the timer loop without end inside one frame.
constexpr float kShortestTick = 1.0f / 60.0f;

std::string Describe(const ry::GameObject& go) { return "chainsaw \"" + go.name() + "\""; }

}  // namespace

std::optional<PrefabName> ChainSawController::GrindEffect(MaterialType material) {
    switch (material) {
        case MaterialType::Meat: return PrefabName::BloodSplash;
        case MaterialType::Plastic: return PrefabName::PlasticSparkLoop;
        case MaterialType::Wood: return PrefabName::WoodSparkLoop;
        case MaterialType::Metal: return PrefabName::MetalSparkLoop;
        case MaterialType::Concrete: return PrefabName::BrickSparkLoop;
        default: return std::nullopt;
    }
}

// TurnOn(false) comes last because it needs the blades and animator found here. A missing blade is
// logged and left out; the others still cut.
void ChainSawController::Awake() {
    BaseObjectController::Awake();
    for (const char* name : kBlades) {
        ry::GameObject* blade = gameObject().FindRecursive(name);
        auto* collider = blade ? blade->GetComponent<ry::Collider>() : nullptr;
        if (collider)
            sawColliders.emplace_back(collider);
        else
            ry::LogError(Describe(gameObject()) + ": the template has no blade collider \"" + name + "\"");
    }
    mAnimator = gameObject().GetComponent<ry::Animator>();
    soundActive = gameObject().GetComponent<ry::AudioSource>();
    delayDamage = kFallbackTick;
    if (auto row = ReadDataRow()) {
        float value = kFallbackTick;
        CsvProblem problem = row->para1.empty() ? CsvProblem("the cell is empty") : CsvReadValue(row->para1, value);
        // Written as "not above 0" so that a NaN is refused along with 0 and negatives. A para1 of
        // 0.5 gives a bite every 0.5 s; a para1 of 0 is logged and the 0.2 set earlier stays.
        if (!problem && !(value > 0)) problem = "\"" + row->para1 + "\" is not above 0";
        if (problem)
            ry::LogError("dataItems, row " + EnumToString(objectID) + ", column para1 (seconds between bites): " +
                         *problem + "; " + Describe(gameObject()) + " uses " + std::to_string(kFallbackTick));
        else
            delayDamage = value;
    }
    TurnOn(false);
}

void ChainSawController::OnDisable() {
    CloseAll();
    if (soundActive) soundActive->Stop();
}

void ChainSawController::OnDestroy() {
    CloseAll();
    BaseObjectController::OnDestroy();
}

void ChainSawController::Active() {
    dictStatusActions[ActionObjectType::Active] = true;
    TurnOn(true);
    if (soundActive && !soundActive->IsPlaying()) soundActive->Play();
}

// The tag goes off before the entries close, so a later exit event for the same touch is ignored
// and the target is not told SawExit twice.
void ChainSawController::Deactive() {
    dictStatusActions[ActionObjectType::Active] = false;
    TurnOn(false);
    if (soundActive) soundActive->Stop();
    // A blade that stops mid-cut lets go of everything it was biting.
    CloseAll();
}

void ChainSawController::TurnOn(bool on) {
    running_ = on;
    if (mAnimator) mAnimator->SetEnabled(on);
    for (auto& blade : sawColliders)
        if (blade) blade->gameObject().SetTag(on ? kSawTag : kOffTag);
}

// Matches both colliders, so a target touched by two blades has two entries and is bitten by each.
// The pointer goes into the vector: a push_back or erase can invalidate it.
ChainSawController::SawContact* ChainSawController::Find(const ry::Collider* own, const ry::Collider* other) {
    for (SawContact& s : dictEffectTrigger)
        if (s.own.Get() == own && s.other.Get() == other) return &s;
    return nullptr;
}

void ChainSawController::OnCollisionEnter(const ry::Collision& c) {
    if (!c.collider || !c.otherCollider || !c.otherGameObject) return;
    if (!c.collider->gameObject().CompareTag(kSawTag)) return;
    auto* item = c.otherGameObject->GetComponent<IGeneralObject>();
    if (!item) return;
    // Without contact points the entry still opens and ticks, placed at the target's position, but
    // the first bite and SawTrigger are skipped.
    const bool touches = c.contactCount > 0;
    const ry::Vec2 point = touches ? c.contacts[0].point : c.otherGameObject->position();
    if (!Find(c.collider, c.otherCollider)) {
        SawContact entry;
        entry.own = c.collider;
        entry.other = c.otherCollider;
        entry.target = c.otherGameObject;
        entry.localPoint = c.otherGameObject->InverseTransformPoint(point);
        if (auto effect = GrindEffect(item->GetMaterialObject()))
            if (const ry::Template* prefab = GunResources::Prefab(*effect))
                entry.effect = SimplePool::Spawn(prefab, point, 0);
        if (touches)
            if (auto* hurt = c.otherGameObject->GetComponent<IDamage>())
                hurt->TakeDamage(damage, point, SourceTakeDamage::Trigger);
        // The timer holds an id, not an index, because an index would shift when an earlier entry
        // is erased.
        entry.id = ++lastId_;
        entry.timer = ry::Tweens::Of(scene())
                          .DelayedCall(std::max(delayDamage, kShortestTick), [this, id = entry.id] { Grind(id); }, this)
                          .SetEase(ry::Ease::Linear)
                          .SetLoops(-1);
        dictEffectTrigger.push_back(std::move(entry));
    }
    if (touches) item->SawTrigger(point, &gameObject());
}

void ChainSawController::Grind(uint64_t id) {
    auto it = std::find_if(dictEffectTrigger.begin(), dictEffectTrigger.end(),
                           [&](const SawContact& s) { return s.id == id; });
    if (it == dictEffectTrigger.end()) return;
    ry::GameObject* target = it->target.Get();
    if (!target || !it->other || target->IsBeingDestroyed()) {
        // Close erases the entry `it` points to and kills the timer now calling, so `it` must not
        // be used afterwards.
        Close(static_cast<size_t>(it - dictEffectTrigger.begin()), false);
        return;
    }
    const ry::Vec2 point = target->TransformPoint(it->localPoint);
    if (ry::GameObject* effect = it->effect.Get()) effect->SetPosition(point);
    // Comes last, so `it` is no longer needed if the hit changes the list. With damage 50 and a
    // period of 0.2 s this is 5 a bite, 25 a second.
    if (auto* hurt = target->GetComponent<IDamage>()) hurt->TakeDamage(damage / 10, point, SourceTakeDamage::Trigger);
}

void ChainSawController::OnCollisionExit(const ry::Collision& c) {
    if (!c.collider || !c.otherCollider || !c.otherGameObject) return;
    if (!c.collider->gameObject().CompareTag(kSawTag)) return;
    auto* item = c.otherGameObject->GetComponent<IGeneralObject>();
    if (!item) return;
    if (SawContact* s = Find(c.collider, c.otherCollider)) {
        // tellTarget is false because SawExit follows below, where it is sent even if no entry was
        // found.
        Close(static_cast<size_t>(s - dictEffectTrigger.data()), false);
    }
    item->SawExit(&gameObject());
}

// The index must be below the list's size. The entry is moved out and erased before other code is
// called, so whatever those calls trigger finds the list already without it.
void ChainSawController::Close(size_t index, bool tellTarget) {
    SawContact entry = std::move(dictEffectTrigger[index]);
    dictEffectTrigger.erase(dictEffectTrigger.begin() + static_cast<std::ptrdiff_t>(index));
    entry.timer.Kill();
    if (ry::GameObject* effect = entry.effect.Get()) SimplePool::Despawn(effect);
    if (!tellTarget) return;
    if (ry::GameObject* target = entry.target.Get(); target && !target->IsBeingDestroyed())
        if (auto* item = target->GetComponent<IGeneralObject>()) item->SawExit(&gameObject());
}

// Goes from the back, so no remaining entry has to shift.
void ChainSawController::CloseAll() {
    while (!dictEffectTrigger.empty()) Close(dictEffectTrigger.size() - 1, true);
}

}  // namespace game
