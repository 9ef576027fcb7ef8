#include "game/characters/body_materials.hpp"

#include <array>
#include <limits>

#include "engine/core/log.hpp"
#include "game/shell/game_mgr.hpp"

namespace game {

namespace {

// What a part of an unknown material is made of when no table could be read:
// it takes no harm from bumps and does not burn, so nothing dies of a missing
// file (which was reported once).
BodyMaterialFamily InertFamily(CharacterType character) {
    BodyMaterialFamily f;
    f.character = character;
    f.contactDamageThreshold = std::numeric_limits<float>::infinity();
    f.contactDeathThreshold = std::numeric_limits<float>::infinity();
    f.sawRadiusMax = 1;
    return f;
}

const BodyMaterialTable* StandaloneTable() {
    static const std::optional<BodyMaterialTable> table = [] {
        std::optional<CsvLoadError> error;
        auto loaded = BodyMaterialTable::Load(&error);
        if (!loaded) ry::LogError(std::string("body materials: ") + (error ? error->what() : "unreadable table"));
        return loaded;
    }();
    return table ? &*table : nullptr;
}

}  // namespace

const BodyMaterialFamily& BodyMaterialOf(CharacterType character) {
    if (GameMgr::instance && GameMgr::instance->bodyMaterials) return GameMgr::instance->bodyMaterials->For(character);
    if (const BodyMaterialTable* table = StandaloneTable()) return table->For(character);
    static const std::array<BodyMaterialFamily, 4> inert{InertFamily(CharacterType::Tomato),
                                                         InertFamily(CharacterType::Plastic),
                                                         InertFamily(CharacterType::Metal),
                                                         InertFamily(CharacterType::WoodMan)};
    for (const BodyMaterialFamily& f : inert)
        if (f.character == character) return f;
    return inert[0];
}

}  // namespace game
