#pragma once
// The game's only access to the player's stored preferences. Every value is
// named by an enumeration value (a PrefKeyDeclare or a CurrencyType) whose key
// text and default come from PrefConfig::KeyPrefs; "{0}" in a key text is filled
// from the first extra argument, enumerations by name ("showtutHoldAndUseMiniBar",
// "newitem_Pistol").
//
// Stored forms: int as an int, float as a float rounded to 7 significant digits,
// anything else as text ("True"/"False" for a flag, DateTime::ToText for a
// date-time). A flag reads true exactly when its key is present, whatever was
// written, so writing false still marks it. Every set goes straight to the store;
// the store saves to disk on its own schedule.
//
// Programming errors stop at an assertion (a key without a PrefConfig entry, a
// "{0}" key used without an argument, a default that does not parse as the
// requested type); in Release the read yields the type's zero value and the
// write is dropped. A stored date-time that does not parse is broken player
// data: it is reported and the default is read instead.

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "game/core/config/pref_config.hpp"
#include "game/core/enums/object_id.hpp"
#include "game/core/enums/tutorial_type.hpp"
#include "game/data/date_time.hpp"

namespace game {

namespace prefs_detail {
template <class P>
std::string ArgText(const P& p) {
    if constexpr (GameEnum<P>)
        return EnumToString(p);
    else if constexpr (std::is_integral_v<P>)
        return std::to_string(p);
    else
        return std::string(p);
}

// Stored counters come from the player's file, which may say anything: a sum
// stops at the end of the range instead of overflowing, and a float counter
// that holds no count at all (a stored "nan" or "inf") starts again from what
// is added.
int SaturatingAdd(int stored, int added);
float SaturatingAdd(float stored, float added);
}  // namespace prefs_detail

class PrefsMgr {
public:
    template <class T, GameEnum K, class... P>
    static T GetValue(K key, const P&... paras) {
        const std::string text = KeyText(EnumKey::Of(key), {prefs_detail::ArgText(paras)...});
        if (text.empty()) return T{};
        return Get<T>(text, *PrefConfig::EntryOf(EnumKey::Of(key)));
    }
    template <class T, GameEnum K, class... P>
    static void SetValue(K key, const T& value, const P&... paras) {
        const std::string text = KeyText(EnumKey::Of(key), {prefs_detail::ArgText(paras)...});
        if (!text.empty()) Set(text, value);
    }
    // Adds to a stored int or float (missing: its default), saturating at the
    // ends of the range; other types: nothing.
    template <class T, GameEnum K, class... P>
    static void AddValue(K key, const T& value, const P&... paras) {
        if constexpr (std::is_same_v<T, int> || std::is_same_v<T, float>)
            SetValue<T>(key, prefs_detail::SaturatingAdd(GetValue<T>(key, paras...), value), paras...);
    }

    // The stored key text of `key` with its "{N}" placeholders filled; empty
    // (after a failed assertion) for a key without an entry or an argument short.
    static std::string KeyText(EnumKey key, const std::vector<std::string>& args);

    static bool IsShowTutorial();
    static void SetIsShowTutorial(bool value);
    static bool IsShowTutType(TutorialType tutType);
    static void ShowTutDone(TutorialType tutType);
    static bool IsRateGame();
    static void SetIsRateGame(bool value);
    static float TotalTimePlay();
    static void SetTotalTimePlay(float seconds);
    static int TotalShowRate();
    static void SetTotalShowRate(int count);

    // True while the player has not opened the item in the menu.
    static bool IsNewItem(ObjectID id);
    // Marks the item as seen and, the first time only, tells the listener.
    static void ClickNewItem(ObjectID id);
    // Who is told when an item stops being new (the hub forwards it to its
    // onClickNewItem event).
    static void SetOnClickNewItem(std::function<void(ObjectID)> listener);

private:
    template <class T>
    static T Get(const std::string& key, const PrefEntry& entry);
    static void Set(const std::string& key, int value);
    static void Set(const std::string& key, float value);
    static void Set(const std::string& key, bool value);
    static void Set(const std::string& key, const std::string& value);
    static void Set(const std::string& key, const char* value) { Set(key, std::string(value)); }
    static void Set(const std::string& key, const DateTime& value);
};

template <>
int PrefsMgr::Get<int>(const std::string& key, const PrefEntry& entry);
template <>
float PrefsMgr::Get<float>(const std::string& key, const PrefEntry& entry);
template <>
bool PrefsMgr::Get<bool>(const std::string& key, const PrefEntry& entry);
template <>
std::string PrefsMgr::Get<std::string>(const std::string& key, const PrefEntry& entry);
template <>
DateTime PrefsMgr::Get<DateTime>(const std::string& key, const PrefEntry& entry);

}  // namespace game
