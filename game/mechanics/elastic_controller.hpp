#pragma once
// The elastic band (template "Tools/Elastic"): drawn like the rope, tied with a
// spring that is switched on only while the band is pulled longer than it was
// tied, so it pulls its ends together when stretched and lets them be when slack.

#include "game/mechanics/base_rope_controller.hpp"

namespace game {

class ElasticController : public BaseRopeController {
protected:
    // The band's rest length is fixed when it is tied: it is switched off at
    // once (it is not stretched yet), and a spring first built later would
    // otherwise take whatever length it has then as its rest.
    void OnConnected() override;
    void OutOfInitDistance() override;
    void InsideInitDistance() override;
};

}  // namespace game
