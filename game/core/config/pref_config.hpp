#pragma once
// Key text and default of every stored preference. A key template may hold the
// placeholder "{0}", filled from an extra argument (a tutorial step, an item).
// Defaults are kept as text, the way they are parsed when a value is missing.

#include <map>
#include <string_view>

#include "game/core/enums/currency_type.hpp"
#include "game/core/enums/enum_traits.hpp"
#include "game/core/enums/pref_key_declare.hpp"

namespace game {

struct PrefEntry {
    std::string_view keyTemplate;
    std::string_view defaultText;
};

struct PrefConfig {
    // Text form of the earliest representable date-time (year 1, January 1, midnight).
    static constexpr std::string_view kLowestDateTimeText = "01/01/0001 00:00:00";

    static const std::map<EnumKey, PrefEntry>& KeyPrefs();
    // The key's entry, or null for a key that has none.
    static const PrefEntry* EntryOf(EnumKey key);
};

}  // namespace game
