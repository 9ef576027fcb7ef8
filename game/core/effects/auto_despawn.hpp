#pragma once
// Returns its (pooled) object to the pool `timeDelay` seconds after each
// activation: game time, or real time with ignoreTimescale.

#include "engine/core/component.hpp"
#include "engine/tween/tween_handle.hpp"

namespace game {

class AutoDeSpawn final : public ry::Component {
public:
    float timeDelay = 1.0f;
    bool ignoreTimescale = false;
    ry::TweenHandle tweenDelay;  // the pending delayed return

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
