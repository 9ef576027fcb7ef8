#pragma once
// Names of stored preferences. Only used as keys of PrefConfig::KeyPrefs: the numbers are never stored, the key texts are.

#include "game/core/enums/enum_traits.hpp"

namespace game {

#define GAME_PREF_KEY_DECLARE_LIST(X) \
    X(FirstPlay, 0) \
    X(SessionPlay, 1) \
    X(IOSConfig, 2) \
    X(AndroidConfig, 3) \
    X(DailyReward, 4) \
    X(CountDayClaimDailyReward, 5) \
    X(FreeGoldWathReward, 6) \
    X(ShowTut, 7) \
    X(ShowTutPart, 8) \
    X(RateGame, 9) \
    X(TotalTimePlay, 10) \
    X(TotalShowRate, 11) \
    X(NewItem, 12)

GAME_DEFINE_ENUM(PrefKeyDeclare, GAME_PREF_KEY_DECLARE_LIST)

}  // namespace game
