/*
 * Routes sound and template requests to the hub's managers when they exist. Without them sounds
 * are skipped, while a template is still loaded through the path table.
 */
#include "game/objects/object_resources.hpp"

#include <string>

#include "engine/core/log.hpp"
#include "engine/resources/template_library.hpp"
#include "game/core/audio_mgr.hpp"
#include "game/core/config/prefab_config.hpp"
#include "game/core/prefabs_mgr.hpp"
#include "game/shell/game_mgr.hpp"

namespace game {

void ObjectResources::PlaySound(SoundID sound, bool ignoreDuplicate) {
    if (GameMgr::instance && GameMgr::instance->audioMgr) GameMgr::instance->audioMgr->PlaySound(sound, ignoreDuplicate);
}

void ObjectResources::WarmSound(SoundID sound) {
    // The returned source is dropped, because the call is made for its side effect of creating it.
    if (GameMgr::instance && GameMgr::instance->audioMgr) GameMgr::instance->audioMgr->GetAudioSource(sound);
}

const ry::Template* ObjectResources::Prefab(PrefabName name) {
    // With a prefab manager present its answer is final, even a null one.
    if (GameMgr::instance && GameMgr::instance->prefabMgr) return GameMgr::instance->prefabMgr->GetPrefab(name);
    const std::string* path = PrefabConfig::PathOf(name);
    if (!path) {
        ry::LogError("objects: " + DescribeEnum(name) + " has no template path");
        return nullptr;
    }
    return ry::LoadTemplate(*path);
}

}  // namespace game
