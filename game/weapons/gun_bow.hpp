#pragma once
// The bow: Active plays its "Attack" animation, whose release frame calls
// SpawnArrow through the animation event "SpawnArrow"; each Active restarts the
// draw, so there is no cooldown but the animation's. Arrows fly from
// "pointSpawnArrow" along their up axis and spare only a team (gun_team_layer).
// Made of wood; its selection shows as an orange tint instead of a silhouette.

#include <vector>

#include "engine/core/ref.hpp"
#include "engine/tween/tween_handle.hpp"
#include "game/core/enums/prefab_name.hpp"
#include "game/objects/base_object_controller.hpp"

namespace ry {
class Animator;
class AudioSource;
class SpriteRenderer;
class Template;
}  // namespace ry

namespace game {

class BowController : public BaseObjectController {
public:
    explicit BowController(PrefabName arrow = PrefabName::Arrow) : arrowName_(arrow) {}

    void Active() override;
    // Releases one arrow (the animation's event).
    void SpawnArrow();
    void Flip() override;
    // Only stops the bow's own timer, which nothing starts: a crossbow's auto-fire
    // stops through StopHoldActive.
    void Deactive() override { tweenHoldActive.Kill(); }
    // An arrow flies along the bow's up axis, so aiming is turned half round.
    void AutoAim(bool isActive, float rangeAttack, float offsetAngleAim) override;
    void ShowHighLight(ry::Color colorOverlay) override;
    void HideHighLight() override;
    MaterialType GetMaterialObject() override { return MaterialType::Wood; }

    bool OnAnimationEvent(std::string_view name) override;

    // The tint a selected bow takes.
    static constexpr ry::Color32 kHighlightTint{255, 86, 0, 255};

    ry::GameObject* PointSpawnArrow() const { return trPointSpawn.Get(); }

protected:
    void Awake() override;
    void CreateMainHighlightObject() override {}

    const ry::Template* arrowPrefab = nullptr;
    ry::Ref<ry::GameObject> trPointSpawn;
    ry::Ref<ry::Animator> animator;
    ry::TweenHandle tweenHoldActive;
    float defEulerZPointSpawnbullet = 0;
    ry::Ref<ry::AudioSource> soundSpawnArrow;
    ry::Ref<ry::SpriteRenderer> mainSprite;

private:
    PrefabName arrowName_;
    std::vector<ry::GameObject*> excludeSelf_;
};

}  // namespace game
