#pragma once
// How a human shows its team in a brawl: the flag over its head and an
// armband on each upper arm, tinted with the team's colour (the flags'
// colours, a little lighter so that a red band still reads on a red limb).
// The body's own art is left as it is, so its material stays readable.

#include <optional>

#include "engine/core/math.hpp"
#include "game/core/enums/team_living_type.hpp"

namespace game {

// The armband's tint; nullopt for no team.
std::optional<ry::Color> TeamBandColor(TeamLivingType team);

}  // namespace game
