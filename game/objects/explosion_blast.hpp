#pragma once
// The one blast every explosion in the game applies (explosives, rocket and
// shell splashes): each selectable body within the radius takes damage that
// falls linearly from the centre to nothing at the edge, and a push outward
// with an upward lift. However blasts add up within a physics step, none
// throws a body faster than kMaxThrowSpeed.
//
//   ApplyBlast(world, {.centre = c, .radius = r, .damage = d, .force = f, .upward = u, .source = &self}, scratch);

#include <vector>

#include "engine/core/math.hpp"

namespace ry {
class Collider;
class GameObject;
class PhysicsWorld;
}  // namespace ry

namespace game {

// Fastest a blast throws anything (units/s): fast enough to toss a human
// across the map, slow enough that a knife comes back down inside it.
inline constexpr float kMaxBlastThrowSpeed = 15.0f;

struct Blast {
    ry::Vec2 centre;
    float radius = 0;
    float damage = 0;  // at the centre
    float force = 0;   // push at the centre
    float upward = 0;  // upward lift at the centre
    // The exploding object: it and its children are spared.
    const ry::GameObject* source = nullptr;
};

// `caught` is the caller's scratch list (cleared and filled here), so a blast
// allocates nothing once the list has grown; it must not be a list another
// blast is still walking.
void ApplyBlast(ry::PhysicsWorld& world, const Blast& blast, std::vector<ry::Collider*>& caught);

}  // namespace game
