/*
 * Fills the template registry from the fixed table and the item rows, then resolves keys to
 * templates on demand. Registration stores only paths; the first GetPrefab for a key loads the
 * template through its PrefabInfo, which remembers the outcome.
 */
#include "game/core/prefabs_mgr.hpp"

#include "engine/core/log.hpp"
#include "engine/resources/template_library.hpp"
#include "game/core/config/prefab_config.hpp"
#include "game/core/config/table_lookup.hpp"

namespace game {
namespace {

// "PrefabName.BloodEffect", "ObjectID.Pistol": the registry's keys by name.
template <GameEnum E>
bool DescribeAs(const EnumKey& key, std::string& out) {
    // Checking the type first matters because the number alone may be valid in several enums.
    if (key.type != EnumTypeName<E>()) return false;
    out = DescribeEnum(static_cast<E>(key.value));
    return true;
}

std::string KeyName(const EnumKey& key) {
    std::string out;
    // Tries the three enums the registry uses; the first match fills out, and other types get the
    // generic description.
    if (DescribeAs<PrefabName>(key, out) || DescribeAs<MapName>(key, out) || DescribeAs<ObjectID>(key, out))
        return out;
    return DescribeEnumKey(key);
}

}  // namespace

const ry::Template* PrefabInfo::ObjectPrefab() {
    if (!loaded_) {
        // Set before loading, so a failed load is remembered as well: later calls return nullptr
        // without another attempt or log line.
        loaded_ = true;
        prefab_ = ry::LoadTemplate(resoucePath);
        // The loader has logged why; this line says which registry entry is left empty.
        if (!prefab_)
            ry::LogError("PrefabsMgr: " + KeyName(key) + " has no usable template at '" + resoucePath +
                         "'; spawning it does nothing");
    }
    return prefab_;
}

PrefabsMgr::PrefabsMgr(GameMgr* gameMgrIn) : gameMgr(gameMgrIn) {}

// Entries added before a failure stay registered. A second call on the same registry fails at the
// first key it repeats.
bool PrefabsMgr::Init(std::span<const ItemTemplatePath> itemRows, std::string* error) {
    for (const auto& [key, path] : PrefabConfig::PrefabPath())
        if (!Register(key, path, error)) return false;
    for (const ItemTemplatePath& row : itemRows)
        if (!Register(EnumKey::Of(row.id), std::string(row.path), error)) return false;
    return true;
}

bool PrefabsMgr::Register(EnumKey key, std::string resourcePath, std::string* error) {
    // Checked explicitly because emplace on an existing key would keep the old entry without a
    // word.
    if (const PrefabInfo* earlier = FindEntry(dictPrefabs_, key)) {
        if (error)
            *error = "PrefabsMgr: " + KeyName(key) + " is registered twice (templates '" + earlier->resoucePath +
                     "' and '" + resourcePath + "'); every key must name exactly one template";
        return false;
    }
    PrefabInfo info;
    info.resoucePath = std::move(resourcePath);
    info.key = key;
    dictPrefabs_.emplace(key, std::move(info));
    return true;
}

// An unknown key and a failed load both give nullptr, but only the failed load is logged here.
const ry::Template* PrefabsMgr::GetPrefab(EnumKey key) {
    PrefabInfo* info = FindEntry(dictPrefabs_, key);
    return info ? info->ObjectPrefab() : nullptr;
}

// Never loads the template. The pointer stays valid while other entries are added, since std::map
// does not move its nodes.
const std::string* PrefabsMgr::PathOf(EnumKey key) const {
    const PrefabInfo* info = FindEntry(dictPrefabs_, key);
    return info ? &info->resoucePath : nullptr;
}

}  // namespace game
