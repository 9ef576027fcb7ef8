#pragma once
// Team colours; None is no team. The number is also the index into LayermaskConfig::layerTeamHuman.

#include "game/core/enums/enum_traits.hpp"

namespace game {

#define GAME_TEAM_LIVING_TYPE_LIST(X) \
    X(Red, 0) \
    X(Green, 1) \
    X(Yellow, 2) \
    X(None, 3)

GAME_DEFINE_ENUM(TeamLivingType, GAME_TEAM_LIVING_TYPE_LIST)

}  // namespace game
