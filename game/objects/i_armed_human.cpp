/*
 * Finds a human by searching a part and its parents for IArmedHuman.
 */
#include "game/objects/i_armed_human.hpp"

#include "engine/core/game_object.hpp"

namespace game {

IArmedHuman* IArmedHuman::OwnerOf(ry::GameObject& part) { return part.GetComponentInParent<IArmedHuman>(); }

}  // namespace game
