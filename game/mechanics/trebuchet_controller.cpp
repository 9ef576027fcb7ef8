/*
 * Throws one stone per swing. Active starts the attack animation, and the stone appears only when
 * that animation sends its "SpawnProjectile" event. SpawnProjectile then looks for a target, gets
 * the launch velocity from TrebuchetLaunchVelocity and hands the stone to the sandbox's item list.
 * The speed and flight time come from the data row read in Awake.
 */
#include "game/mechanics/trebuchet_controller.hpp"

#include <cmath>
#include <optional>

#include "engine/audio/audio_source.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/render/animator.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/resources/instantiate.hpp"
#include "game/mechanics/trebuchet_throw.hpp"
#include "game/mechanics/vehicle_data.hpp"
#include "game/mechanics/vehicle_prefabs.hpp"
#include "game/objects/item_stand_ins.hpp"

namespace game {

void TrebuchetController::Awake() {
    BaseVehicleController::Awake();
    mAnimator = gameObject().GetComponent<ry::Animator>();
    if (!mAnimator) ry::LogError("trebuchet \"" + gameObject().name() + "\": the template has no Animator; it never throws");
    trPointSpawnProjectile = gameObject().FindRecursive("stone");
    // Falling back to the trebuchet itself keeps the spawn point set, which SpawnProjectile relies
    // on without a check.
    if (!trPointSpawnProjectile) trPointSpawnProjectile = &gameObject();
    if (ry::GameObject* release = gameObject().FindRecursive("releaseSound"))
        soundRelease_ = release->GetComponent<ry::AudioSource>();
    ReadThrowRow();
}

// Without a row, or with an unusable cell, the defaults of 9.5 and 1.6 stay. The ranges refuse 0
// itself, since the throw divides by timeFly.
void TrebuchetController::ReadThrowRow() {
    auto row = ReadDataRow();
    if (!row) return;
    maxVelocity = ReadVehiclePara(row->para2, "para2", maxVelocity, {0.0f, 1000.0f, true}, gameObject(), objectID);
    timeFly = ReadVehiclePara(row->para3, "para3", timeFly, {0.0f, 60.0f, true}, gameObject(), objectID);
}

void TrebuchetController::CreateMainHighlightObject() {
    BaseObjectController::CreateMainHighlightObject();
    if (ry::GameObject* column = gameObject().FindRecursive("column"))
        if (auto* sprite = column->GetComponent<ry::SpriteRenderer>()) {
            highlightColumn_ = CreateHighLightSprite(*sprite);
            highlightColumn_->SetActive(false);
        }
}

void TrebuchetController::ShowHighLight(ry::Color colorOverlay) {
    BaseVehicleController::ShowHighLight(colorOverlay);
    ry::GameObject* go = highlightColumn_.Get();
    // A column that is already lit is left as it is, colour included.
    if (!go || go->activeSelf()) return;
    go->SetActive(true);
    if (auto* r = go->GetComponent<ry::SpriteRenderer>()) r->SetColor(colorOverlay);
}

void TrebuchetController::HideHighLight() {
    BaseVehicleController::HideHighLight();
    if (highlightColumn_ && highlightColumn_->activeSelf()) highlightColumn_->SetActive(false);
}

void TrebuchetController::Active() {
    BaseVehicleController::Active();
    if (mAnimator) mAnimator->Play(kAttackState);
    // One swing per press: the switch springs back at once.
    dictStatusActions[ActionObjectType::Active] = false;
}

void TrebuchetController::Pin(bool isPin) {
    BaseVehicleController::Pin(isPin);
    // Speed 0 holds a swing where it is, so a pin before the release moment delays the stone until
    // unpinning restores speed 1.
    if (mAnimator) mAnimator->SetSpeed(isPin ? 0.0f : 1.0f);
}

bool TrebuchetController::OnAnimationEvent(std::string_view name) {
    if (name != "SpawnProjectile") return false;
    SpawnProjectile();
    return true;
}

void TrebuchetController::SpawnProjectile() {
    const ry::Template* prefab = VehiclePrefab(PrefabName::StoneProjectile);
    if (!prefab) return;  // reported by the registry
    const ry::Vec2 from = trPointSpawnProjectile->position();
    ry::GameObject* stone = ry::Instantiate(*prefab, scene(), from, 0.0f);
    if (!stone) return;
    // The stone takes the trebuchet's size without its sign, so a mirrored trebuchet does not
    // mirror its stone.
    const float size = std::fabs(gameObject().localScale().x);
    stone->SetLocalScale({size, size});

    const float facing = gameObject().localScale().x < 0 ? -1.0f : 1.0f;
    // Left empty when the finder is not set or finds nothing; the stone is then thrown the default
    // distance forward.
    std::optional<float> dx;
    auto& find = ItemStandIns::Get().findNearestLiveObjectInFront;
    // The distance is measured from the trebuchet's own position, not from the sling where the
    // stone starts.
    if (ry::GameObject* target = find ? find(gameObject(), TrebuchetThrow::kMaxDistance, &gameObject()) : nullptr)
        dx = target->position().x - gameObject().position().x;
    if (auto* body = stone->GetComponent<ry::RigidBody>()) {
        // With the defaults, a target 8 units ahead gives vx = 8 / 1.6 = 5 and vy = √(9.5² − 5²) ≈
        // 8.08. With no target, vx = 6 / 1.6 = 3.75 and vy ≈ 8.73.
        body->SetVelocity(TrebuchetLaunchVelocity(dx, facing, maxVelocity, timeFly));
        body->SetAngularVelocity(ry::Random::Range(-kMaxSpinDegrees, kMaxSpinDegrees));
    }
    if (soundRelease_) soundRelease_->Play();
    lastStone_ = stone;
    if (auto& add = ItemStandIns::Get().addObjectToList) add(*stone);
}

}  // namespace game
