#include "engine/core/game_object.hpp"
#include "game/core/effects/auto_despawn.hpp"
#include "game/core/effects/auto_disable.hpp"
#include "game/core/simple_pool.hpp"

namespace game {

void AutoDeSpawn::OnEnable() { tweenDelay = StartRoutine(DespawnLater()); }

void AutoDeSpawn::OnDisable() {
    StopRoutine(tweenDelay);
    tweenDelay = {};
}

ry::Routine AutoDeSpawn::DespawnLater() {
    if (ignoreTimescale)
        co_await ry::WaitRealSeconds(timeDelay);
    else
        co_await ry::WaitSeconds(timeDelay);
    tweenDelay = {};
    SimplePool::Despawn(&gameObject());
}

void AutoDisable::OnEnable() { wait_ = StartRoutine(DisableLater()); }

void AutoDisable::OnDisable() {
    StopRoutine(wait_);
    wait_ = {};
}

ry::Routine AutoDisable::DisableLater() {
    if (ignoreTimescale)
        co_await ry::WaitRealSeconds(timeDelay);
    else
        co_await ry::WaitSeconds(timeDelay);
    wait_ = {};
    gameObject().SetActive(false);
}

}  // namespace game
