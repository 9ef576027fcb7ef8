#pragma once
// Returns its (pooled) object to the pool `timeDelay` seconds after each
// activation: game time, or real time with ignoreTimescale.

#include "engine/core/component.hpp"

namespace game {

class AutoDeSpawn final : public ry::Component {
public:
    float timeDelay = 1.0f;
    bool ignoreTimescale = false;
    ry::RoutineHandle tweenDelay;  // the pending delayed return

    void OnEnable() override;
    void OnDisable() override;

private:
    ry::Routine DespawnLater();
};

}  // namespace game
