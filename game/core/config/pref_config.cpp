/*
 * Ties each stored preference, including the currency balances, to its key text and textual
 * default in one table that EntryOf searches.
 */
#include "game/core/config/pref_config.hpp"

#include "game/core/config/table_lookup.hpp"

namespace game {

const std::map<EnumKey, PrefEntry>& PrefConfig::KeyPrefs() {
    using K = PrefKeyDeclare;
    // The key text identifies values already saved, so changing it makes them unreachable and
    // brings the default back. With the argument "7", "newitem_{0}" becomes "newitem_7". The
    // entries hold string views, so their text must outlive the table, as literals do; a temporary
    // string would dangle.
    static const std::map<EnumKey, PrefEntry> table = {
        {EnumKey::Of(K::FirstPlay), {"firstplay", "True"}},
        {EnumKey::Of(K::SessionPlay), {"sessionPlay", "0"}},
        {EnumKey::Of(K::IOSConfig), {"IOSConfig", ""}},
        {EnumKey::Of(K::AndroidConfig), {"AndroidConfig", ""}},
        {EnumKey::Of(K::DailyReward), {"LastTimeClaimDailyReward", kLowestDateTimeText}},
        {EnumKey::Of(K::CountDayClaimDailyReward), {"CountDayClaimDailyReward", "0"}},
        {EnumKey::Of(K::FreeGoldWathReward), {"FreeGoldWathReward", kLowestDateTimeText}},
        {EnumKey::Of(K::ShowTut), {"showtut", "False"}},
        {EnumKey::Of(K::ShowTutPart), {"showtut{0}", "False"}},
        {EnumKey::Of(K::RateGame), {"rated", "False"}},
        {EnumKey::Of(K::TotalTimePlay), {"totalTimePlay", "0"}},
        {EnumKey::Of(K::TotalShowRate), {"totalShowrate", "0"}},
        {EnumKey::Of(K::NewItem), {"newitem_{0}", "True"}},
        {EnumKey::Of(CurrencyType::Gold), {"gold", "5"}},
        {EnumKey::Of(CurrencyType::Gem), {"gem", "3"}},
    };
    return table;
}

const PrefEntry* PrefConfig::EntryOf(EnumKey key) { return FindEntry(KeyPrefs(), key); }

}  // namespace game
