/*
 * Looks the weapon's layer up among the human team layers and returns it, or -1 when it is not one
 * of them.
 */
#include "game/weapons/gun_team_layer.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "game/core/config/layermask_config.hpp"

namespace game {

int TeamLayerToSpare(const ry::GameObject& weapon) {
    const auto teams = LayermaskConfig::layerTeamHuman();
    const int layer = weapon.layer();
    return std::find(teams.begin(), teams.end(), layer) != teams.end() ? layer : -1;
}

}  // namespace game
