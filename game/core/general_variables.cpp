/*
 * Stamps the session start with the current game clock, narrowed to float.
 */
#include "game/core/general_variables.hpp"

#include "engine/core/time.hpp"

namespace game {

GeneralVariables::GeneralVariables(GameMgr* gameMgr)
    : gameMgr(gameMgr), markTimeEnterGame(static_cast<float>(ry::Time::GameTime())) {}

}  // namespace game
