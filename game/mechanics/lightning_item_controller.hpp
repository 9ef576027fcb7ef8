#pragma once
// The lightning power: the blast's explosion where the finger touches, and
// everything selectable within the radius set burning, even what the blast
// does not damage. The bolt from the sky is the template's (LightningBolt).
//
// Tuning as the blast's: damage, para1 (radius), para2 (push), para3 (upward push).

#include "game/mechanics/blast_item_controller.hpp"

namespace game {

class LightningItemController : public BlastItemController {
public:
    void Explosion() override;
};

}  // namespace game
