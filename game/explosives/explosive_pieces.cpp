/*
 * Finds the templates for things an explosive spawns and hands spawned pieces to the sandbox. Both
 * lookups prefer the hub's prefab manager and fall back to loading by path when there is no hub. A
 * failed lookup is logged and gives null, so callers have to test the result before spawning.
 */
#include "game/explosives/explosive_pieces.hpp"

#include <string>

#include "engine/core/log.hpp"
#include "engine/resources/template_library.hpp"
#include "game/core/config/prefab_config.hpp"
#include "game/core/enums/enum_traits.hpp"
#include "game/core/prefabs_mgr.hpp"
#include "game/data/game_data_mgr.hpp"
#include "game/objects/item_stand_ins.hpp"
#include "game/shell/game_mgr.hpp"

namespace game {

namespace {

// Scenes without the hub (tests, tools) read the item data handed to the stand-ins.
const ry::Template* ItemTemplateWithoutHub(ObjectID id) {
    // No item data, or no row for this kind, gives null, and the caller logs it.
    const GameDataMgr* data = ItemStandIns::Get().gameDataMgr;
    if (!data) return nullptr;
    auto it = data->dictDataWeapons.find(id);
    return it == data->dictDataWeapons.end() ? nullptr : ry::LoadTemplate(it->second.prefabPath);
}

}  // namespace

const ry::Template* ItemTemplateOf(ObjectID id) {
    const ry::Template* t = nullptr;
    if (GameMgr::instance && GameMgr::instance->prefabMgr)
        t = GameMgr::instance->prefabMgr->GetPrefab(id);
    else
        t = ItemTemplateWithoutHub(id);
    if (!t) ry::LogError("explosives: no item template for " + DescribeEnum(id) + "; none are made");
    return t;
}

const ry::Template* PieceTemplateOf(PrefabName name) {
    const ry::Template* t = nullptr;
    if (GameMgr::instance && GameMgr::instance->prefabMgr) {
        // When the hub exists its answer is final: a null from it is not retried through the path
        // table.
        t = GameMgr::instance->prefabMgr->GetPrefab(name);
    } else if (const std::string* path = PrefabConfig::PathOf(name)) {
        t = ry::LoadTemplate(*path);
    }
    if (!t) ry::LogError("explosives: no template for " + DescribeEnum(name) + "; that piece is left out");
    return t;
}

void JoinSandbox(ry::GameObject& piece) {
    // The hook is optional; while it is unset the piece simply stays off the item list.
    if (ItemStandIns::Get().addObjectToList) ItemStandIns::Get().addObjectToList(piece);
}

}  // namespace game
