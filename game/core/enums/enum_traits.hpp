#pragma once
// Every game enumeration is a 32-bit signed integer with a fixed number per value,
// and its values are also known by name: data files, preference keys and analytics
// events write them by name. GAME_DEFINE_ENUM declares an enumeration and its
// name table from one list, so the two can never drift apart.
//
//   #define GAME_FRUIT_LIST(X) X(Apple, 0) X(Pear, 1)
//   GAME_DEFINE_ENUM(Fruit, GAME_FRUIT_LIST)
//
// Values of different enumerations are different keys even when their numbers are
// equal: EnumKey pairs the enumeration's name with the number.

#include <compare>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace game {

template <class E>
struct EnumEntry {
    E value;
    std::string_view name;
};

// Specialised for each enumeration by GAME_DEFINE_ENUM.
template <class E>
struct EnumTraits;

template <class E>
concept GameEnum = requires {
    { EnumTraits<E>::kTypeName } -> std::convertible_to<std::string_view>;
    EnumTraits<E>::kEntries;
};

template <GameEnum E>
constexpr std::span<const EnumEntry<E>> EnumEntries() {
    return std::span<const EnumEntry<E>>(EnumTraits<E>::kEntries);
}

template <GameEnum E>
constexpr std::string_view EnumTypeName() {
    return EnumTraits<E>::kTypeName;
}

template <GameEnum E>
constexpr int32_t EnumNumber(E v) {
    return static_cast<int32_t>(v);
}

// The enumerator's name, or empty for a number that names no value.
template <GameEnum E>
constexpr std::string_view EnumName(E v) {
    for (const auto& e : EnumEntries<E>())
        if (e.value == v) return e.name;
    return {};
}

// The name, or the number in decimal for a value outside the list (how a stored
// key or a log line writes such a value).
template <GameEnum E>
std::string EnumToString(E v) {
    std::string_view name = EnumName(v);
    return name.empty() ? std::to_string(EnumNumber(v)) : std::string(name);
}

template <GameEnum E>
constexpr bool IsDefinedEnum(int64_t number) {
    for (const auto& e : EnumEntries<E>())
        if (EnumNumber(e.value) == number) return true;
    return false;
}

namespace enum_detail {
std::string_view TrimSpaces(std::string_view s);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
// A whole decimal integer, optionally signed; nullopt for anything else.
std::optional<int64_t> ParseInteger(std::string_view s);
}  // namespace enum_detail

// The value named exactly (letter case counts); nullopt otherwise.
template <GameEnum E>
constexpr std::optional<E> EnumFromName(std::string_view name) {
    for (const auto& e : EnumEntries<E>())
        if (e.name == name) return e.value;
    return std::nullopt;
}

// The value with that number, when the enumeration lists it.
template <GameEnum E>
constexpr std::optional<E> EnumFromNumber(int64_t number) {
    if (!IsDefinedEnum<E>(number)) return std::nullopt;
    return static_cast<E>(number);
}

// How the data tables read an enumeration cell: the exact name, or the number of
// a listed value. Surrounding spaces are ignored.
template <GameEnum E>
std::optional<E> EnumFromNameOrNumber(std::string_view text) {
    text = enum_detail::TrimSpaces(text);
    if (auto v = EnumFromName<E>(text)) return v;
    if (auto n = enum_detail::ParseInteger(text)) return EnumFromNumber<E>(*n);
    return std::nullopt;
}

// The forgiving reader used for remote lists and player-facing input: the name in
// any letter case with surrounding spaces ignored, or the number of a listed value.
template <GameEnum E>
std::optional<E> ParseEnum(std::string_view text) {
    text = enum_detail::TrimSpaces(text);
    for (const auto& e : EnumEntries<E>())
        if (enum_detail::EqualsIgnoreCase(e.name, text)) return e.value;
    if (auto n = enum_detail::ParseInteger(text)) return EnumFromNumber<E>(*n);
    return std::nullopt;
}

// A key that keeps values of different enumerations apart.
struct EnumKey {
    std::string_view type;
    int32_t value = 0;

    template <GameEnum E>
    static constexpr EnumKey Of(E v) {
        return EnumKey{EnumTypeName<E>(), EnumNumber(v)};
    }
    constexpr auto operator<=>(const EnumKey&) const = default;
    constexpr bool operator==(const EnumKey&) const = default;
};

// "PrefabName.BaseCube", for error messages.
template <GameEnum E>
std::string DescribeEnum(E v) {
    return std::string(EnumTypeName<E>()) + "." + EnumToString(v);
}
std::string DescribeEnumKey(const EnumKey& key);

}  // namespace game

#define GAME_ENUM_DECLARE_(name, number) name = number,
#define GAME_ENUM_ENTRY_(name, number) ::game::EnumEntry<EnumType>{EnumType::name, #name},

// Must be used inside namespace game.
#define GAME_DEFINE_ENUM(Type, LIST)                                  \
    enum class Type : int32_t { LIST(GAME_ENUM_DECLARE_) };           \
    template <>                                                       \
    struct EnumTraits<Type> {                                         \
        using EnumType = Type;                                        \
        static constexpr std::string_view kTypeName = #Type;          \
        static constexpr ::game::EnumEntry<Type> kEntries[] = {LIST(GAME_ENUM_ENTRY_)}; \
    };
