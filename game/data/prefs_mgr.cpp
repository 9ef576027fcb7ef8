/*
 * Turns a key enumeration value into stored key text, then reads or writes the preference store
 * under that text. GetValue, SetValue and AddValue call KeyText first and go on to a typed Get or
 * Set here only when the text is not empty. The named accessors are thin calls to those templates.
 * Values are not cached here, so a read asks the store each time; the one piece of state is the
 * listener that ClickNewItem calls.
 */
#include "game/data/prefs_mgr.hpp"

#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/core/assert.hpp"
#include "engine/core/log.hpp"
#include "engine/resources/preference_store.hpp"
#include "game/data/csv_values.hpp"

namespace game {
namespace {

ry::PreferenceStore& Store() { return ry::PreferenceStore::Get(); }

// A function-local static is built on first use, so a listener can be set however early in
// start-up; the reference lets the setter assign through it.
std::function<void(ObjectID)>& ClickNewItemListener() {
    static std::function<void(ObjectID)> listener;
    return listener;
}

// Runs on every int or float read, even when the key is stored, so a default of the wrong type
// shows up whatever the player's file holds.
template <class T>
T ParseDefault(const std::string& key, const PrefEntry& entry) {
    T value{};
    const bool parsed = !CsvReadValue(entry.defaultText, value);
    if (!RY_ASSERT_MSG(parsed, "the default \"" + std::string(entry.defaultText) + "\" of \"" + key +
                                   "\" is not of the requested type"))
        return T{};
    return value;
}

// The float as it reads back from its 7-significant-digit text form.
float RoundToSevenDigits(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.7g", static_cast<double>(value));
    float rounded = value;
    CsvReadValue(text, rounded);
    return rounded;
}

}  // namespace

namespace prefs_detail {

int SaturatingAdd(int stored, int added) {
    int sum = 0;
    // The builtin returns true on overflow, which needs two operands of the same sign, so the sign
    // of added picks the end: 2147483647 plus 1 stays 2147483647.
    if (!__builtin_add_overflow(stored, added, &sum)) return sum;
    return added > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}

float SaturatingAdd(float stored, float added) {
    if (!std::isfinite(stored)) return added;
    const float sum = stored + added;
    if (std::isinf(sum)) return sum > 0 ? std::numeric_limits<float>::max() : std::numeric_limits<float>::lowest();
    return sum;
}

}  // namespace prefs_detail

// Makes one pass from left to right and does not rescan inserted arguments, so braces inside an
// argument stay as text. With "newitem_{0}" and "Pistol", the brace at index 8 closes at 10, the
// name is appended and the loop goes on from 11.
std::string PrefsMgr::KeyText(EnumKey key, const std::vector<std::string>& args) {
    const PrefEntry* entry = PrefConfig::EntryOf(key);
    if (!RY_ASSERT_MSG(entry, "no stored key for " + DescribeEnumKey(key))) return {};
    const std::string_view tmpl = entry->keyTemplate;
    std::string out;
    for (size_t i = 0; i < tmpl.size(); ++i) {
        const size_t close = tmpl.find('}', i);
        // Only a non-negative number between braces is a placeholder; "{}" or "{name}" is copied
        // as written.
        if (tmpl[i] == '{' && close != std::string_view::npos && close > i + 1) {
            const std::string_view index = tmpl.substr(i + 1, close - i - 1);
            if (auto n = enum_detail::ParseInteger(index); n && *n >= 0) {
                if (!RY_ASSERT_MSG(static_cast<size_t>(*n) < args.size(),
                                   "the key \"" + std::string(tmpl) + "\" needs argument " + std::to_string(*n)))
                    return {};
                out += args[static_cast<size_t>(*n)];
                i = close;
                continue;
            }
        }
        out += tmpl[i];
    }
    return out;
}

template <>
int PrefsMgr::Get<int>(const std::string& key, const PrefEntry& entry) {
    return Store().GetInt(key, ParseDefault<int32_t>(key, entry));
}

template <>
float PrefsMgr::Get<float>(const std::string& key, const PrefEntry& entry) {
    return Store().GetFloat(key, ParseDefault<float>(key, entry));
}

template <>
bool PrefsMgr::Get<bool>(const std::string& key, const PrefEntry&) {
    return Store().HasKey(key);
}

template <>
std::string PrefsMgr::Get<std::string>(const std::string& key, const PrefEntry& entry) {
    return Store().GetString(key, entry.defaultText);
}

template <>
DateTime PrefsMgr::Get<DateTime>(const std::string& key, const PrefEntry& entry) {
    const std::string text = Store().GetString(key, entry.defaultText);
    // The default of a missing key takes this path too. A broken stored text is not overwritten,
    // so each read reports it again until a Set replaces it.
    if (std::optional<DateTime> value = DateTime::Parse(text)) return *value;
    ry::LogError("PrefsMgr: the stored value \"" + text + "\" of \"" + key +
                 "\" is not a date-time; reading its default \"" + std::string(entry.defaultText) + "\"");
    return DateTime::Parse(entry.defaultText).value_or(DateTime{});
}

void PrefsMgr::Set(const std::string& key, int value) { Store().SetInt(key, value); }
// AddValue ends here too, so each float sum is rounded before it is stored: 1000000 plus 0.4 is
// stored as 1000000.
void PrefsMgr::Set(const std::string& key, float value) { Store().SetFloat(key, RoundToSevenDigits(value)); }
void PrefsMgr::Set(const std::string& key, bool value) { Store().SetString(key, value ? "True" : "False"); }
void PrefsMgr::Set(const std::string& key, const std::string& value) { Store().SetString(key, value); }
void PrefsMgr::Set(const std::string& key, const DateTime& value) { Store().SetString(key, value.ToText()); }

bool PrefsMgr::IsShowTutorial() { return GetValue<bool>(PrefKeyDeclare::ShowTut); }
void PrefsMgr::SetIsShowTutorial(bool value) { SetValue(PrefKeyDeclare::ShowTut, value); }
bool PrefsMgr::IsShowTutType(TutorialType tutType) { return GetValue<bool>(PrefKeyDeclare::ShowTutPart, tutType); }
void PrefsMgr::ShowTutDone(TutorialType tutType) { SetValue(PrefKeyDeclare::ShowTutPart, true, tutType); }
bool PrefsMgr::IsRateGame() { return GetValue<bool>(PrefKeyDeclare::RateGame); }
void PrefsMgr::SetIsRateGame(bool value) { SetValue(PrefKeyDeclare::RateGame, value); }
float PrefsMgr::TotalTimePlay() { return GetValue<float>(PrefKeyDeclare::TotalTimePlay); }
void PrefsMgr::SetTotalTimePlay(float seconds) { SetValue(PrefKeyDeclare::TotalTimePlay, seconds); }
int PrefsMgr::TotalShowRate() { return GetValue<int>(PrefKeyDeclare::TotalShowRate); }
void PrefsMgr::SetTotalShowRate(int count) { SetValue(PrefKeyDeclare::TotalShowRate, count); }

// The mark is inverted: a present key means the item has been seen.
bool PrefsMgr::IsNewItem(ObjectID id) { return !GetValue<bool>(PrefKeyDeclare::NewItem, id); }

void PrefsMgr::ClickNewItem(ObjectID id) {
    if (!IsNewItem(id)) return;
    // Written before the listener runs, so a listener that asks IsNewItem already gets false. The
    // presence of the key does the marking, not the value.
    SetValue(PrefKeyDeclare::NewItem, false, id);
    if (ClickNewItemListener()) ClickNewItemListener()(id);
}

void PrefsMgr::SetOnClickNewItem(std::function<void(ObjectID)> listener) { ClickNewItemListener() = std::move(listener); }

}  // namespace game
