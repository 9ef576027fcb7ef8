#pragma once
// Where the following camera heads: the average of the targets still in the
// scene, approached by a fixed share of the remaining way each frame.

#include <optional>

#include "engine/core/math.hpp"
#include "game/sandbox/item_registry.hpp"

namespace game::camera_follow {

// Share of the way to the aim the camera covers each frame.
inline constexpr float kStepShare = 0.9f;

// The average position of the live targets; nullopt when none is left.
std::optional<ry::Vec2> AverageOfLive(const ItemRegistry::Entries& targets);
// One frame's move from `camera` towards `aim`.
ry::Vec2 Step(ry::Vec2 camera, ry::Vec2 aim);

}  // namespace game::camera_follow
