#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/tween/tween_system.hpp"
#include "game/core/effects/auto_despawn.hpp"
#include "game/core/effects/auto_disable.hpp"
#include "game/core/simple_pool.hpp"

namespace game {

// Both wait on a delayed call rather than a routine: pooled effects come back
// many times a second in a fight, and a routine's frame is a heap block each time.

namespace {

ry::TweenHandle CallLater(ry::Component& owner, float seconds, bool realTime, std::function<void()> call) {
    return ry::Tweens::Of(owner.scene())
        .DelayedCall(seconds, std::move(call), &owner)
        .SetClock(realTime ? ry::TweenClock::Real : ry::TweenClock::Game);
}

}  // namespace

void AutoDeSpawn::OnEnable() {
    tweenDelay = CallLater(*this, timeDelay, ignoreTimescale, [this] {
        tweenDelay = {};
        SimplePool::Despawn(&gameObject());
    });
}

void AutoDeSpawn::OnDisable() {
    tweenDelay.Kill();
    tweenDelay = {};
}

void AutoDisable::OnEnable() {
    wait_ = CallLater(*this, timeDelay, ignoreTimescale, [this] {
        wait_ = {};
        gameObject().SetActive(false);
    });
}

void AutoDisable::OnDisable() {
    wait_.Kill();
    wait_ = {};
}

}  // namespace game
