#pragma once
// The pull power: while the finger stays down, every frame drags what is near
// the finger towards it, with full strength at the finger and two thirds at
// the edge of the radius. Of each human at most three jointed limbs are pulled
// per frame, so a pull drags a body along rather than tearing it apart at the
// joints; loose parts and everything else are always pulled.
//
// Tuning from the data row: para1 (radius, not scaled), para2 (force at the finger).

#include <utility>
#include <vector>

#include "engine/tween/tween_handle.hpp"
#include "game/mechanics/base_power_item_controller.hpp"

namespace ry {
class Collider;
class GameObject;
}  // namespace ry

namespace game {

class PullItemController : public BasePowerItemController {
public:
    float forceAttract = 0.0f;
    // Jointed limbs of one human pulled in one frame.
    static constexpr int kMaxLimbsPerHuman = 3;

    // Starts (or restarts) the per-frame pull.
    void StartAttrack();
    void StopAttrack();
    bool IsAttracting() const { return tweenAttract.IsActive(); }

    // One frame's pull; the loop calls it each frame.
    void Attract();
    // Bodies pushed by the last frame's pull (one entry per collider).
    int pulledLastFrame() const { return pulled_; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void ReadTuning(const DataWeapon& row) override;

    ry::TweenHandle tweenAttract;

private:
    // Whether a collider's body may be pulled this frame: counts the jointed
    // limbs of each human seen so far.
    bool TakesLimb(ry::Collider& collider);

    std::vector<ry::Collider*> caught_;
    std::vector<std::pair<const ry::GameObject*, int>> limbsPerHuman_;
    int pulled_ = 0;
};

}  // namespace game
