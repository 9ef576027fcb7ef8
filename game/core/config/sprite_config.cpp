/*
 * Looks up the sprite reference for a currency or team in one table keyed by enumeration and
 * value.
 */
#include "game/core/config/sprite_config.hpp"

#include "game/core/config/table_lookup.hpp"

namespace game {

const std::map<EnumKey, SpriteRef>& SpriteConfig::SpritePaths() {
    // The three flags share one sheet, so LoaderPath gives "UI/flags,flags_red" for Red.
    // CurrencyType::Gem has no row, so SpriteOf returns null for it.
    static const std::map<EnumKey, SpriteRef> table = {
        {EnumKey::Of(CurrencyType::Gold), {"UI/gold", ""}},
        {EnumKey::Of(TeamLivingType::Red), {"UI/flags", "flags_red"}},
        {EnumKey::Of(TeamLivingType::Green), {"UI/flags", "flags_green"}},
        {EnumKey::Of(TeamLivingType::Yellow), {"UI/flags", "flags_yellow"}},
    };
    return table;
}

const SpriteRef* SpriteConfig::SpriteOf(EnumKey key) { return FindEntry(SpritePaths(), key); }

}  // namespace game
