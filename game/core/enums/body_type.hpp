#pragma once
// Body part kinds of a ragdoll human.

#include "game/core/enums/enum_traits.hpp"

namespace game {

#define GAME_BODY_TYPE_LIST(X) \
    X(Head, 0) \
    X(UpperBody, 1) \
    X(MiddleBody, 2) \
    X(LowerBody, 3) \
    X(Arm, 4) \
    X(Hand, 5) \
    X(UpperLeg, 6) \
    X(LowerLeg, 7) \
    X(Foot, 8)

GAME_DEFINE_ENUM(BodyType, GAME_BODY_TYPE_LIST)

}  // namespace game
