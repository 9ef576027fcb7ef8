#pragma once
// The body-material table the running game reads: the one the hub loaded at
// start-up (a broken table stops start-up there), or, in a scene running
// without the hub, the shipped table read once on first use.
//
//   const BodyMaterialFamily& plastic = BodyMaterialOf(CharacterType::Plastic);

#include "game/characters/body_material_family.hpp"

namespace game {

const BodyMaterialFamily& BodyMaterialOf(CharacterType character);

}  // namespace game
