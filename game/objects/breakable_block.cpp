#include "game/objects/breakable_block.hpp"

#include <cmath>
#include <optional>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/tween/tween_system.hpp"
#include "game/core/config/layermask_config.hpp"
#include "game/data/csv_values.hpp"
#include "game/data/data_weapon.hpp"
#include "game/objects/item_stand_ins.hpp"
#include "game/objects/object_resources.hpp"
#include "game/services/game_event_log.hpp"

namespace game {

void BreakableBlock::Awake() {
    BaseMaterialObject::Awake();
    trContainBreak = gameObject().FindChild("containPartBreak");
    if (!trContainBreak) {
        ry::LogError(std::string(KindName()) + " \"" + gameObject().name() +
                     "\": the template has no \"containPartBreak\"; it breaks without pieces");
    } else if (!trContainBreak->activeSelf()) {
        // The pieces wake (data row, highlight) now, while the block is being
        // placed, rather than all at once in the frame a blast breaks it.
        trContainBreak->SetActive(true);
        trContainBreak->SetActive(false);
    }
    ObjectResources::WarmSound(BreakSound());
}

void BreakableBlock::OnDisable() { StopTimers(); }

void BreakableBlock::OnDestroy() {
    StopTimers();
    BaseMaterialObject::OnDestroy();
}

void BreakableBlock::ResetBlock() {
    isBroken_ = false;
    currentHealth = maxHealth;
    if (ry::GameObject* container = trContainBreak.Get()) container->SetActive(false);
}

void BreakableBlock::ReadColumns(std::span<const Column> columns) {
    for (const Column& c : columns) *c.value = c.fallback;
    const std::optional<DataWeapon> row = ReadDataRow();
    if (!row) return;  // already reported; the fallbacks stand
    for (const Column& c : columns) {
        const std::string& cell = (*row).*c.cell;
        float value = 0.0f;
        CsvProblem problem = cell.empty() ? CsvProblem("the cell is empty") : CsvReadValue(cell, value);
        if (!problem && !(value >= 0)) problem = "\"" + cell + "\" is negative";
        if (!problem) {
            *c.value = value;
            continue;
        }
        ry::LogError("dataItems, row " + std::string(EnumToString(objectID)) + ", column " + c.name + ": " + *problem +
                     "; " + KindName() + " \"" + gameObject().name() + "\" uses " + std::to_string(c.fallback));
    }
}

void BreakableBlock::TakeDamage(float _damage, ry::Vec2, SourceTakeDamage) {
    if (!std::isfinite(_damage)) return;  // a hit that measures nothing changes nothing
    SetHealth(currentHealth - _damage);
}

void BreakableBlock::SetHealth(float h) {
    if (isBroken_) return;
    currentHealth = h;
    OnHealthChanged();
    if (currentHealth <= 0) Break();
}

void BreakableBlock::SawTrigger(ry::Vec2, ry::Object*) {
    tweenTakeDamage.Kill();
    if (isBroken_) return;
    // The routine belongs to the block: it goes with it however the block goes.
    tweenTakeDamage = ry::Tweens::Of(scene())
                          .DelayedCall(kSawInterval, [this] { SetHealth(currentHealth - kSawDamage); }, this)
                          .SetEase(ry::Ease::Linear)
                          .SetLoops(-1);
}

void BreakableBlock::SawExit(ry::Object*) {
    tweenTakeDamage.Kill();
    tweenTakeDamage = {};
}

ry::Vec2 BreakableBlock::RandomInsideUnitCircle() {
    for (;;) {
        const ry::Vec2 p{ry::Random::Range(-1.0f, 1.0f), ry::Random::Range(-1.0f, 1.0f)};
        if (p.x * p.x + p.y * p.y <= 1.0f) return p;
    }
}

void BreakableBlock::StopTimers() {
    tweenTakeDamage.Kill();
    tweenTakeDamage = {};
}

void BreakableBlock::EndDrag() {
    BaseMaterialObject::EndDrag();
    if (ry::GameObject* container = trContainBreak.Get())
        container->SetLayerRecursive(LayermaskConfig::LayerOf(LayermaskConfig::Layer_TriggerGround));
}

void BreakableBlock::Break() {
    // A hard contact can both empty the health and pass the break threshold,
    // and a saw tick can land after either: only the first break counts.
    if (isBroken_) return;
    isBroken_ = true;
    StopTimers();
    OnBreaking();
    ObjectResources::PlaySound(BreakSound());
    // Building the event's fields is an allocation of its own: only for a listener.
    if (!GameEventLog::OnEvent().Empty()) GameEventLog::Emit("blockBroken", {{"objectID", EnumToString(objectID)}});
    if (ry::GameObject* container = trContainBreak.Get()) {
        container->SetActive(true);
        // Last first: each piece leaves the list as it is set loose.
        for (int i = container->childCount() - 1; i >= 0; --i) {
            ry::GameObject* piece = container->child(i);
            piece->SetParent(nullptr);
            piece->SetActive(true);
            if (auto& add = ItemStandIns::Get().addObjectToList) add(*piece);
            if (auto* body = piece->GetComponent<ry::RigidBody>()) body->AddImpulse(PiecePush());
        }
    }
    if (auto& hide = ItemStandIns::Get().hideMenusIfSelected) hide(gameObject());
    gameObject().Destroy();
}

}  // namespace game
