#include "game/characters/character_data.hpp"

#include <stdexcept>

#include "engine/core/log.hpp"

#include "game/core/game_mgr.hpp"
#include "game/data/game_data_mgr.hpp"
#include "game/objects/item_stand_ins.hpp"

namespace game {

const GameDataMgr* CharacterData() {
    if (GameMgr::instance && GameMgr::instance->gameDataMgr) return GameMgr::instance->gameDataMgr.get();
    return ItemStandIns::Get().gameDataMgr;
}

DataCharacter CharacterRow(CharacterType type, BodyType part) {
    const GameDataMgr* data = CharacterData();
    if (data) {
        // The loader insists on every row, so a miss is a broken install: say so
        // and let the part keep its template values.
        try {
            return data->GetDataPartCharacter(type, part);
        } catch (const std::out_of_range& e) {
            ry::LogError(e.what());
        }
    }
    return DataCharacter{part, 0, 0};
}

float CharacterTotalMass(CharacterType type) {
    const GameDataMgr* data = CharacterData();
    if (!data) return 0.0f;
    try {
        return data->GetMassCharacter(type);
    } catch (const std::out_of_range& e) {
        ry::LogError(e.what());
        return 0.0f;
    }
}

float CharacterTotalHealth(CharacterType type) {
    const GameDataMgr* data = CharacterData();
    if (!data) return 0.0f;
    try {
        return data->GetTotalHealthCharacter(type);
    } catch (const std::out_of_range& e) {
        ry::LogError(e.what());
        return 0.0f;
    }
}

float CharacterLegMass(CharacterType type) {
    const GameDataMgr* data = CharacterData();
    if (!data) return 0.0f;
    try {
        return data->GetTotalMassLeg(type);
    } catch (const std::out_of_range& e) {
        ry::LogError(e.what());
        return 0.0f;
    }
}

}  // namespace game
