/*
 * Reads the engine's game clock as a float and puts the shared timestamps back to their start
 * values.
 */
#include "game/core/time_mgr.hpp"

#include "engine/core/time.hpp"

namespace game {

float TimeMgr::Now() { return static_cast<float>(ry::Time::GameTime()); }

void TimeMgr::Reset() {
    markTimeEnterGame = 0;
    lastTimeShowInter = std::numeric_limits<float>::lowest();
    lastTimeShowReward = std::numeric_limits<float>::lowest();
}

}  // namespace game
