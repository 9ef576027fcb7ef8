#pragma once
// Timestamps on the game clock (scaled seconds since app start) shared by the
// hub, the scene flow and the ad pacing.

#include <limits>

namespace game {

struct TimeMgr {
    // When the hub was created.
    static inline float markTimeEnterGame = 0;
    // Last interstitial; the lowest float at first, so the first one is never held back.
    static inline float lastTimeShowInter = std::numeric_limits<float>::lowest();
    // Last rewarded ad; the same start value.
    static inline float lastTimeShowReward = std::numeric_limits<float>::lowest();

    // The current game clock in seconds.
    static float Now();
    // Back to the start values (a fresh session; tests).
    static void Reset();
};

}  // namespace game
