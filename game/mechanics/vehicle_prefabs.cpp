/*
 * Resolves a PrefabName to a template: when a prefab manager exists its answer is returned as it
 * stands, even null, and only without one is the configured path looked up and loaded.
 */
#include "game/mechanics/vehicle_prefabs.hpp"

#include "engine/core/log.hpp"
#include "engine/resources/template_library.hpp"
#include "game/core/config/prefab_config.hpp"
#include "game/core/prefabs_mgr.hpp"
#include "game/shell/game_mgr.hpp"

namespace game {

const ry::Template* VehiclePrefab(PrefabName name) {
    if (GameMgr::instance && GameMgr::instance->prefabMgr) return GameMgr::instance->prefabMgr->GetPrefab(name);
    const std::string* path = PrefabConfig::PathOf(name);
    if (!path) {
        ry::LogError("vehicles: " + DescribeEnum(name) + " has no template path");
        return nullptr;
    }
    return ry::LoadTemplate(*path);
}

}  // namespace game
