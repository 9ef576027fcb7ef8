/*
 * Shoots arrows in step with the draw animation: Active starts the attack state, and the
 * animation's release event later calls SpawnArrow, which takes an arrow from the pool and
 * launches it. Without that state the arrow leaves at once. Awake resolves the arrow template and
 * the spawn point that SpawnArrow relies on; the animator, sound and sprite may be absent.
 */
#include "game/weapons/gun_bow.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/render/animator.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/core/simple_pool.hpp"
#include "game/objects/i_bullet.hpp"
#include "game/weapons/gun_resources.hpp"
#include "game/weapons/gun_team_layer.hpp"

namespace game {

namespace {

constexpr float kAimTurn = 180.0f;
constexpr std::string_view kAttackState = "Attack";
constexpr std::string_view kReleaseEvent = "SpawnArrow";

}  // namespace

void BowController::Awake() {
    BaseObjectController::Awake();
    arrowPrefab = GunResources::Prefab(arrowName_);
    trPointSpawn = gameObject().FindRecursive("pointSpawnArrow");
    if (!trPointSpawn) {
        ry::LogError("bow \"" + gameObject().name() + "\": the template has no \"pointSpawnArrow\"; it shoots from its centre");
        trPointSpawn = &gameObject();
    }
    // The angle for a bow facing right; Flip computes from it each time, so turns do not
    // accumulate.
    defEulerZPointSpawnbullet = trPointSpawn.Get() == &gameObject() ? 0 : trPointSpawn->localRotation();
    animator = gameObject().GetComponent<ry::Animator>();
    soundSpawnArrow = gameObject().GetComponent<ry::AudioSource>();
    mainSprite = gameObject().GetComponent<ry::SpriteRenderer>();
    if (!mainSprite)
        if (ry::GameObject* art = gameObject().FindRecursive("mainSprite")) mainSprite = art->GetComponent<ry::SpriteRenderer>();
    // Room for the one entry SpawnArrow puts in, so shooting does not allocate for this list.
    excludeSelf_.reserve(1);
}

void BowController::Active() {
    if (animator && animator->HasState(kAttackState)) {
        animator->Play(kAttackState, 0);
        // Returning here leaves the shot to the release event; falling through would loose an
        // arrow before the draw.
        return;
    }
    // A template without its draw animation still shoots, at once.
    SpawnArrow();
}

bool BowController::OnAnimationEvent(std::string_view name) {
    // False tells the caller that the event was not one of the bow's.
    if (name != kReleaseEvent) return false;
    SpawnArrow();
    return true;
}

void BowController::SpawnArrow() {
    ry::GameObject* arrow = SimplePool::Spawn(arrowPrefab, trPointSpawn->position(), trPointSpawn->rotation());
    if (!arrow) return;
    if (auto* flight = arrow->GetComponent<IBullet>()) {
        excludeSelf_.assign(1, &gameObject());
        // The x scale carries the facing as well as the size: a bow of size 1 facing left passes
        // -1.
        flight->StartMove(damage, gameObject().localScale().x, TeamLayerToSpare(gameObject()), excludeSelf_);
    }
    // Set on every shot, because a pooled arrow may still be on the layer of the bow that used it
    // last.
    arrow->SetLayerRecursive(gameObject().layer());
    if (soundSpawnArrow) soundSpawnArrow->Play();
}

void BowController::Flip() {
    BaseObjectController::Flip();
    // With no separate spawn point, turning it would turn the bow itself.
    if (trPointSpawn.Get() == &gameObject()) return;
    const bool facesRight = gameObject().localScale().x > 0;
    trPointSpawn->SetLocalRotation(facesRight ? defEulerZPointSpawnbullet : defEulerZPointSpawnbullet + 180);
}

void BowController::AutoAim(bool isActive, float rangeAttack, float) {
    // The caller's third argument is ignored in favour of the bow's own 180.
    BaseObjectController::AutoAim(isActive, rangeAttack, kAimTurn);
}

void BowController::ShowHighLight(ry::Color colorOverlay) {
    BaseObjectController::ShowHighLight(colorOverlay);
    if (mainSprite) mainSprite->SetColor(kHighlightTint.ToColor());
}

void BowController::HideHighLight() {
    BaseObjectController::HideHighLight();
    // White is the neutral tint and shows the sprite in its own colours; a colour set before the
    // highlight is not brought back.
    if (mainSprite) mainSprite->SetColor(ry::Color::White());
}

}  // namespace game
