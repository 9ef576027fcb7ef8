#pragma once
// The layer the shotgun's pellets and the bows' arrows pass through: the
// weapon's own layer when it is one of the team layers (a held weapon carries
// its holder's layer, so a team's shots spare the team), else -1. A holder
// with no team is not spared.

namespace ry {
class GameObject;
}

namespace game {

int TeamLayerToSpare(const ry::GameObject& weapon);

}  // namespace game
