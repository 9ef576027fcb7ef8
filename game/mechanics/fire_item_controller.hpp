#pragma once
// The fire power: a stream of flames from the finger, aimed by dragging. What
// its flames touch starts burning: the template's colliding flame emitters
// carry a FirePaticleController, the same fire particles the flame thrower
// uses, so flesh and items catch fire from the power as from any fire. The
// power itself only checks that its template has such flames.

#include <cstddef>

#include "game/mechanics/base_power_item_controller.hpp"

namespace game {

class FireItemController : public BasePowerItemController {
public:
    // Colliding flame emitters that set things alight.
    size_t flameEmitters() const { return flameEmitters_; }

protected:
    void Awake() override;

private:
    size_t flameEmitters_ = 0;
};

}  // namespace game
