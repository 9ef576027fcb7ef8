#pragma once
// The character rows (mass and health per part) a human reads when created:
// the hub's, or those handed to scenes that run without the hub (tests, tools).

#include "game/core/enums/body_type.hpp"
#include "game/core/enums/character_type.hpp"
#include "game/data/data_character.hpp"

namespace game {

class GameDataMgr;

const GameDataMgr* CharacterData();
// The row of that part; nothing (zero mass and health) without data.
DataCharacter CharacterRow(CharacterType type, BodyType part);
float CharacterTotalMass(CharacterType type);
float CharacterTotalHealth(CharacterType type);
float CharacterLegMass(CharacterType type);

}  // namespace game
