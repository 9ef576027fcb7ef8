#pragma once
// The bear trap: a step on its pressure plate ("collidertrap") harder than
// 3 x its size snaps it shut (the animator's "Active" state); while the jaws
// close, between the clip's two events, each body they touch is bitten once
// (damage x size, and a wound). Deactive opens it again ("Open"). Both jaws
// ("trap_left", "trap_right") light up when it is selected.

#include <string_view>
#include <vector>

#include "engine/core/ref.hpp"
#include "game/objects/base_object_controller.hpp"

namespace ry {
class Animator;
class Collider;
struct Collision;
}  // namespace ry

namespace game {

class TrapController : public BaseObjectController {
public:
    // The plate's impulse (at scale 1) above which the trap snaps.
    static constexpr float kSnapImpulse = 3.0f;
    static constexpr int kBleedRadius = 4;
    static constexpr float kBleedHardness = 0.6f;

    void Active() override;
    void Deactive() override;
    void ShowHighLight(ry::Color colorOverlay) override;
    void HideHighLight() override;

    // The "Active" clip's events.
    void StartActiveAnimEvent();
    void EndActiveAnimEvent();

    bool IsActiving() const { return isActiving; }
    bool IsShut() const { return isShut_; }
    int bites() const { return bites_; }
    const std::vector<ry::Ref<ry::GameObject>>& HighLightObjects() const { return hightLightObjects; }

    static void ReadFields(ry::FieldReader& f, TrapController& c);

protected:
    void Awake() override;
    void CreateMainHighlightObject() override;
    void OnCollisionEnter(const ry::Collision& collision) override;
    bool OnAnimationEvent(std::string_view name) override;

private:
    void Bite(const ry::Collision& collision);
    bool IsJaw(const ry::Collider* collider) const;

    ry::Ref<ry::Animator> mAnimator;
    bool isActiving = false;
    bool isShut_ = false;
    std::vector<ry::Ref<ry::Collider>> spikesCollider;
    std::vector<ry::Ref<ry::GameObject>> hightLightObjects;
    std::vector<ry::Ref<ry::GameObject>> listObjectTakedamage;
    ry::Ref<ry::Collider> colliderTrap;
    int bites_ = 0;
};

}  // namespace game
