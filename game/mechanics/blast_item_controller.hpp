#pragma once
// The blast power: one explosion where the finger touches, the moment it is
// spawned. Everything selectable within the radius takes damage falling off
// from the centre and is pushed away from it with an upward lift, as any
// explosion does; the template carries the effect, the sound and the timed
// return to the pool.
//
// Tuning from the data row: damage, para1 (radius), para2 (largest push),
// para3 (upward push), all at scale 1.

#include <vector>

#include "game/mechanics/base_power_item_controller.hpp"

namespace ry {
class Collider;
}

namespace game {

class BlastItemController : public BasePowerItemController {
public:
    float maxForceExplosion = 0.0f;
    float upwardForce = 0.0f;

    // Damages and pushes everything in range; called when spawned.
    virtual void Explosion();

    // Spawns seen so far (each acts exactly once).
    int explosions() const { return explosions_; }

protected:
    void Awake() override;
    void OnEnable() override;
    void ReadTuning(const DataWeapon& row) override;

    // What the last explosion caught, for the kinds that do more with it.
    const std::vector<ry::Collider*>& caught() const { return caught_; }

private:
    std::vector<ry::Collider*> caught_;
    int explosions_ = 0;
};

}  // namespace game
