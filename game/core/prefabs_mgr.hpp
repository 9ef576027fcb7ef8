#pragma once
// Template registry: maps effect, map and item keys to template paths and loads
// each template the first time it is asked for.

#include <map>
#include <span>
#include <string>
#include <string_view>

#include "game/core/enums/enum_traits.hpp"
#include "game/core/enums/map_name.hpp"
#include "game/core/enums/object_id.hpp"
#include "game/core/enums/prefab_name.hpp"

namespace ry {
class Template;
}

namespace game {

class GameMgr;

struct PrefabInfo {
    std::string resoucePath;
    EnumKey key;  // for the report of a missing template

    // The template, loaded on first use and kept; nullptr when the path names no
    // usable template (reported once, by path).
    const ry::Template* ObjectPrefab();

private:
    const ry::Template* prefab_ = nullptr;
    bool loaded_ = false;
};

// One item row's template, as the item data lists it.
struct ItemTemplatePath {
    ObjectID id = ObjectID::None;
    std::string_view path;
};

class PrefabsMgr {
public:
    explicit PrefabsMgr(GameMgr* gameMgr);

    // Registers every template path: the fixed table first, then every item row
    // in file order. A key registered twice stops there and returns false with
    // `error` naming the key and both paths (start-up must stop).
    bool Init(std::span<const ItemTemplatePath> itemRows, std::string* error);

    // Adds one entry; false (and the same error) on a duplicate key.
    bool Register(EnumKey key, std::string resourcePath, std::string* error = nullptr);

    // The template registered under the key, loaded on first request; nullptr
    // when the key was never registered (the caller says what is left undone)
    // or when the file is missing or refused (reported once by the registry).
    const ry::Template* GetPrefab(EnumKey key);
    const ry::Template* GetPrefab(PrefabName name) { return GetPrefab(EnumKey::Of(name)); }
    const ry::Template* GetPrefab(MapName map) { return GetPrefab(EnumKey::Of(map)); }
    const ry::Template* GetPrefab(ObjectID id) { return GetPrefab(EnumKey::Of(id)); }

    bool Contains(EnumKey key) const { return dictPrefabs_.count(key) != 0; }
    // The registered path, or null for a key never registered.
    const std::string* PathOf(EnumKey key) const;
    std::size_t Count() const { return dictPrefabs_.size(); }

    GameMgr* gameMgr = nullptr;

private:
    std::map<EnumKey, PrefabInfo> dictPrefabs_;
};

}  // namespace game
