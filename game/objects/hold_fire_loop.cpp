#include "game/objects/hold_fire_loop.hpp"

#include <algorithm>

#include "engine/core/scene.hpp"
#include "engine/tween/tween_system.hpp"

namespace game {

namespace {

// How early a call may land and still count as on time (see CooledDown).
constexpr double kClockSlack = 1e-4;
// A zero cooldown would make the loop go round without end inside one frame.
constexpr float kShortestHoldPeriod = 1.0f / 120.0f;

}  // namespace

bool CooledDown(double since, float cooldown) { return since > cooldown - kClockSlack; }

float CooldownLeft(double since, float cooldown) {
    return since > cooldown ? 0.0f : static_cast<float>(cooldown - since);
}

void StartHoldFireLoop(ry::TweenHandle& loop, ry::Scene& scene, ry::Object* owner, float cooldown, float firstWait,
                       const std::function<void()>& act) {
    loop.Kill();
    loop = ry::Tweens::Of(scene)
               .DelayedCall(std::max(cooldown, kShortestHoldPeriod), act, owner)
               .SetClock(ry::TweenClock::Real)
               .SetEase(ry::Ease::Linear)
               .SetDelay(firstWait)
               .SetLoops(-1)
               .OnStart(act);
}

void StopHoldFireLoop(ry::TweenHandle& loop) {
    loop.Kill();
    loop = {};
}

}  // namespace game
