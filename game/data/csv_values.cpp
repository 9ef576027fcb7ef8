/*
 * Turns the text of one cell into a number, a boolean or a string. All the overloads here keep one
 * contract: nullopt means the value was stored, and a returned message means the target was left
 * as it was. Both integer widths go through ReadInteger and float goes through the double
 * overload, so decimals are parsed in one place. Messages quote the cell untrimmed.
 */
#include "game/data/csv_values.hpp"

#include <charconv>
#include <cmath>
#include <limits>

namespace game {
namespace {

std::string Quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

// Invariant-culture decimal: optional sign, digits with "." as the decimal point,
// optional exponent, surrounding spaces allowed. std::from_chars never looks at
// the locale, which is the point.
std::optional<double> ParseInvariantDouble(std::string_view s) {
    s = enum_detail::TrimSpaces(s);
    // std::from_chars takes a leading minus but no plus, so "+5" needs its sign removed first.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return std::nullopt;
    double value = 0.0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::general);
    // Stopping before the end refuses "12abc"; the finite test refuses "inf" and "nan", which
    // std::from_chars accepts.
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

template <class Int>
CsvProblem ReadInteger(std::string_view cell, Int& out) {
    const std::string_view trimmed = enum_detail::TrimSpaces(cell);
    // Without a point the cell stays an integer throughout, so large int64 values keep digits a
    // double would lose.
    if (trimmed.find('.') == std::string_view::npos) {
        std::optional<int64_t> n = enum_detail::ParseInteger(trimmed);
        if (!n) return Quoted(cell) + " is not a whole number";
        if constexpr (sizeof(Int) < sizeof(int64_t)) {
            if (*n < std::numeric_limits<Int>::min() || *n > std::numeric_limits<Int>::max())
                return Quoted(cell) + " is out of range";
        }
        out = static_cast<Int>(*n);
        return std::nullopt;
    }
    // A decimal written into a whole-number column is read as a number and
    // rounded to the nearest integer (ties to even).
    std::optional<double> d = ParseInvariantDouble(trimmed);
    if (!d) return Quoted(cell) + " is not a number";
    const double rounded = std::nearbyint(*d);
    // min is -2^(n-1) exactly, so -min is one past max.
    const double lowest = static_cast<double>(std::numeric_limits<Int>::min());
    // Comparing with max would fail for int64: as a double it rounds up to 2^63, which the cast
    // cannot hold. For int32, 2147483647.4 rounds to 2147483647 and passes, while 2147483648.0 is
    // refused.
    if (!(rounded >= lowest && rounded < -lowest))
        return Quoted(cell) + " is out of range";
    out = static_cast<Int>(rounded);
    return std::nullopt;
}

}  // namespace

CsvProblem CsvReadValue(std::string_view cell, double& out) {
    std::optional<double> d = ParseInvariantDouble(cell);
    if (!d) return Quoted(cell) + " is not a number (the decimal point is \".\")";
    out = *d;
    return std::nullopt;
}

CsvProblem CsvReadValue(std::string_view cell, float& out) {
    double d = 0.0;
    if (CsvProblem problem = CsvReadValue(cell, d)) return problem;
    // Tested before the cast, because converting a double beyond float's range is undefined.
    if (std::abs(d) > static_cast<double>(std::numeric_limits<float>::max())) return Quoted(cell) + " is out of range";
    out = static_cast<float>(d);
    return std::nullopt;
}

CsvProblem CsvReadValue(std::string_view cell, int32_t& out) { return ReadInteger(cell, out); }
CsvProblem CsvReadValue(std::string_view cell, int64_t& out) { return ReadInteger(cell, out); }

CsvProblem CsvReadValue(std::string_view cell, bool& out) {
    const std::string_view t = enum_detail::TrimSpaces(cell);
    if (enum_detail::EqualsIgnoreCase(t, "true")) {
        out = true;
        return std::nullopt;
    }
    if (enum_detail::EqualsIgnoreCase(t, "false")) {
        out = false;
        return std::nullopt;
    }
    return Quoted(cell) + " is neither True nor False";
}

CsvProblem CsvReadValue(std::string_view cell, std::string& out) {
    // Text is kept exactly, surrounding spaces included.
    out.assign(cell);
    return std::nullopt;
}

}  // namespace game
