#pragma once
// Template registry: maps effect, map and item keys to template paths and loads
// each template the first time it is asked for.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/enums/enum_traits.hpp"
#include "game/core/enums/map_name.hpp"
#include "game/core/enums/object_id.hpp"
#include "game/core/enums/prefab_name.hpp"

namespace ry {
class Template;
}

namespace game {

class GameMgr;
struct DataWeapon;

struct PrefabInfo {
    std::string resoucePath;
    EnumKey key;  // for the report of a missing template
    // The template, loaded on first use and kept; nullptr when the path names no
    // usable template (reported once, by path).
    const ry::Template* ObjectPrefab();

private:
    const ry::Template* _prefab = nullptr;
    bool loaded_ = false;
};

class PrefabsMgr {
public:
    explicit PrefabsMgr(GameMgr* gameMgr);

    // Registers every template path: the fixed table first, then every item row
    // of the loaded item data in file order. A key registered twice throws
    // std::runtime_error naming the key and both paths (start-up must stop).
    void Init();
    // The same with the item rows given (Init passes the hub's item data).
    void Init(const std::vector<DataWeapon>& itemRows);

    // Adds one entry; throws like Init on a duplicate key.
    void Register(EnumKey key, std::string resourcePath);

    // The template registered under the key, loaded on first request. Throws
    // std::out_of_range naming the key when it was never registered; nullptr
    // when the file is missing or refused.
    const ry::Template* GetPrefab(EnumKey key);
    const ry::Template* GetPrefab(PrefabName name) { return GetPrefab(EnumKey::Of(name)); }
    const ry::Template* GetPrefab(MapName map) { return GetPrefab(EnumKey::Of(map)); }
    const ry::Template* GetPrefab(ObjectID id) { return GetPrefab(EnumKey::Of(id)); }

    bool Contains(EnumKey key) const { return dictPrefabs.count(key) != 0; }
    // The registered path; throws std::out_of_range for an unknown key.
    const std::string& PathOf(EnumKey key) const;
    std::size_t Count() const { return dictPrefabs.size(); }

    GameMgr* gameMgr = nullptr;

private:
    std::map<EnumKey, PrefabInfo> dictPrefabs;
};

}  // namespace game
