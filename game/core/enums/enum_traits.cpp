/*
 * Text helpers behind the enumeration readers, which trim a cell first, then try it as a name and
 * last as a number.
 */
#include "game/core/enums/enum_traits.hpp"

#include <charconv>

namespace game {
namespace enum_detail {

std::string_view TrimSpaces(std::string_view s) {
    auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
    return s;
}

// Folds only A to Z, so the result does not depend on the locale.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
    for (size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

std::optional<int64_t> ParseInteger(std::string_view s) {
    // from_chars accepts a leading minus but not a plus.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return std::nullopt;
    int64_t value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // Trailing text such as "12a" and numbers beyond 64 bits both give nullopt.
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return value;
}

}  // namespace enum_detail

std::string DescribeEnumKey(const EnumKey& key) {
    return std::string(key.type) + "(" + std::to_string(key.value) + ")";
}

}  // namespace game
