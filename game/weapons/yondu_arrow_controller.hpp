#pragma once
// The Yondu arrow: picked up by a human it floats beside them, drifting among
// random points of their body. While its owner auto-attacks, every
// kRetargetPeriod it looks for the nearest living enemy within the owner's
// range and darts to it along a jittered curve in kFlightTime, its head
// dealing kHeadDamage to whatever it passes through. Never the owner, never
// the owner's team.

#include <array>

#include "engine/core/ref.hpp"
#include "engine/tween/tween_handle.hpp"
#include "game/objects/base_object_controller.hpp"

namespace ry {
class Collider;
}

namespace game {

class YonduArrowController : public BaseObjectController {
public:
    bool IsHumanCanHold() override { return true; }
    MaterialType GetMaterialObject() override { return MaterialType::Metal; }
    void HumanPickup(int layerHuman, HumanController* humanScript) override;
    void HumanDrop() override;
    void Pin(bool isPin) override;
    void AutoAttack(bool isActive) override;

    bool IsActived() const { return isActived; }
    bool IsAutoAttacking() const { return isAutoAttack; }
    bool IsStriking() const { return striking_; }
    ry::GameObject* Owner() const { return owner.Get(); }
    ry::GameObject* Target() const { return target_.Get(); }

    // Template fields: objectID.
    static void ReadFields(ry::FieldReader& f, YonduArrowController& c);

    static constexpr float kRetargetPeriod = 0.2f;
    static constexpr float kFlightTime = 0.65f;
    static constexpr float kHeadDamage = 3000.0f;
    // Sideways jitter of each point of a strike's path.
    static constexpr float kJitter = 0.3f;

    ry::Ref<ry::GameObject> owner;
    ry::Ref<ry::Collider> headCollider;
    ry::Ref<ry::GameObject> goTail;
    // The flight: a timer of the arrow's own whose every frame is one step.
    ry::TweenHandle corouActive;
    float cacheGravityScale = 1.0f;
    bool isActived = false;
    ry::Ref<ry::Collider> mainCollider;
    bool isAutoAttack = false;

protected:
    void Awake() override;
    void Start() override;
    void OnTriggerEnter(ry::Collider& other) override;

private:
    // Back to a plain loose arrow: no flight, solid, upright by its body, its own gravity.
    void Settle();
    void StartFlying();
    void StopFlying();
    // One frame of the flight.
    void Step();
    void Retarget();
    void Strike(ry::GameObject& target);
    void EndStrike();
    void Hover();
    // The hit belongs to the owner or to the owner's team.
    bool IsOwnSide(ry::GameObject& hit) const;

    bool flying_ = false;
    bool striking_ = false;
    float sinceLook_ = 0;
    double strikeEnds_ = 0;
    ry::Vec2 idlePoint_;
    ry::Ref<ry::GameObject> target_;
    // Longest path a strike keeps; a target farther away is reached in straight steps.
    static constexpr size_t kMaxPathPoints = 64;
    std::array<ry::Vec2, kMaxPathPoints> path_{};
};

}  // namespace game
