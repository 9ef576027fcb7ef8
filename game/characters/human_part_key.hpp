#pragma once
// A human's parts are looked up by kind and side: (Arm, true) is the front arm.
// Parts that come once (head, the three torso pieces) use the front side.

#include <utility>

#include "game/core/enums/body_type.hpp"

namespace game {

using HumanPartKey = std::pair<BodyType, bool>;

}  // namespace game
