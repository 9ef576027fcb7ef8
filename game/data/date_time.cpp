/*
 * Writes a date-time as fixed-width text and reads that text back. Parsing moves one shared
 * position through the text, each helper advancing it only on a match, and then checks the numbers
 * against the calendar.
 */
#include "game/data/date_time.hpp"

#include <charconv>
#include <cstdio>

namespace game {
namespace {

bool IsLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// The month indexes the table, so it must already be within 1 to 12.
int DaysInMonth(int y, int m) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeapYear(y) ? 29 : kDays[m - 1];
}

// Reads exactly `digits` decimal digits at `pos`.
bool ReadField(std::string_view text, size_t& pos, size_t digits, int& out) {
    if (pos + digits > text.size()) return false;
    for (size_t i = 0; i < digits; ++i)
        if (text[pos + i] < '0' || text[pos + i] > '9') return false;
    // The result needs no check: the loop has proved these are digits, and four at most fit an
    // int.
    std::from_chars(text.data() + pos, text.data() + pos + digits, out);
    pos += digits;
    return true;
}

bool Expect(std::string_view text, size_t& pos, char c) {
    if (pos >= text.size() || text[pos] != c) return false;
    ++pos;
    return true;
}

}  // namespace

std::string DateTime::ToText() const {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02d/%02d/%04d %02d:%02d:%02d", month, day, year, hour, minute, second);
    return buffer;
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    DateTime t;
    size_t pos = 0;
    // The && chain fixes the reading order and stops at the first mismatch; the final position
    // test refuses trailing text.
    const bool shapeOk = ReadField(text, pos, 2, t.month) && Expect(text, pos, '/') && ReadField(text, pos, 2, t.day) &&
                         Expect(text, pos, '/') && ReadField(text, pos, 4, t.year) && Expect(text, pos, ' ') &&
                         ReadField(text, pos, 2, t.hour) && Expect(text, pos, ':') &&
                         ReadField(text, pos, 2, t.minute) && Expect(text, pos, ':') &&
                         ReadField(text, pos, 2, t.second) && pos == text.size();
    if (!shapeOk) return std::nullopt;
    // The month is tested before DaysInMonth uses it. 02/29/2024 passes, 02/29/2023 does not.
    if (t.year < 1 || t.month < 1 || t.month > 12 || t.day < 1 || t.day > DaysInMonth(t.year, t.month)) return std::nullopt;
    if (t.hour > 23 || t.minute > 59 || t.second > 59) return std::nullopt;
    return t;
}

}  // namespace game
