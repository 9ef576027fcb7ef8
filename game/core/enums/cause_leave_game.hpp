#pragma once
// Why the player left the app.

#include "game/core/enums/enum_traits.hpp"

namespace game {

#define GAME_CAUSE_LEAVE_GAME_LIST(X) \
    X(None, 0) \
    X(RateGame, 1) \
    X(ShowAds, 2)

GAME_DEFINE_ENUM(CauseLeaveGame, GAME_CAUSE_LEAVE_GAME_LIST)

}  // namespace game
