#pragma once
// The trebuchet: switched on it swings its arm once (the animation state
// "Attack"), and at the release moment of the swing a stone leaves the sling
// towards the nearest living thing in front of it, timed to land after
// `timeFly` seconds (para3) at the trebuchet's throwing speed (para2). Thrown
// stones are the player's items: Clear, Undo and leaving the map take them.

#include <string_view>

#include "engine/core/ref.hpp"
#include "game/mechanics/base_vehicle_controller.hpp"

namespace ry {
class Animator;
class AudioSource;
}  // namespace ry

namespace game {

class TrebuchetController : public BaseVehicleController {
public:
    static constexpr const char* kAttackState = "Attack";
    static constexpr float kMaxSpinDegrees = 25.0f;

    MaterialType GetMaterialObject() override { return MaterialType::Wood; }
    void Active() override;
    void Pin(bool isPin) override;
    void ShowHighLight(ry::Color colorOverlay) override;
    void HideHighLight() override;
    // The release moment of the swing.
    void SpawnProjectile();
    bool OnAnimationEvent(std::string_view name) override;

    float MaxVelocity() const { return maxVelocity; }
    float TimeFly() const { return timeFly; }
    ry::GameObject* LastStone() const { return lastStone_.Get(); }

    static void ReadFields(ry::FieldReader& f, TrebuchetController& c) { BaseObjectController::ReadFields(f, c); }

protected:
    void Awake() override;
    void CreateMainHighlightObject() override;

private:
    void ReadThrowRow();

    ry::Ref<ry::Animator> mAnimator;
    ry::Ref<ry::GameObject> highlightColumn_;
    ry::Ref<ry::GameObject> trPointSpawnProjectile;
    ry::Ref<ry::AudioSource> soundRelease_;
    ry::Ref<ry::GameObject> lastStone_;
    float maxVelocity = 9.5f;
    float timeFly = 1.6f;
};

}  // namespace game
