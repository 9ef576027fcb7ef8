/*
 * Turns a team into its fixed armband tint through one stateless switch.
 */
#include "game/characters/team_look.hpp"

namespace game {

std::optional<ry::Color> TeamBandColor(TeamLivingType team) {
    switch (team) {
        case TeamLivingType::Red: return ry::Color::FromBytes(255, 70, 60);
        case TeamLivingType::Green: return ry::Color::FromBytes(70, 215, 90);
        case TeamLivingType::Yellow: return ry::Color::FromBytes(255, 215, 40);
        case TeamLivingType::None: break;
    }
    // Reached by None and by any value without a case, so callers must handle an empty result.
    return std::nullopt;
}

}  // namespace game
