#include "game/core/prefabs_mgr.hpp"

#include <stdexcept>

#include "engine/core/log.hpp"
#include "engine/resources/template_library.hpp"
#include "game/core/config/prefab_config.hpp"
#include "game/data/data_weapon.hpp"

namespace game {
namespace {

// "PrefabName.BloodEffect", "ObjectID.Pistol": the registry's keys by name.
template <GameEnum E>
bool DescribeAs(const EnumKey& key, std::string& out) {
    if (key.type != EnumTypeName<E>()) return false;
    out = DescribeEnum(static_cast<E>(key.value));
    return true;
}

std::string KeyName(const EnumKey& key) {
    std::string out;
    if (DescribeAs<PrefabName>(key, out) || DescribeAs<MapName>(key, out) || DescribeAs<ObjectID>(key, out))
        return out;
    return DescribeEnumKey(key);
}

}  // namespace

const ry::Template* PrefabInfo::ObjectPrefab() {
    if (!loaded_) {
        loaded_ = true;
        _prefab = ry::LoadTemplate(resoucePath);
        // The loader has logged why; this line says which registry entry is left empty.
        if (!_prefab)
            ry::LogError("PrefabsMgr: " + KeyName(key) + " has no usable template at '" + resoucePath +
                         "'; spawning it does nothing");
    }
    return _prefab;
}

PrefabsMgr::PrefabsMgr(GameMgr* gameMgrIn) : gameMgr(gameMgrIn) {}

void PrefabsMgr::Init(const std::vector<DataWeapon>& itemRows) {
    for (const auto& [key, path] : PrefabConfig::PrefabPath()) Register(key, path);
    for (const DataWeapon& row : itemRows) Register(EnumKey::Of(row.id), row.prefabPath);
}

void PrefabsMgr::Register(EnumKey key, std::string resourcePath) {
    auto it = dictPrefabs.find(key);
    if (it != dictPrefabs.end())
        throw std::runtime_error("PrefabsMgr: " + KeyName(key) + " is registered twice (templates '" +
                                 it->second.resoucePath + "' and '" + resourcePath +
                                 "'); every key must name exactly one template");
    PrefabInfo info;
    info.resoucePath = std::move(resourcePath);
    info.key = key;
    dictPrefabs.emplace(key, std::move(info));
}

const ry::Template* PrefabsMgr::GetPrefab(EnumKey key) {
    auto it = dictPrefabs.find(key);
    if (it == dictPrefabs.end())
        throw std::out_of_range("PrefabsMgr: no template registered for " + KeyName(key));
    return it->second.ObjectPrefab();
}

const std::string& PrefabsMgr::PathOf(EnumKey key) const {
    auto it = dictPrefabs.find(key);
    if (it == dictPrefabs.end())
        throw std::out_of_range("PrefabsMgr: no template registered for " + KeyName(key));
    return it->second.resoucePath;
}

}  // namespace game
