/*
 * Resolves an enumeration key to a sprite through SpriteConfig and keeps the result in a map, so a
 * later request skips loading.
 */
#include "game/core/sprite_mgr.hpp"

#include "game/core/config/sprite_config.hpp"
#include "game/core/config/table_lookup.hpp"
#include "game/core/utilities.hpp"

namespace game {

SpriteMgr::SpriteMgr(GameMgr* gameMgrIn) : gameMgr(gameMgrIn) {}

const ry::Sprite* SpriteMgr::GetSprite(EnumKey key) {
    if (const ry::Sprite* loaded = FindEntry(sprites_, key)) return loaded;
    const SpriteRef* ref = SpriteConfig::SpriteOf(key);
    if (!ref) return nullptr;
    ry::Sprite sprite = ref->spriteName.empty() ? UltilsFuntion::LoadSpriteFromPath(ref->sheetPath)
                                                : UltilsFuntion::LoadSubSprite(ref->sheetPath, ref->spriteName);
    // Map entries do not move, so pointers returned earlier stay valid as more sprites are added.
    return &sprites_.emplace(key, std::move(sprite)).first->second;
}

}  // namespace game
