#pragma once
// A calendar date and time of day to the second, as the preferences store it.
// The text form is fixed ("MM/dd/yyyy HH:mm:ss", e.g. "01/31/2024 18:05:09") rather
// than the machine's regional format, so a value written under one locale still
// reads back under another.

#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace game {

struct DateTime {
    int year = 1;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;

    // Year 1, January 1, midnight: the earliest representable date-time.
    static constexpr DateTime Lowest() { return {}; }

    std::string ToText() const;
    // nullopt for text that is not in the fixed form or names no real date.
    static std::optional<DateTime> Parse(std::string_view text);

    constexpr auto operator<=>(const DateTime&) const = default;
};

}  // namespace game
