#pragma once
// Switches its object off `timeDelay` seconds after each activation: game
// time, or real time with ignoreTimescale.

#include "engine/core/component.hpp"
#include "engine/tween/tween_handle.hpp"

namespace game {

class AutoDisable final : public ry::Component {
public:
    float timeDelay = 1.0f;
    bool ignoreTimescale = false;

    void OnEnable() override;
    void OnDisable() override;

private:
    ry::TweenHandle wait_;
};

}  // namespace game
