#pragma once
// The loop a held trigger runs: while the player holds an item's action down
// it acts once a cooldown, the first time as soon as what is left of the
// cooldown since its last attack has passed.
//
//   StartHoldFireLoop(tweenHoldActive, scene(), this, delaySpawnBullet,
//                     CooldownLeft(SinceLastAttack(), delaySpawnBullet), [this] { Active(); });

#include <functional>

#include "engine/tween/tween_handle.hpp"

namespace ry {
class Object;
class Scene;
}  // namespace ry

namespace game {

// Whether a cooldown of `cooldown` seconds has run out `since` seconds after
// the last attack. The loop runs on the real clock and the cooldown on the
// game clock; the two round their sums differently, so a call may land a hair
// before the cooldown has run out, and that much early still counts as on time.
bool CooledDown(double since, float cooldown);
// What is left of the cooldown `since` seconds after the last attack; 0 once it has run out.
float CooldownLeft(double since, float cooldown);

// Replaces whatever `loop` held with a loop of `owner`'s on the real clock that
// calls `act` after `firstWait` and then every `cooldown` seconds until killed.
void StartHoldFireLoop(ry::TweenHandle& loop, ry::Scene& scene, ry::Object* owner, float cooldown, float firstWait,
                       const std::function<void()>& act);
// Kills the loop and forgets it.
void StopHoldFireLoop(ry::TweenHandle& loop);

}  // namespace game
