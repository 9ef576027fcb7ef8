#pragma once
// What makes the four human kinds differ: the item and body material each one
// is, the strength of the walk, how hard the head is pulled up and the feet
// pushed down (as shares of the body's weight), the health share below which
// the kind dies, and how the lower body is pushed when it sits.

#include <optional>

#include "game/core/enums/character_type.hpp"
#include "game/core/enums/material_type.hpp"
#include "game/core/enums/object_id.hpp"

namespace game {

struct CharacterConstants {
    ObjectID item = ObjectID::TomatoMan;
    MaterialType material = MaterialType::Meat;
    float scaleForceWalk = 1.2f;
    float headFactor = 0.8f;
    float footFactor = -0.5f;
    // Dies when health / max health falls below this; none for a kind that only
    // its body material can kill.
    std::optional<float> deathRatio;
    // Seated lower-body relative force: (x × total mass, y × UpperBody default force).
    float sitMassFactor = -5.0f;
    float sitUpperBodyFactor = -7.0f;
};

const CharacterConstants& ConstantsOf(CharacterType type);

}  // namespace game
