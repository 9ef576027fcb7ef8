#pragma once
// Sprites named by enumeration values (SpriteConfig), loaded on first use.

#include <map>

#include "engine/render/sprite.hpp"
#include "game/core/enums/currency_type.hpp"
#include "game/core/enums/enum_traits.hpp"
#include "game/core/enums/team_living_type.hpp"

namespace game {

class GameMgr;

class SpriteMgr {
public:
    explicit SpriteMgr(GameMgr* gameMgr);

    // The sprite registered for the key in SpriteConfig; an invalid sprite when
    // the sheet has no sprite of that name; null for a key SpriteConfig does not list.
    const ry::Sprite* GetSprite(EnumKey key);
    const ry::Sprite* GetSprite(TeamLivingType team) { return GetSprite(EnumKey::Of(team)); }
    const ry::Sprite* GetSprite(CurrencyType currency) { return GetSprite(EnumKey::Of(currency)); }

    GameMgr* gameMgr = nullptr;

private:
    std::map<EnumKey, ry::Sprite> sprites_;
};

}  // namespace game
