#pragma once
// Sprites named by enumeration values: the gold icon and the team flags.

#include <map>
#include <string>

#include "game/core/enums/currency_type.hpp"
#include "game/core/enums/enum_traits.hpp"
#include "game/core/enums/team_living_type.hpp"

namespace game {

struct SpriteRef {
    std::string sheetPath;   // resource path of the sprite or sprite sheet
    std::string spriteName;  // sub-sprite of the sheet; empty for the whole sprite

    // The form the sprite loader takes: "sheet,name", or just the path.
    std::string LoaderPath() const { return spriteName.empty() ? sheetPath : sheetPath + "," + spriteName; }
};

struct SpriteConfig {
    static const std::map<EnumKey, SpriteRef>& SpritePaths();
    // The key's sprite, or null for a key without one.
    static const SpriteRef* SpriteOf(EnumKey key);
    static const SpriteRef* SpriteOf(CurrencyType c) { return SpriteOf(EnumKey::Of(c)); }
    static const SpriteRef* SpriteOf(TeamLivingType t) { return SpriteOf(EnumKey::Of(t)); }
};

}  // namespace game
