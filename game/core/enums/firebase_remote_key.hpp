#pragma once
// Remote configuration keys; the numbers 1 to 3 are not used by the game.

#include "game/core/enums/enum_traits.hpp"

namespace game {

#define GAME_FIREBASE_REMOTE_KEY_LIST(X) \
    X(InterDelay, 0) \
    X(TotalTimeplayShowrate, 4) \
    X(TimeplayInSessionShowrate, 5) \
    X(RateLimit, 6) \
    X(NewItem, 7)

GAME_DEFINE_ENUM(FirebaseRemoteKey, GAME_FIREBASE_REMOTE_KEY_LIST)

}  // namespace game
