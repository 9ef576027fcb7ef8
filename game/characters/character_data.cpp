/*
 * Finds the mass and health figures of a kind of human. Every lookup goes through CharacterData(),
 * which prefers the running hub's data manager and falls back to the one ItemStandIns holds. When
 * neither exists, the totals come out as 0.
 */
#include "game/characters/character_data.hpp"

#include "engine/core/log.hpp"
#include "game/core/enums/enum_traits.hpp"
#include "game/data/game_data_mgr.hpp"
#include "game/objects/item_stand_ins.hpp"
#include "game/shell/game_mgr.hpp"

namespace game {

const GameDataMgr* CharacterData() {
    if (GameMgr::instance && GameMgr::instance->gameDataMgr) return GameMgr::instance->gameDataMgr.get();
    return ItemStandIns::Get().gameDataMgr;
}

DataCharacter CharacterRow(CharacterType type, BodyType part) {
    if (const GameDataMgr* data = CharacterData()) {
        if (auto row = data->GetDataPartCharacter(type, part)) return *row;
        // The loader insists on every row, so a miss is a broken install: say so
        // and let the part keep its template values.
        ry::LogError("human " + DescribeEnum(type) + ": the character data has no row for " + DescribeEnum(part) +
                     "; the part keeps its template mass");
    }
    // Reached both without data, where nothing is logged, and after a logged miss. The caller gets
    // a row naming the part it asked for either way and needs no null check.
    return DataCharacter{part, 0, 0};
}

float CharacterTotalMass(CharacterType type) {
    const GameDataMgr* data = CharacterData();
    return data ? data->GetMassCharacter(type) : 0.0f;
}

float CharacterTotalHealth(CharacterType type) {
    const GameDataMgr* data = CharacterData();
    return data ? data->GetTotalHealthCharacter(type) : 0.0f;
}

float CharacterLegMass(CharacterType type) {
    const GameDataMgr* data = CharacterData();
    return data ? data->GetTotalMassLeg(type) : 0.0f;
}

}  // namespace game
