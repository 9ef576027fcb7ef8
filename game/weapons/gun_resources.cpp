/*
 * Templates and sounds go through GameMgr's managers when those exist; without them a template is
 * loaded by its configured path and a sound is dropped.
 */
#include "game/weapons/gun_resources.hpp"

#include "engine/core/log.hpp"
#include "engine/resources/template_library.hpp"
#include "game/core/audio_mgr.hpp"
#include "game/core/config/prefab_config.hpp"
#include "game/core/prefabs_mgr.hpp"
#include "game/shell/game_mgr.hpp"

namespace game {

const ry::Template* GunResources::Prefab(PrefabName name) {
    if (GameMgr::instance && GameMgr::instance->prefabMgr) return GameMgr::instance->prefabMgr->GetPrefab(name);
    const std::string* path = PrefabConfig::PathOf(name);
    // A name without a configured path is logged and yields null, so callers must test the result.
    if (!path) {
        ry::LogError("weapons: " + DescribeEnum(name) + " has no template path");
        return nullptr;
    }
    return ry::LoadTemplate(*path);
}

void GunResources::PlaySound(SoundID sound) {
    if (GameMgr::instance && GameMgr::instance->audioMgr) GameMgr::instance->audioMgr->PlaySound(sound, false);
}

}  // namespace game
